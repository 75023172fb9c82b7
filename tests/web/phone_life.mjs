// A phone player's life with the browser build, in headless chromium: the page hidden for minutes and shown
// again (the offline offer), persistent storage asked for, an export downloaded and imported by the desktop
// build, a desktop save imported through the file chooser, two tabs (one runs, one says why), the back gesture
// closing a pop-up, a lost and restored graphics context drawn again, IndexedDB missing or failing (the player
// told), and a console kept for warnings and errors.
//
// Called by browser_test.mjs with its helpers: phoneLife({ url, webDir, outDir, PHONE, launch, texts,
// waitForText, tapNode, check }).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const TIMEOUT = 60000;
const MAIN = 'Screens/MainPanel/TopBar/lingQiTxtBox/lingQiTxt';
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Before any script of the page: a clock the test can move (Date.now and performance.now, which the game reads),
// a count of persist() calls, and IndexedDB writes that fail on demand.
function pageHooks() {
  window.__away = 0;
  const dateNow = Date.now.bind(Date);
  Date.now = () => dateNow() + window.__away;
  const perfNow = performance.now.bind(performance);
  performance.now = () => perfNow() + window.__away;
  window.__persistCalls = 0;
  if (navigator.storage && navigator.storage.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.__persistCalls += 1; return persist(); };
  }
  window.__failWrites = false;
  if (window.IDBObjectStore) {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.__failWrites) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      return put.apply(this, args);
    };
  }
}

// The pixels of a PNG screenshot (8 bits a channel, RGB or RGBA, not interlaced): { width, height, at(x, y) }.
function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString('ascii', pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      channels = { 2: 3, 6: 4 }[body[9]];
    } else if (type === 'IDAT') {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const px = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y += 1) {
    const filter = raw[y * (stride + 1)];
    for (let i = 0; i < stride; i += 1) {
      const x = raw[y * (stride + 1) + 1 + i];
      const a = i >= channels ? px[y * stride + i - channels] : 0;
      const b = y > 0 ? px[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? px[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c;
      const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const paeth = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      px[y * stride + i] = (x + add) & 255;
    }
  }
  return { width, height, at: (x, y) => px.subarray((y * width + x) * channels, (y * width + x) * channels + 3) };
}

// The share of pixels that differ between two screenshots inside a box of layout units (720 x 1280).
function differingShare(one, two, box) {
  const sx = one.width / 720, sy = one.height / 1280;
  let differ = 0, all = 0;
  for (let y = Math.round(box.y0 * sy); y < Math.round(box.y1 * sy); y += 1) {
    for (let x = Math.round(box.x0 * sx); x < Math.round(box.x1 * sx); x += 1) {
      const p = one.at(x, y), q = two.at(x, y);
      all += 1;
      if (Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]) > 48) differ += 1;
    }
  }
  return all ? differ / all : 1;
}

// "2000", "1.5万", "3.2亿": the amount a shown number stands for (to the digit shown).
function shownAmount(text) {
  const m = /^(-?[\d.]+)(万兆|万|亿|兆)?$/.exec(text || '');
  if (!m) return NaN;
  return parseFloat(m[1]) * ({ 万: 1e4, 亿: 1e8, 兆: 1e12, 万兆: 1e16 }[m[2]] || 1);
}

function desktopBinary(webDir) {
  return process.env.TIANDAO_DESKTOP || path.join(webDir, '..', 'web-obj', 'tools', 'tiandao');
}

// A desktop game played a while from the same script as the seed test, then exported: its records, by file name.
function desktopArchive(binary, work, name, seed, frames) {
  const dir = path.join(work, name);
  const script = process.env.TIANDAO_PLAY || path.resolve(binary, '../../../../tests/web/same-game.play');
  execFileSync(binary, ['--headless', '--seed', String(seed), '--now', '2026-01-01 10:00:00', '--frames',
    String(frames), '--play', script, '--data-dir', dir], { stdio: 'ignore' });
  const file = path.join(work, `${name}.json`);
  execFileSync(binary, ['--data-dir', dir, '--export-save', file], { stdio: 'ignore' });
  return { file, records: JSON.parse(fs.readFileSync(file, 'utf8')).files };
}

// The save folder of the page, file by file, as the game wrote it.
async function pageRecords(page, names) {
  return page.evaluate((list) => {
    const out = {};
    for (const n of list) {
      try { out[n] = FS.readFile('/save/' + n, { encoding: 'utf8' }); } catch (e) { out[n] = null; }
    }
    return out;
  }, names);
}

function sameRecords(a, b) {
  const names = Object.keys(a);
  return names.length > 0 && names.every((n) => a[n] === b[n]);
}

export async function phoneLife({ url, webDir, outDir, PHONE, launch, texts, waitForText: waitUntil, tapNode, check }) {
  // On a timeout, say what the player saw.
  async function waitForText(page, test, what) {
    try {
      return await waitUntil(page, test, what);
    } catch (err) {
      const shown = [...(await texts(page)).values()].join(' / ');
      throw new Error(`${err.message}; the screen shows: ${shown}`);
    }
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tiandao-phone-life-'));
  const profile = path.join(work, 'profile');
  const binary = desktopBinary(webDir);
  const browsers = [];
  const consoleLines = [];

  async function open(browser, { hooks = pageHooks, keepConsole = false } = {}) {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (err) => problems.push(String(err)));
    page.on('console', (msg) => {
      if (keepConsole) consoleLines.push({ type: msg.type(), text: msg.text() });
      if (msg.type() === 'error') problems.push(msg.text());
    });
    await page.emulate(PHONE);
    await page.evaluateOnNewDocument(hooks);
    await page.goto(url, { waitUntil: 'load', timeout: TIMEOUT });
    return { page, problems };
  }
  const started = (page) => page.waitForFunction(() => window.tiandaoFirstFrame !== undefined,
    { timeout: TIMEOUT, polling: 100 });
  const mainScreen = (page) => waitForText(page, (m) => m.has(MAIN), 'the main screen');
  const hasText = (m, wanted) => [...m.values()].some((v) => v.includes(wanted));
  const settingsShown = (m) => m.has('Screens/SetPanel/Frame/Title');
  // The desktop saves are months old: their first start offers earnings, which are taken out of the way.
  async function takeStartOffer(page) {
    await waitForText(page, (m) => m.has(MAIN) && hasText(m, '灵气+'), 'the offer at the start');
    await tapNode(page, 'OutOnlinePanel/quitBtn');
    return waitForText(page, (m) => !hasText(m, '灵气+'), 'the offer to be taken');
  }
  async function openSettings(page) {
    await tapNode(page, 'MainPanel/setBtn');
    return waitForText(page, (m) => settingsShown(m), 'the settings');
  }

  try {
    const first = desktopArchive(binary, work, 'desktop-first', 5, 30000);
    const second = desktopArchive(binary, work, 'desktop-second', 6, 36000);
    const names = Object.keys(first.records);

    // A phone whose game has finished the first-run guide: the desktop game's records put in its save folder.
    let browser = await launch(profile);
    browsers.push(browser);
    let { page, problems } = await open(browser, { keepConsole: true });
    await started(page);
    await mainScreen(page);
    await sleep(500);
    // The browser's own warnings (deprecations, the GL driver) may come; the game's log may not.
    const gameLog = consoleLines.filter((l) => !['warning', 'warn', 'error'].includes(l.type) ||
      /Json|数据|保存|生灵|离线/.test(l.text));
    check(gameLog.length === 0, `the console keeps to warnings and errors: ${consoleLines.length} lines at the ` +
      `start${gameLog.length ? ', of the game\'s log: ' + gameLog.map((l) => l.text).join(' | ') : ''}`);
    await page.evaluate((records) => new Promise((resolve) => {
      Module.pauseMainLoop();  // this game must not save over them, in a frame or on the way out
      Module._tiandao_page_hidden = () => {};
      for (const [name, text] of Object.entries(records)) FS.writeFile('/save/' + name, text);
      FS.syncfs(false, () => resolve());
    }), first.records);
    await page.reload({ waitUntil: 'load', timeout: TIMEOUT });
    await started(page);
    await takeStartOffer(page);
    let t;

    // Hidden behind another tab for ten minutes, then shown: the offline offer for those minutes.
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await page.evaluate(() => document.visibilityState);
    // A hidden page draws no frames: poll by time.
    await page.waitForFunction(() => !window.tiandao.savesPending(), { timeout: TIMEOUT, polling: 100 });
    await page.evaluate(() => { window.__away += 10 * 60 * 1000; });
    await sleep(500);
    await page.bringToFront();
    await other.close();
    t = await waitForText(page, (m) => hasText(m, '灵气+'), 'the offline offer after the page was hidden');
    const away = t.get('Popups/OutOnlinePanel/Frame/awayTxt') || [...t.values()].find((v) => v.startsWith('离开'));
    check(hidden === 'hidden' && /^离开 10分钟/.test(away || ''),
      `hidden for ten minutes (${hidden}), shown again: ${[...t.values()].find((v) => v.startsWith('灵气+'))}, ${away}`);
    await page.screenshot({ path: path.join(outDir, 'hidden-then-shown.png') });
    await tapNode(page, 'OutOnlinePanel/quitBtn');
    await waitForText(page, (m) => !hasText(m, '灵气+'), 'the offer to be taken');

    // Persistent storage was asked for once there was a save.
    const persistCalls = await page.evaluate(() => window.__persistCalls);
    check(persistCalls >= 1, `persistent storage asked for after the first save (${persistCalls} time(s))`);

    // The back gesture closes a pop-up through its own close, and the game stays.
    await openSettings(page);
    await page.evaluate(() => history.back());
    t = await waitForText(page, (m) => !settingsShown(m), 'the back gesture to close the settings');
    await sleep(300);
    const stillHere = await page.evaluate(() => window.tiandaoFirstFrame !== undefined && location.href);
    await openSettings(page);
    await page.evaluate(() => history.back());
    t = await waitForText(page, (m) => !settingsShown(m), 'a second back to close the settings again');
    check(stillHere === url && t.has(MAIN), 'the back gesture closes the top pop-up, twice, and the game stays');

    // Export: a file downloads, and the desktop build imports it with the same records as the phone's save.
    const downloads = path.join(work, 'downloads');
    fs.mkdirSync(downloads);
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await openSettings(page);
    await tapNode(page, 'SetPanel/exportBtn');
    let downloaded = null;
    for (let i = 0; i < 100 && !downloaded; i += 1) {
      downloaded = fs.readdirSync(downloads).find((f) => /^tiandao-\d{8}-\d{6}\.json$/.test(f)) || null;
      if (!downloaded) await sleep(100);
    }
    const phoneSave = await pageRecords(page, names);
    let desktopOk = false;
    if (downloaded) {
      const into = path.join(work, 'desktop-imported');
      try {
        execFileSync(binary, ['--data-dir', into, '--import-save', path.join(downloads, downloaded)], { stdio: 'ignore' });
        const imported = Object.fromEntries(names.map((n) => [n, fs.readFileSync(path.join(into, n), 'utf8')]));
        desktopOk = sameRecords(phoneSave, imported);
      } catch (err) {
        desktopOk = false;
      }
    }
    check(desktopOk, `the export downloads ${downloaded} and the desktop build imports the phone's records byte for byte`);
    await cdp.detach();

    // Import through the file chooser: a desktop save, asked about first, then loaded at once.
    const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: TIMEOUT }), tapNode(page, 'SetPanel/importBtn')]);
    await chooser.accept([second.file]);
    t = await waitForText(page, (m) => hasText(m, '导入将覆盖当前进度'), 'the import question');
    await page.screenshot({ path: path.join(outDir, 'import-confirm.png') });
    await tapNode(page, 'SetPanel/confirmBtn');
    t = await waitForText(page, (m) => hasText(m, '存档已导入'), 'the imported game');
    const afterImport = await pageRecords(page, names);
    // The settings file is the one a start rewrites at once: the desktop game's day is not today's (daily reset).
    const differ = names.filter((n) => n !== 'prefs.json' && second.records[n] !== afterImport[n]);
    check(differ.length === 0, 'a desktop save chosen in the file chooser becomes the phone\'s save byte for byte, ' +
      `with no restart${differ.length ? ': ' + differ.map((n) => `${n} ${afterImport[n]}`).join(' | ') : ''}`);
    t = await takeStartOffer(page);
    const savedLingQi = parseInt(JSON.parse(second.records['AllDate.json']).LingQi, 10);
    // Shown with one truncated decimal of 万 (19650 as 1.9万), and the start's offer taken on top.
    const shownLingQi = shownAmount(t.get(MAIN));
    check(shownLingQi >= Math.floor(savedLingQi / 1000) * 1000 && shownLingQi < savedLingQi + 5000,
      `the imported game plays on from the desktop's 灵气: ${t.get(MAIN)} (the desktop saved ${savedLingQi})`);

    // A lost graphics context and its return: the game is drawn again, its labels too, and still answers a tap.
    // The dock's right-hand buttons (至宝, 法则, 地宝, 洞天) do not change: compared with the picture from before.
    const labels = { x0: 462, x1: 712, y0: 1030, y1: 1270 };
    const before = decodePng(await page.screenshot());
    await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const gl = c.getContext('webgl') || c.getContext('webgl2');
      window.__lose = gl && gl.getExtension('WEBGL_lose_context');
      window.__lose.loseContext();
    });
    await sleep(500);
    const lost = decodePng(await page.screenshot());
    await page.evaluate(() => window.__lose.restoreContext());
    await sleep(1500);
    const restored = decodePng(await page.screenshot({ path: path.join(outDir, 'context-restored.png') }));
    const whileLost = differingShare(before, lost, labels);
    const afterwards = differingShare(before, restored, labels);
    await openSettings(page);
    check(whileLost > 0.2 && afterwards < 0.01,
      `after a lost and restored context the game is drawn again (the dock differs from before by ` +
      `${(100 * whileLost).toFixed(1)}% while lost, ${(100 * afterwards).toFixed(1)}% after) and answers a tap`);
    await tapNode(page, 'SetPanel/closeBtn');

    // A second tab waits and says why; it takes over only when the first is gone.
    const { page: tab2 } = await open(browser);
    await sleep(3000);
    const waiting = await tab2.evaluate(() => ({ frame: window.tiandaoFirstFrame !== undefined,
      status: document.getElementById('notice').textContent }));
    check(!waiting.frame && waiting.status.includes('天道已在另一个标签页中运行'),
      `a second tab does not run the game and says: ${waiting.status}`);
    await page.close();
    await started(tab2);
    t = await mainScreen(tab2);
    check(t.has(MAIN), 'the second tab takes over once the first is gone');

    // On the bare main screen (any pop-up closed first, by back too) the back gesture leaves the page.
    // A touch, so the page keeps a history entry: 关注 only shows a tip (the top bar's values open their pop-up).
    await tapNode(tab2, 'MainPanel/guanzuBtn');
    let left = false;
    for (let i = 0; i < 4 && !left; i += 1) {
      await tab2.evaluate(() => history.back()).catch(() => {});
      for (let j = 0; j < 20 && !left; j += 1) {
        await sleep(100);
        left = tab2.url() !== url;
      }
      if (!left) await tapNode(tab2, 'MainPanel/guanzuBtn');
    }
    check(left, `on the bare main screen the back gesture leaves the page (now at ${tab2.url()})`);
    check(problems.length === 0, `no page errors in the phone's life${problems.length ? ': ' + problems.join(' | ') : ''}`);
    await browser.close();
    browsers.pop();

    // Without IndexedDB the game starts and the page says saves will not keep; a failing write is told too.
    browser = await launch(path.join(work, 'profile-no-idb'));
    browsers.push(browser);
    ({ page } = await open(browser, { hooks: () => { Object.defineProperty(window, 'indexedDB', { value: undefined }); } }));
    await started(page);
    await mainScreen(page);
    const noIdb = await page.evaluate(() => document.getElementById('notice').textContent);
    check(noIdb.includes('无法保存进度'), `without IndexedDB the game starts and the page says: ${noIdb}`);
    await page.close();
    ({ page } = await open(browser));
    await started(page);
    await mainScreen(page);
    await page.evaluate(() => {
      window.__failWrites = true;
      Module._tiandao_page_hidden();
      window.dispatchEvent(new Event('pagehide'));
    });
    await page.waitForFunction(() => !document.getElementById('notice').hidden, { timeout: 10000, polling: 100 })
      .catch(() => {});
    const failed = await page.evaluate(() => document.getElementById('notice').textContent);
    check(failed.includes('未能保存'), `a failing IndexedDB write is told on the page: ${failed}`);
    await page.screenshot({ path: path.join(outDir, 'save-failed.png') });
  } catch (err) {
    check(false, `phone life: ${err && err.stack ? err.stack : err}`);
  } finally {
    for (const b of browsers) await b.close().catch(() => {});
    fs.rmSync(work, { recursive: true, force: true });
  }
}
