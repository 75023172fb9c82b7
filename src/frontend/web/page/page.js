'use strict';
// The page around the game. Before the game starts it takes the game's lock (one tab runs the game), mounts the
// save folder on IndexedDB and reads it back; after every change to the save folder, and when the page is hidden
// (a phone may end a hidden tab without a word), it asks the game to save and copies the folder to IndexedDB,
// telling the player when that fails, and asks the browser to keep the saves once there are any. It downloads
// exported saves and opens the file chooser for imports, turns the back gesture into the game's back key, gives
// the game its graphics back after a lost context, offers the tests a read-only view of the game (visible texts,
// where a node is, frame times) and registers the service worker for offline starts.
(function () {
  var status = document.getElementById('status');
  var notice = document.getElementById('notice');
  var started = false;
  var syncing = false;
  var syncAgain = false;
  var dirty = false;
  var syncScheduled = false;
  var storageWorks = true;

  // --- What the player is told on the page -------------------------------------------------------------------

  function tell(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  // --- The saves in IndexedDB ---------------------------------------------------------------------------------

  var ANOTHER_TAB = '天道已在另一个标签页中运行';
  var SAVE_FAILED = '进度未能保存到浏览器（存储空间不足或被禁用），请在设置中导出存档';
  var NO_STORAGE = '此浏览器无法保存进度（IndexedDB 不可用），请在设置中导出存档';

  function copySavesToIndexedDb() {
    if (!storageWorks) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    dirty = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.error('Saving to IndexedDB failed: ' + err);
        tell(SAVE_FAILED);
      } else {
        if (notice.textContent === SAVE_FAILED) tell('');
        askToKeepSaves();
      }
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

  // Mounts the save folder on IndexedDB and reads it back, then calls `done`. Without IndexedDB (or when it
  // refuses to open) the game still starts, on a folder in memory, and the player is told.
  function readSaves(done) {
    FS.mkdir('/save');
    function withoutStorage(why) {
      console.error('No IndexedDB for the saves: ' + why);
      storageWorks = false;
      tell(NO_STORAGE);
      done();
    }
    if (!window.indexedDB) { withoutStorage('window.indexedDB is missing'); return; }
    try {
      FS.mount(IDBFS, {}, '/save');
    } catch (err) {
      withoutStorage(err);
      return;
    }
    try {
      FS.syncfs(true, function (err) {
        if (err) { withoutStorage(err); return; }
        watchSaveFolder();
        done();
      });
    } catch (err) {
      withoutStorage(err);
    }
  }

  // Once the player has something saved, ask the browser not to evict it (once a page).
  var persistAsked = false;
  function askToKeepSaves() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persist().then(function (granted) { window.tiandaoPersisted = granted; },
      function (err) { console.warn('persist() failed: ' + err); });
  }

  // --- One tab runs the game ----------------------------------------------------------------------------------

  // Calls `start` once this tab holds the game's lock, for as long as the page lives; until then the page says
  // why it waits. Without Web Locks every tab starts.
  function takeTheGame(start) {
    if (!navigator.locks || !navigator.locks.request) { start(); return; }
    var forever = new Promise(function () {});
    navigator.locks.request('tiandao-game', { ifAvailable: true }, function (lock) {
      if (lock) { start(); return forever; }
      tell(ANOTHER_TAB);
      navigator.locks.request('tiandao-game', function () {
        tell('');
        start();
        return forever;
      });
      return null;
    });
  }

  // --- Exported and imported saves ----------------------------------------------------------------------------

  // An exported archive at `path` in the game's memory: downloaded as a file, and copied as text where allowed.
  function download(path) {
    var bytes = FS.readFile(path);
    FS.unlink(path);
    var name = path.slice(path.lastIndexOf('/') + 1);
    var url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
    var a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(new TextDecoder().decode(bytes)).catch(function () {});
    }
  }

  // The file chooser: the chosen file goes to the game, which checks it and asks before it loads it.
  function pickArchive() {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json,text/plain';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (buffer) {
        var path = '/exports/import.json';
        FS.writeFile(path, new Uint8Array(buffer));
        Module.ccall('tiandao_import_file', null, ['string'], [path]);
        FS.unlink(path);
      });
    });
    input.click();
  }

  // --- The back gesture ---------------------------------------------------------------------------------------

  // One history entry of our own while the game runs (made at the first touch, as browsers skip entries made
  // without one): going back closes the top pop-up through its own close and keeps the entry; on a bare screen
  // back leaves the page as a phone app would.
  function routeBackGesture() {
    var ours = false;
    function keepEntry() {
      if (ours) return;
      ours = true;
      history.pushState({ tiandao: true }, '');
    }
    window.addEventListener('pointerdown', keepEntry, true);
    window.addEventListener('touchstart', keepEntry, true);
    window.addEventListener('popstate', function () {
      if (!ours || !started) return;
      ours = false;
      if (Module._tiandao_back()) keepEntry(); else history.back();
    });
  }

  // --- A lost graphics context --------------------------------------------------------------------------------

  function surviveContextLoss(canvas) {
    canvas.addEventListener('webglcontextlost', function (e) { e.preventDefault(); }, false);
    canvas.addEventListener('webglcontextrestored', function () {
      if (!started) return;
      // Making the renderer again lets go of the old context, which would also drop the canvas's input handlers.
      var removeAll = JSEvents.removeAllHandlersOnTarget;
      JSEvents.removeAllHandlersOnTarget = function () {};
      try { Module._tiandao_context_restored(); } finally { JSEvents.removeAllHandlersOnTarget = removeAll; }
    }, false);
  }

  // --- The game -----------------------------------------------------------------------------------------------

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

  var canvas = document.getElementById('canvas');

  // The game takes the viewport inside the safe areas (a notch, a home bar: the body's padding), at the screen's
  // own pixels; it decides the canvas's shape and size from that (tiandao_fit).
  var fitted = false;
  function fitCanvas() {
    if (!fitted) return;
    var s = getComputedStyle(document.body);
    var w = window.innerWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
    var h = window.innerHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
    Module._tiandao_fit(w, h, window.devicePixelRatio || 1);
  }
  window.addEventListener('resize', fitCanvas);
  window.addEventListener('orientationchange', fitCanvas);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitCanvas);

  window.Module = {
    canvas: canvas,
    arguments: ['--data-dir', '/save', '--static-dir', '/data', '--font', '/font.ttf'],
    preRun: [function () {
      addRunDependency('saves');
      takeTheGame(function () { readSaves(function () { removeRunDependency('saves'); }); });
    }],
    onRuntimeInitialized: function () { started = true; },
    onFirstFrame: function () {
      window.tiandaoFirstFrame = performance.now();
      status.style.display = 'none';
      fitted = true;
      setTimeout(fitCanvas, 0);  // outside the frame that is ending
      if (window.tiandaoAfterFirstFrame) window.tiandaoAfterFirstFrame();
    },
    instantiateWasm: loading.instantiateWasm,
    setStatus: loading.show,
    tiandaoDownload: download,
    tiandaoPickArchive: pickArchive,
    // The console is for warnings and errors: what the game prints goes to its log (tiandao.log()).
    print: function () {},
    printErr: function (text) { console.warn(text); }
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') pageHidden();
  });
  window.addEventListener('pagehide', pageHidden);
  routeBackGesture();
  surviveContextLoss(canvas);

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
    log: function () { return started ? UTF8ToString(Module._tiandao_log()) : ''; },
    // The view's size in layout units ({w: 720, h: 1280} on a 9:16 screen): what node centres are measured in.
    viewSize: function () {
      var wh = started ? UTF8ToString(Module._tiandao_view_size()).split(' ').map(parseFloat) : [720, 1280];
      return { w: wh[0], h: wh[1] };
    },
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

  // --- The service worker -------------------------------------------------------------------------------------

  // A new version waits until this page runs the game (it has all its files), then takes over for the next start.
  function registerWorker() {
    if (!('serviceWorker' in navigator)) return;
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').then(function (registration) {
        function letWaitingTakeOver() {
          if (registration.waiting && window.tiandaoFirstFrame !== undefined) registration.waiting.postMessage('take-over');
        }
        registration.addEventListener('updatefound', function () {
          var worker = registration.installing;
          if (worker) worker.addEventListener('statechange', letWaitingTakeOver);
        });
        window.tiandaoAfterFirstFrame = letWaitingTakeOver;
        letWaitingTakeOver();
      }).catch(function (err) { console.warn('No offline start: ' + err); });
    });
  }
  registerWorker();
})();
