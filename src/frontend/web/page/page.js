'use strict';
// The page around the game. Before the game starts it mounts the save folder on IndexedDB and reads it back;
// after every change to the save folder, and when the page is hidden (a phone may end a hidden tab without a
// word), it asks the game to save and copies the folder to IndexedDB. It also offers the tests a read-only view of
// the game (visible texts, where a node is, frame times) and registers the service worker for offline starts.
(function () {
  var status = document.getElementById('status');
  var started = false;
  var syncing = false;
  var syncAgain = false;
  var dirty = false;
  var syncScheduled = false;

  function copySavesToIndexedDb() {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('Saving to IndexedDB failed: ' + err);
      if (syncAgain) { syncAgain = false; copySavesToIndexedDb(); }
    });
  }

  // A save-all writes several files in one frame: copy them once, right after that frame.
  function savesChanged(path) {
    if (path.indexOf('/save/') !== 0) return;
    dirty = true;
    if (syncScheduled) return;
    syncScheduled = true;
    setTimeout(function () { syncScheduled = false; if (dirty) copySavesToIndexedDb(); }, 0);
  }

  // Every file the game writes ends in a rename (whole-file replacement) or at least a write: watch both.
  function watchSaveFolder() {
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      savesChanged(String(to));
      return result;
    };
    var write = FS.write;
    FS.write = function (stream) {
      var result = write.apply(FS, arguments);
      if (stream && stream.path) savesChanged(String(stream.path));
      return result;
    };
  }

  function pageHidden() {
    if (!started) return;
    Module._tiandao_page_hidden();
    copySavesToIndexedDb();
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: ['--data-dir', '/save', '--static-dir', '/data', '--font', '/font.ttf'],
    preRun: [function () {
      FS.mkdir('/save');
      FS.mount(IDBFS, {}, '/save');
      addRunDependency('saves');
      FS.syncfs(true, function (err) {
        if (err) console.error('Reading the saves from IndexedDB failed: ' + err);
        watchSaveFolder();
        removeRunDependency('saves');
      });
    }],
    onRuntimeInitialized: function () { started = true; },
    onFirstFrame: function () {
      window.tiandaoFirstFrame = performance.now();
      status.style.display = 'none';
    },
    setStatus: function (text) {
      var m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m) status.textContent = '天道 ' + Math.floor(100 * m[1] / Math.max(1, m[2])) + '%';
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden();
  });
  window.addEventListener('pagehide', pageHidden);

  // Read-only views of the game for tests and for the curious.
  window.tiandao = {
    texts: function () { return started ? UTF8ToString(Module._tiandao_visible_texts()) : ''; },
    nodeCenter: function (path) {
      if (!started) return null;
      var text = Module.ccall('tiandao_node_center', 'string', ['string'], [path]);
      if (!text) return null;
      var xy = text.split(' ');
      return { x: parseFloat(xy[0]), y: parseFloat(xy[1]) };
    },
    frameStats: function () { return started ? JSON.parse(UTF8ToString(Module._tiandao_frame_stats())) : null; },
    savesPending: function () { return syncing || dirty; }
  };

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) { console.warn('No offline start: ' + err); });
    });
  }
})();
