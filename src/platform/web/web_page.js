// The page's side of the web backend: what the HTML5 event API of Emscripten does not reach.
mergeInto(LibraryManager.library, {
  // The safe area's insets in CSS pixels (top, right, bottom, left), read from a probe element whose
  // padding is env(safe-area-inset-*): the page's CSS is the only place a browser gives them.
  scullery_web_safe_insets: function(out) {
    var probe = document.getElementById('safe-area-probe');
    var values = [0, 0, 0, 0];
    if (probe) {
      var style = getComputedStyle(probe);
      values = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft].map(parseFloat);
    }
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = isFinite(values[i]) ? values[i] : 0;
  },

  // The haptics of a phone: a short double pulse, the "success" pattern of the platforms that name one.
  scullery_web_vibrate: function() {
    if (navigator.vibrate) navigator.vibrate([18, 60, 28]);
  },

  // pagehide (a closed or reloaded tab, or the page put aside in the back-forward cache) and pageshow
  // reach the backend through its exported entry points.
  scullery_web_watch_page: function(backend) {
    window.addEventListener('pagehide', function(e) { _scullery_web_page_hidden(backend, e.persisted ? 1 : 0); });
    window.addEventListener('pageshow', function(e) { if (e.persisted) _scullery_web_page_shown(backend); });
  },

  // closing: the page may be gone before an IndexedDB write completes (see page.js).
  scullery_web_persist: function(closing) {
    if (Module.sculleryPersist) Module.sculleryPersist(closing !== 0);
  },

  // A frame was run (painted: it drew a picture; an unchanged one is not drawn again): the page measures
  // start-up and frame rates from these.
  scullery_web_frame_drawn: function(frame, painted) {
    if (Module.onFrameDrawn) Module.onFrameDrawn(frame, painted !== 0);
  },

  // ?draw-every-frame: every frame is drawn, changed or not (the benchmark's measure of drawing).
  scullery_web_draw_every_frame: function() {
    return Module.sculleryDrawEveryFrame ? 1 : 0;
  },

  // Whether the page holds the game (a phone turned sideways shows the turn screen instead).
  scullery_web_held: function() {
    return Module.sculleryHeld && Module.sculleryHeld() ? 1 : 0;
  },
});
