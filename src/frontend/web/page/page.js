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

  // --- Loading progress: the wasm and the data file together --------------------------------------------------
  // Both come over the network at once, the wasm being most of it: the text counts the bytes of the two, so it says
  // 100 % only once everything has arrived. The wasm is fetched here, where its bytes can be counted, and compiled
  // once it is in. A compressed download reports its bytes as they unpack but not their total, so the wasm's size
  // is written in here by scripts/web (the data file's size is in tiandao.js already).
  function loadingProgress(status) {
    var wasmBytes = parseInt('@WASM_BYTES@', 10) || 0;
    var wasm = { loaded: 0, total: wasmBytes };

    function show() {
      var loaded = wasm.loaded, total = wasm.total, data = 0;
      var files = Module.dataFileDownloads || {};
      for (var name in files) {
        loaded += files[name].loaded;
        total += files[name].total;
        data += files[name].total;
      }
      if (!wasm.total || !data) return;  // until both sizes are known a share would mislead
      status.textContent = '天道 ' + Math.min(100, Math.floor(100 * loaded / total)) + '%';
    }

    function instantiateWasm(imports, receiveInstance) {
      var xhr = new XMLHttpRequest();
      xhr.open('GET', 'tiandao.wasm');
      xhr.responseType = 'arraybuffer';
      xhr.onprogress = function (e) {
        wasm.loaded = Math.min(e.loaded, wasm.total || e.loaded);
        if (e.lengthComputable) wasm.total = e.total;
        show();
      };
      xhr.onload = function () {
        if (xhr.status !== 200 || !xhr.response) {
          console.error('Fetching the game failed: HTTP ' + xhr.status);
          return;
        }
        wasm.total = wasm.loaded = Math.max(wasm.loaded, wasm.total, 1);
        show();
        WebAssembly.instantiate(xhr.response, imports).then(function (result) {
          receiveInstance(result.instance, result.module);
        }, function (err) { console.error('Starting the game failed: ' + err); });
      };
      xhr.onerror = function () { console.error('Fetching the game failed'); };
      xhr.send();
      return {};  // the exports come through receiveInstance
    }

    return { show: show, instantiateWasm: instantiateWasm };
  }
  var loading = loadingProgress(status);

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
    instantiateWasm: loading.instantiateWasm,
    setStatus: loading.show,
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
  // Where each widget a player can tap now answers taps: {path, x, y, w, h} in layout units.
  window.tiandao.touchAreas = function () {
    if (!started) return [];
    return UTF8ToString(Module._tiandao_touch_areas()).split('\n').filter(Boolean).map(function (line) {
      var parts = line.split('\t'), n = parts[1].split(' ').map(parseFloat);
      return { path: parts[0], x: n[0], y: n[1], w: n[2], h: n[3] };
    });
  };

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) { console.warn('No offline start: ' + err); });
    });
  }
})();
