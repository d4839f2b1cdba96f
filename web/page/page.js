// The page around the game: turns the address into the game's command line, keeps the player's folder
// on the browser's durable storage, and offers the running game to tests and tools as window.scullery.
(function() {
  'use strict';
  var params = new URLSearchParams(location.search);

  // The loading bar: bytes of the module and of the packed assets as they arrive. The module's come from
  // its stream (decoded bytes, against the size the build wrote here: a compressed response's length is
  // not that); the assets' from the program's own download (Module.setStatus).
  var BUILD_SIZES = { wasm: 0, data: 0 };  // scripts/web writes the build's sizes here
  var arrived = { wasm: 0, data: 0 }, expected = { wasm: BUILD_SIZES.wasm, data: BUILD_SIZES.data };
  function showProgress() {
    var got = arrived.wasm + arrived.data, all = expected.wasm + expected.data;
    var bar = document.getElementById('loading-bar'), bytes = document.getElementById('loading-bytes');
    if (!bar || !all) return;
    bar.style.width = Math.min(100, 100 * got / all).toFixed(1) + '%';
    bytes.textContent = (got / 1048576).toFixed(1) + ' of ' + (all / 1048576).toFixed(1) + ' MB';
  }
  function counted(name, response) {
    if (!response.ok || !response.body || !window.TransformStream) return response;
    var counter = new TransformStream({ transform: function(chunk, out) {
      arrived[name] += chunk.byteLength;
      showProgress();
      out.enqueue(chunk);
    } });
    return new Response(response.body.pipeThrough(counter), { headers: response.headers });
  }
  function fetchCounted(name, url) {
    return fetch(url, { credentials: 'same-origin' }).then(function(r) { return counted(name, r); });
  }
  showProgress();
  // The module compiles from here on, while its bytes arrive and before the program's script has run
  // (its instantiateWasm below picks it up). A server that does not call it application/wasm gets it
  // compiled from the whole download instead.
  var compiledModule = (WebAssembly.compileStreaming
      ? WebAssembly.compileStreaming(fetchCounted('wasm', 'scullery.wasm'))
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
    framesPainted: 0,       // frames that drew a picture (an unchanged one is not drawn again)
    contextLost: false,     // the game's WebGL context is lost (and the game held until it comes back)
    sideways: false,        // a phone held sideways: the turn screen shows and the game is held
    prefsCommitted: 0,      // transactions of preference changes that reached IndexedDB
    prefsPending: 0,        // changes not yet in a completed transaction
    storageCleared: 0,      // times the browser's storage was found cleared while the game ran
    waitingForOtherTab: false,
  };
  window.scullery = api;

  function show(id, shown) {
    var element = document.getElementById(id);
    if (element) element.hidden = !shown;
  }
  // A line over the game, for what the player must know (the storage was cleared, a new version is ready);
  // action: an optional [label, function] button beside it.
  function notice(text, action) {
    var line = document.getElementById('notice');
    line.textContent = text;
    if (action) {
      var button = document.createElement('button');
      button.textContent = action[0];
      button.addEventListener('click', function() { line.hidden = true; action[1](); });
      line.appendChild(document.createTextNode(' '));
      line.appendChild(button);
    }
    line.hidden = false;
    // It lies over the game's bottom bar: it goes by itself, or at a tap of its button.
    clearTimeout(notice.timer);
    notice.timer = setTimeout(function() { line.hidden = true; }, NOTICE_MS);
  }
  var NOTICE_MS = 12000;

  // The game's WebGL context is made once the module has compiled, before the program starts: the
  // browser's GPU side is then set up while the page waits for the lock and the player's folder, and the
  // game's own request (web_backend.cpp, the same attributes) gets this context back. Made any earlier,
  // its waits on the GPU process would hold up the module's bytes on their way to the compiler. The canvas
  // shows the wash area's sky at once, as the desktop's window does.
  var canvas = document.getElementById('canvas');
  compiledModule.then(function() {
    // At most two pixels per CSS pixel, as the backend draws (kMaxDrawingRatio in web_backend.cpp).
    var box = canvas.getBoundingClientRect(), ratio = Math.min(devicePixelRatio, 2);
    canvas.width = Math.max(1, Math.round(box.width * ratio));
    canvas.height = Math.max(1, Math.round(box.height * ratio));
    var gl = canvas.getContext('webgl2', { alpha: false, depth: true, stencil: false, antialias: false,
                                           premultipliedAlpha: false, preserveDrawingBuffer: false,
                                           powerPreference: 'default' });
    if (!gl) return;  // the game says so when it starts
    gl.clearColor(0.55, 0.76, 0.93, 1.0);
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  }, function() { /* reported when the program asks for the module */ });

  // A lost WebGL context (memory pressure on a phone, a crashed GPU process, a long stay in the
  // background) is kept restorable: without preventDefault the browser never gives it back. The game holds
  // while it is away (web_backend.cpp rebuilds its renderer on the restore); if none comes within a few
  // seconds, the player gets a reload, which keeps their progress (the page's hide saves as quitting does).
  var LOST_WAIT_MS = 4000;
  var lostTimer = 0;
  canvas.addEventListener('webglcontextlost', function(e) {
    e.preventDefault();
    api.contextLost = true;
    clearTimeout(lostTimer);
    lostTimer = setTimeout(function() { if (api.contextLost) show('lost', true); }, LOST_WAIT_MS);
  });
  canvas.addEventListener('webglcontextrestored', function() {
    api.contextLost = false;
    clearTimeout(lostTimer);
    show('lost', false);
  });
  document.getElementById('lost-reload').addEventListener('click', function() {
    commitPrefs();
    persist(true);
    location.reload();
  });

  // A phone held sideways shows the game as a narrow column whose lines and buttons are too small to read
  // and press: the game holds behind a screen that asks for the phone to be turned. A phone is told by its
  // coarse pointer and a short side under 600 CSS px; a desktop browser (a fine pointer) and a tablet keep
  // the column.
  var coarsePointer = window.matchMedia ? matchMedia('(pointer: coarse)') : null;
  function followOrientation() {
    var phone = ((coarsePointer && coarsePointer.matches) || navigator.maxTouchPoints > 0) &&
                !(window.matchMedia && matchMedia('(hover: hover) and (pointer: fine)').matches);
    var sideways = phone && innerWidth > innerHeight && Math.min(innerWidth, innerHeight) < 600;
    if (sideways !== api.sideways || followOrientation.first !== false) show('turn', sideways);
    followOrientation.first = false;
    api.sideways = sideways;
  }
  followOrientation();
  window.addEventListener('resize', followOrientation);
  window.addEventListener('orientationchange', followOrientation);
  if (window.matchMedia) matchMedia('(orientation: landscape)').addEventListener('change', followOrientation);
  setInterval(followOrientation, 250);  // a turn does not always bring an event at once
  // Installed on the home screen, the app asks for the whole screen and the portrait lock at the first
  // touch (both need the player's gesture); a browser that refuses either keeps the turn screen.
  var installed = window.matchMedia &&
                  matchMedia('(display-mode: fullscreen), (display-mode: standalone), (display-mode: minimal-ui)').matches;
  if (installed) {
    window.addEventListener('pointerdown', function lockPortrait() {
      window.removeEventListener('pointerdown', lockPortrait);
      var root = document.documentElement;
      var full = !document.fullscreenElement && root.requestFullscreen ? root.requestFullscreen() : Promise.resolve();
      full.then(function() {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
      }).catch(function(e) { console.info('fullscreen or portrait lock refused: ' + e); });
    });
  }

  // ?seed=1&cheats&pref=GoldNum:int=5000&script=play.txt -> --seed 1 --cheats --pref GoldNum:int=5000 ...
  var args = ['--data-dir', '/data', '--assets', '/assets', '--report-startup'];
  var scriptUrl = null;
  params.forEach(function(value, name) {
    if (name === 'script') { scriptUrl = value; return; }
    if (['no-offline', 'uncapped', 'slow-compile', 'draw-every-frame'].indexOf(name) >= 0) return;  // the page's own (below)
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
  // A page that finds the lock taken waits in line for it and starts by itself once the other one
  // closes: the installed app has no reload control to ask for.
  var onlyTab = !navigator.locks ? Promise.resolve(true) : new Promise(function(resolve) {
    function hold() {
      api.waitingForOtherTab = false;
      message.textContent = 'Loading the scullery…';
      resolve(true);
      return new Promise(function() {});  // held while the page lives
    }
    navigator.locks.request('scullery-game', { ifAvailable: true }, function(lock) {
      if (lock) return hold();
      api.waitingForOtherTab = true;
      message.textContent = installed
          ? 'Scullery is open in a browser tab. Close it there and the game starts here by itself.'
          : 'Scullery is already open in another tab or window of this browser. Play it there, or close ' +
            'it: the game then starts here by itself.';
      navigator.locks.request('scullery-game', hold);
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
        // A connection the browser closed (its storage cleared) is not opened again by IDBFS itself: the
        // next write opens a new one and, finding nothing there, writes every file.
        if (window.IDBFS && IDBFS.dbs) delete IDBFS.dbs['/data'];
        api.persistAgain = true;
        setTimeout(function() { if (api.persistAgain && api.persisting === 0) { api.persistAgain = false; persist(false); } }, 500);
      } else {
        lastSyncStart = started;
        try { clearJournal(started); } catch (e) { /* no local storage: nothing was journalled */ }
      }
      if (api.persistAgain) { api.persistAgain = false; persist(false); }
    });
  }
  // A file the game saved reaches IndexedDB within a second: the write begins shortly after its file
  // closes (a save's few files go together). The timer is a safety net for a change that closed no file.
  var FILE_WRITE_DELAY_MS = 200;
  var fileWriteTimer = 0;
  function fileChanged(path) {
    if (path.lastIndexOf('/data/', 0) !== 0 || path.lastIndexOf('/data/logs/', 0) === 0) return;
    if (fileWriteTimer) return;
    fileWriteTimer = setTimeout(function() { fileWriteTimer = 0; persist(false); }, FILE_WRITE_DELAY_MS);
  }
  setInterval(function() {
    if (window.FS && api.exitStatus === null && api.framesDrawn > 0) persist(false);
  }, 5000);
  // Whatever waits goes at once when the page is hidden or closed (the game's own save follows).
  document.addEventListener('visibilitychange', function() { if (document.hidden) commitPrefs(); });
  window.addEventListener('pagehide', function() { commitPrefs(); });

  // ---------------------------------------------------------------------------------- preference store
  // The preferences (web_prefs.cpp) live in IndexedDB, one entry per key with the names and values local
  // storage held ("scullery.prefs:GoldNum" = "i:60"). Local storage is written to disk late by Chromium
  // (seconds, and later still while writes keep coming), so a browser killed soon after a purchase lost
  // it; an IndexedDB transaction is on disk once it completes. The store reads and writes a copy in
  // memory synchronously, and each turn's changes go in one transaction at the end of that turn: the
  // changes of one Batch on the game's side (a sale's gold and its cabinet) are never parted.
  var PREFS_DB = 'scullery-prefs', PREFS_TABLE = 'entries';
  var CARRIED = 'scullery.meta:carried-from-local-storage';
  var prefs = { entries: new Map(), db: null, kind: 'none', pending: new Map(), scheduled: false,
                rewriteAll: false, reopening: false };
  function openPrefsDb() {
    return new Promise(function(resolve, reject) {
      var request = indexedDB.open(PREFS_DB, 1);
      request.onupgradeneeded = function() { request.result.createObjectStore(PREFS_TABLE); };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function() { reject(request.error); };
    });
  }
  function readPrefsDb(db) {
    return new Promise(function(resolve, reject) {
      var table = db.transaction(PREFS_TABLE, 'readonly').objectStore(PREFS_TABLE);
      var keys = table.getAllKeys(), values = table.getAll();
      values.onsuccess = function() {
        var out = new Map();
        keys.result.forEach(function(key, i) { out.set(key, values.result[i]); });
        resolve(out);
      };
      values.onerror = function() { reject(values.error); };
    });
  }
  function localPrefs() {
    var out = new Map();
    for (var i = 0; i < localStorage.length; ++i) {
      var name = localStorage.key(i);
      if (name && name.lastIndexOf('scullery.prefs', 0) === 0) out.set(name, localStorage.getItem(name));
    }
    return out;
  }
  // The browser closed the connection: its storage was cleared (the player, or the browser short of
  // room). The store in memory is whole, so it is written whole into a new database in one transaction,
  // and so are the player's files: never a mix of what was left and what is new.
  function prefsConnectionLost() {
    prefs.db = null;
    api.storageCleared++;
    api.persistErrors.push('preferences: the browser closed the storage');
    notice('This browser cleared the game\'s saved data while you played: it is saved again from this game.');
    reopenPrefs();
    if (window.IDBFS && IDBFS.dbs) delete IDBFS.dbs['/data'];
    if (window.FS) persist(false);
  }
  function attachPrefsDb(db) {
    prefs.db = db;
    db.onclose = prefsConnectionLost;
    db.onversionchange = function() { db.close(); prefsConnectionLost(); };
  }
  function reopenPrefs() {
    if (prefs.reopening) return;
    prefs.reopening = true;
    prefs.rewriteAll = true;
    setTimeout(function() {
      openPrefsDb().then(function(db) {
        prefs.reopening = false;
        attachPrefsDb(db);
        commitPrefs();
      }, function(e) {
        prefs.reopening = false;
        api.persistErrors.push('preferences: cannot open the storage again: ' + e);
        setTimeout(reopenPrefs, 2000);
      });
    }, 100);
  }
  function commitPrefs() {
    prefs.scheduled = false;
    if (prefs.kind !== 'indexeddb' || !prefs.db) return;
    if (!prefs.rewriteAll && prefs.pending.size === 0) return;
    var changes = prefs.pending, all = prefs.rewriteAll;
    prefs.pending = new Map();
    prefs.rewriteAll = false;
    var failed = function(error) {
      api.prefsPending = prefs.entries.size;
      api.persistErrors.push('preferences: ' + (error && error.message || error));
      prefs.rewriteAll = true;  // what did not get there goes with all the rest, in one transaction
      if (prefs.db) setTimeout(commitPrefs, 1000);
    };
    try {
      var tx = prefs.db.transaction(PREFS_TABLE, 'readwrite');
      var table = tx.objectStore(PREFS_TABLE);
      if (all) {
        table.clear();
        prefs.entries.forEach(function(value, name) { table.put(value, name); });
        table.put('1', CARRIED);
      } else {
        changes.forEach(function(value, name) {
          if (value === null) table.delete(name); else table.put(value, name);
        });
      }
      api.prefsPending = prefs.pending.size + changes.size;
      tx.oncomplete = function() {
        api.prefsCommitted++;
        api.prefsPending = prefs.pending.size;
      };
      tx.onabort = function() { failed(tx.error); };
    } catch (e) {
      failed(e);
      if (e && e.name === 'InvalidStateError' && prefs.db) prefsConnectionLost();
    }
  }
  function queuePref(name, value) {
    if (prefs.kind === 'local-storage') {
      try {
        if (value === null) localStorage.removeItem(name); else localStorage.setItem(name, value);
        return 0;
      } catch (e) {
        return e && (e.name === 'QuotaExceededError' || e.code === 22) ? 1 : 2;
      }
    }
    prefs.pending.set(name, value);
    api.prefsPending = prefs.pending.size;
    if (!prefs.scheduled) {
      prefs.scheduled = true;
      Promise.resolve().then(commitPrefs);  // at the end of this turn, with the rest of its changes
    }
    return 0;
  }
  // What web_prefs.cpp calls.
  var prefsApi = {
    usable: function() { return prefs.kind !== 'none'; },
    names: function() { return Array.from(prefs.entries.keys()); },
    get: function(name) { return prefs.entries.has(name) ? prefs.entries.get(name) : null; },
    set: function(name, value) {
      prefs.entries.set(name, value);
      return queuePref(name, value);
    },
    remove: function(name) {
      prefs.entries.delete(name);
      return queuePref(name, null);
    },
  };
  // The store is read before the game starts; a player's progress from local storage is carried into it
  // once (and then dropped from local storage, so that nothing stale stays beside it).
  function loadPrefs() {
    if (!window.indexedDB) return Promise.reject(new Error('no IndexedDB'));
    return openPrefsDb().then(function(db) {
      attachPrefsDb(db);
      return readPrefsDb(db);
    }).then(function(stored) {
      prefs.kind = 'indexeddb';
      var carried = stored.has(CARRIED) ? new Map() : localPrefs();
      if (!stored.has(CARRIED)) {
        carried.forEach(function(value, name) { if (!stored.has(name)) stored.set(name, value); });
        var tx = prefs.db.transaction(PREFS_TABLE, 'readwrite'), table = tx.objectStore(PREFS_TABLE);
        carried.forEach(function(value, name) { table.put(value, name); });
        table.put('1', CARRIED);
        tx.oncomplete = function() {
          try { carried.forEach(function(value, name) { localStorage.removeItem(name); }); } catch (e) { /* kept there */ }
        };
      }
      stored.delete(CARRIED);
      prefs.entries = stored;
    });
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    print: function(line) { stdout.push(line); console.info(line); },
    // The engine's lines carry their level ("[12:00:00.000] [error] ..."): errors as errors, the rest
    // as the information they are.
    printErr: function(line) {
      stderr.push(line);
      if (line.indexOf('] [error] ') >= 0 || line.indexOf('] [critical] ') >= 0) console.error(line);
      else if (line.indexOf('] [debug] ') >= 0) console.debug(line);
      else console.info(line);
    },
    sculleryPrefs: prefsApi,
    sculleryDrawEveryFrame: params.has('draw-every-frame'),
    // "Downloading data... (LOADED/TOTAL)" while the packed assets arrive.
    setStatus: function(text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (!m) return;
      arrived.data = Number(m[1]);
      if (Number(m[2]) > 0) expected.data = Math.max(Number(m[2]), arrived.data);
      showProgress();
    },
    // Asked every frame: a turn does not always bring a resize event at once.
    sculleryHeld: function() {
      followOrientation();
      return api.sideways;
    },
    // While the module compiles: the one-tab lock, the player's folder and a script are waited for from
    // the moment the program's script runs, not from when the module is ready (preRun).
    preInit: [function() {
      addRunDependency('only-tab');
      onlyTab.then(function(mine) { if (mine) removeRunDependency('only-tab'); });
      // The player's folder lives in IndexedDB: read it back before the game starts.
      addRunDependency('prefs');
      loadPrefs().catch(function(e) {
        // No IndexedDB for this page (some private modes): local storage, written as before.
        api.persistErrors.push('preferences: IndexedDB: ' + e);
        try {
          localStorage.setItem('scullery.prefs.probe', '');
          localStorage.removeItem('scullery.prefs.probe');
          prefs.entries = localPrefs();
          prefs.kind = 'local-storage';
        } catch (e2) {
          prefs.kind = 'none';
        }
      }).finally(function() { removeRunDependency('prefs'); });
      FS.mkdir('/data');
      FS.mount(IDBFS, {}, '/data');
      // The program's closes, renames and deletes go through these: each change of the player's folder
      // is seen as it is made.
      ['close', 'rename', 'unlink'].forEach(function(name) {
        var original = FS[name];
        FS[name] = function(what, to) {
          var path = name === 'close' ? ((what.flags & 3) !== 0 ? what.path : null) : (to || what);
          var result = original.apply(FS, arguments);
          if (typeof path === 'string') fileChanged(path);
          return result;
        };
      });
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
      show('loading', false);
      show('loading-bytes', false);
    },
    sculleryPersist: function(closing) { persist(closing); },
    onStartupReport: function(label, ms) { api.startup[label] = ms; },
    onFrameDrawn: function(frame, painted) {
      if (painted) api.framesPainted++;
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
      navigator.serviceWorker.register('sw.js').then(watchForNewVersion, function(e) {
        console.error('offline copy: ' + e);
      });
    // Without it the browser may drop the player's storage when the phone runs short of room.
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then(function(granted) { api.storagePersisted = granted; }, function() {});
  }
  // A newer build reached the offline copy while this one plays: the player chooses when to take it.
  function watchForNewVersion(registration) {
    registration.addEventListener('updatefound', function() {
      var worker = registration.installing;
      if (!worker || !navigator.serviceWorker.controller) return;  // the first copy, not a new version
      worker.addEventListener('statechange', function() {
        if (worker.state !== 'activated') return;
        api.newVersionReady = true;
        notice('A new version of Scullery is ready.', ['Play it', function() {
          commitPrefs();
          persist(true);
          location.reload();
        }]);
      });
    });
  }
  // Where the browser offers to install the page as an app, the page offers it too.
  // It waits for a few minutes of play: a first visit is for trying the game, not for a line over it.
  var INSTALL_OFFER_AFTER_MS = 180000;
  window.addEventListener('beforeinstallprompt', function(e) {
    e.preventDefault();
    setTimeout(function() {
      api.installOffered = true;
      notice('Scullery can live on your home screen and play offline.', ['Install', function() { e.prompt(); }]);
    }, INSTALL_OFFER_AFTER_MS);
  });
})();
