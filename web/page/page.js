// The page around the game: turns the address into the game's command line, keeps the player's folder
// on the browser's durable storage, and offers the running game to tests and tools as window.scullery.
(function() {
  'use strict';
  var params = new URLSearchParams(location.search);
  // The module compiles from here on, while its bytes arrive and before the program's script has run
  // (its instantiateWasm below picks it up). A server that does not call it application/wasm gets it
  // compiled from the whole download instead.
  var compiledModule = (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetch('scullery.wasm', { credentials: 'same-origin' }))
      : Promise.reject(new Error('no streaming compile'))).catch(function() {
    return fetch('scullery.wasm', { credentials: 'same-origin' }).then(function(response) {
      if (!response.ok) throw new Error('scullery.wasm: ' + response.status + ' ' + response.statusText);
      return response.arrayBuffer();
    }).then(function(bytes) { return WebAssembly.compile(bytes); });
  });
  var message = document.getElementById('message');
  var stdout = [], stderr = [];
  var api = {
    stdout: stdout, stderr: stderr,
    exitStatus: null,       // set when the game's run ends
    framesDrawn: 0,
    startup: {},            // label -> ms since navigation: preRun (module ready), runtime (assets ready),
                            // first_frame (main() began), first_scene_frame (the game's first frame drawn)
    persisting: 0,          // writes to durable storage in flight
    persistErrors: [],
  };
  window.scullery = api;

  // The game's WebGL context is made once the module has compiled, before the program starts: the
  // browser's GPU side is then set up while the page waits for the lock and the player's folder, and the
  // game's own request (web_backend.cpp, the same attributes) gets this context back. Made any earlier,
  // its waits on the GPU process would hold up the module's bytes on their way to the compiler. The canvas
  // shows the wash area's sky at once, as the desktop's window does.
  var canvas = document.getElementById('canvas');
  compiledModule.then(function() {
    var box = canvas.getBoundingClientRect();
    canvas.width = Math.max(1, Math.round(box.width * devicePixelRatio));
    canvas.height = Math.max(1, Math.round(box.height * devicePixelRatio));
    var gl = canvas.getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: false,
                                           premultipliedAlpha: false, preserveDrawingBuffer: false,
                                           powerPreference: 'default' });
    if (!gl) return;  // the game says so when it starts
    gl.clearColor(0.55, 0.76, 0.93, 1.0);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  }, function() { /* reported when the program asks for the module */ });

  // ?seed=1&cheats&pref=GoldNum:int=5000&script=play.txt -> --seed 1 --cheats --pref GoldNum:int=5000 ...
  var args = ['--data-dir', '/data', '--assets', '/assets', '--report-startup'];
  var scriptUrl = null;
  params.forEach(function(value, name) {
    if (name === 'script') { scriptUrl = value; return; }
    if (name === 'no-offline' || name === 'uncapped' || name === 'slow-compile') return;  // the page's own (below)
    args.push('--' + name);
    if (value !== '') args.push(value);
  });
  if (scriptUrl) args.push('--script', '/script.txt');

  // The player's folder is kept in IndexedDB (IDBFS). A write there takes several round trips, which a
  // closing tab does not wait for; so when the page is hidden or closed, the files changed since the last
  // completed write also go into local storage at once (written synchronously), and a start puts them back
  // over what IndexedDB held. A completed write that began after them makes them redundant.
  var JOURNAL = 'scullery.journal:';
  var lastSyncStart = 0;   // Date.now() when the last completed write to IndexedDB began
  function filesUnder(dir, out) {
    FS.readdir(dir).forEach(function(name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, stat = FS.stat(path);
      if (FS.isDir(stat.mode)) filesUnder(path, out);
      else out.push({ path: path, mtime: stat.mtime.getTime() });
    });
    return out;
  }
  function bytesToText(bytes) {
    var parts = [];
    for (var i = 0; i < bytes.length; i += 8192)
      parts.push(String.fromCharCode.apply(null, bytes.subarray(i, i + 8192)));
    return parts.join('');
  }
  function writeJournal() {
    try {
      filesUnder('/data', []).forEach(function(f) {
        if (f.mtime < lastSyncStart || f.path.indexOf('/data/logs/') === 0) return;
        localStorage.setItem(JOURNAL + f.path, Date.now() + ':' + bytesToText(FS.readFile(f.path)));
      });
    } catch (e) {
      api.persistErrors.push('journal: ' + e);
    }
  }
  function clearJournal(before) {
    for (var i = localStorage.length - 1; i >= 0; --i) {
      var name = localStorage.key(i);
      if (!name || name.lastIndexOf(JOURNAL, 0) !== 0) continue;
      if (parseInt(localStorage.getItem(name), 10) < before) localStorage.removeItem(name);
    }
  }
  function replayJournal() {
    for (var i = 0; i < localStorage.length; ++i) {
      var name = localStorage.key(i);
      if (!name || name.lastIndexOf(JOURNAL, 0) !== 0) continue;
      var path = name.substring(JOURNAL.length), entry = localStorage.getItem(name);
      var text = entry.substring(entry.indexOf(':') + 1), bytes = new Uint8Array(text.length);
      for (var k = 0; k < text.length; ++k) bytes[k] = text.charCodeAt(k);
      var parts = path.split('/'), dir = '';
      for (var j = 1; j < parts.length - 1; ++j) {
        dir += '/' + parts[j];
        try { FS.mkdir(dir); } catch (e) { /* there already */ }
      }
      FS.writeFile(path, bytes);
    }
  }
  // One game per browser, as one per data folder on the desktop: two tabs would each write the
  // player's storage over the other's. The lock goes with the tab, however it ends.
  var onlyTab = !navigator.locks ? Promise.resolve(true) : new Promise(function(resolve) {
    navigator.locks.request('scullery-game', { ifAvailable: true }, function(lock) {
      if (!lock) {
        api.exitStatus = 'another tab';
        message.textContent = 'Scullery is already open in another tab or window of this browser: ' +
                              'play it there, or close it and reload this page.';
        resolve(false);
        return;
      }
      resolve(true);
      return new Promise(function() {});  // held while the page lives
    });
  });

  function persist(closing) {
    if (closing) writeJournal();
    // One write at a time: a second save while one is on its way follows it.
    if (api.persisting > 0) { api.persistAgain = true; return; }
    api.persisting++;
    var started = Date.now();
    FS.syncfs(false, function(error) {
      api.persisting--;
      if (error) {
        api.persistErrors.push(String(error));
      } else {
        lastSyncStart = started;
        try { clearJournal(started); } catch (e) { /* no local storage: nothing was journalled */ }
      }
      if (api.persistAgain) { api.persistAgain = false; persist(false); }
    });
  }
  // Saves made during play (the cabinet after each piece) reach IndexedDB within seconds; a write finds
  // nothing to do when nothing changed.
  setInterval(function() {
    if (window.FS && api.exitStatus === null && api.framesDrawn > 0) persist(false);
  }, 5000);

  var Module = {
    canvas: canvas,
    arguments: args,
    print: function(line) { stdout.push(line); console.log(line); },
    printErr: function(line) { stderr.push(line); console.warn(line); },
    // While the module compiles: the one-tab lock, the player's folder and a script are waited for from
    // the moment the program's script runs, not from when the module is ready (preRun).
    preInit: [function() {
      addRunDependency('only-tab');
      onlyTab.then(function(mine) { if (mine) removeRunDependency('only-tab'); });
      // The player's folder lives in IndexedDB: read it back before the game starts.
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      addRunDependency('player-folder');
      FS.syncfs(true, function(error) {
        if (error) api.persistErrors.push('read: ' + error);
        try { replayJournal(); } catch (e) { api.persistErrors.push('journal: ' + e); }
        removeRunDependency('player-folder');
      });
      if (scriptUrl) {
        addRunDependency('script');
        fetch(scriptUrl).then(function(r) {
          if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
          return r.text();
        }).then(function(text) {
          FS.writeFile('/script.txt', text);
        }).catch(function(e) {
          stderr.push(scriptUrl + ':0: cannot read the script: ' + e.message);
          FS.writeFile('/script.txt', 'unknown-command-the-script-did-not-load\n');
        }).finally(function() { removeRunDependency('script'); });
      }
    }],
    preRun: [function() { api.startup.preRun = performance.now(); }],
    instantiateWasm: function(imports, receive) {
      // ?slow-compile=MS (for tests): the module is ready that much later, as on a slow phone, so that the
      // player's folder and a script arrive before it.
      var late = Number(params.get('slow-compile')) || 0;
      compiledModule.then(function(module) {
        return late ? new Promise(function(ready) { setTimeout(function() { ready(module); }, late); }) : module;
      }).then(function(module) {
        return WebAssembly.instantiate(module, imports).then(function(instance) { receive(instance, module); });
      }).catch(function(e) { Module.onAbort('the program does not load: ' + e.message); });
      return {};  // the exports come through receive
    },
    onRuntimeInitialized: function() {
      api.startup.runtime = performance.now();
      message.style.display = 'none';
    },
    sculleryPersist: function(closing) { persist(closing); },
    onStartupReport: function(label, ms) { api.startup[label] = ms; },
    onFrameDrawn: function() {
      // The first frame is on screen at the animation frame after the one that drew it.
      if (api.framesDrawn++ === 0)
        requestAnimationFrame(function() {
          api.firstPresentedMs = performance.now();
          afterFirstFrame();
        });
    },
    onGameExit: function(status) {
      api.exitStatus = status;
      if (status !== 0) {
        message.textContent = 'The game stopped: ' + (stderr[stderr.length - 1] || 'exit status ' + status);
        message.style.display = '';
      }
    },
    onAbort: function(what) {
      api.exitStatus = api.exitStatus === null ? 'abort' : api.exitStatus;
      message.textContent = 'The game stopped: ' + what;
      message.style.display = '';
    },
  };
  // ?uncapped: frames follow each other as fast as they are made instead of at the display's rate (the
  // benchmark's measure of a frame's cost; the browser still shows only one frame per refresh).
  if (params.has('uncapped')) {
    var channel = new MessageChannel(), waiting = [];
    channel.port1.onmessage = function() { waiting.shift()(); };
    Module.sculleryNextFrame = function() {
      return new Promise(function(resolve) { waiting.push(resolve); channel.port2.postMessage(0); });
    };
  }
  window.Module = Module;

  function ask(fn, arg) {
    var ptr;
    if (arg === undefined) {
      ptr = Module['_' + fn]();
    } else {
      var length = lengthBytesUTF8(arg) + 1;
      var text = _malloc(length);
      stringToUTF8(arg, text, length);
      ptr = Module['_' + fn](text);
      _free(text);
    }
    var answer = UTF8ToString(ptr);
    _free(ptr);
    return JSON.parse(answer);
  }
  // The automation dump of the running game.
  api.dump = function() { return ask('scullery_web_dump'); };
  // Where a finger presses the object at PATH, in CSS pixels from the canvas's top-left; {error} when no
  // finger could.
  api.pressPoint = function(path) {
    var p = ask('scullery_web_press_point', path);
    if (p.error) return p;
    var canvas = Module.canvas, rect = canvas.getBoundingClientRect();
    return { x: p.x * rect.width / canvas.width, y: (canvas.height - p.y) * rect.height / canvas.height };
  };
  // A file the game wrote (a script's dump or screenshot), as bytes; null when there is none.
  api.readFile = function(path) {
    try { return FS.readFile(path); } catch (e) { return null; }
  };
  api.persist = function() { persist(false); };

  // The module and its assets load at once, in step with everything above; the game starts only when
  // this tab holds the lock (see 'only-tab' in preRun).
  var script = document.createElement('script');
  script.src = 'scullery.js';
  script.async = true;
  document.body.appendChild(script);

  // What makes the page an installable app waits for the game's first frame. Named at once, the manifest
  // sets the browser's own interface animating (its install button) for about a second, and that shares
  // the GPU process the game's start-up waits on; the offline copy downloads the whole build again.
  function afterFirstFrame() {
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'manifest.webmanifest';
    document.head.appendChild(manifest);
    if ('serviceWorker' in navigator && !params.has('no-offline'))
      navigator.serviceWorker.register('sw.js').catch(function(e) { console.warn('offline copy: ' + e); });
  }
})();
