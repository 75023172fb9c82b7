// How the browser build looks and answers on phones, in headless chromium: served the way `./scripts/web --serve`
// serves it (the large files precompressed, sent with their encoding), a slow line's loading text that reaches
// 100 % only once the wasm and the data file are both in, fingertip-sized touch areas at 360 x 640 and
// 390 x 844, and held sideways (844 x 390) a 「请竖屏游玩」 over the game, which keeps running beneath.
//
// Called by browser_test.mjs with its helpers: phoneLook({ webDir, outDir, PHONE, launch, texts, waitForText,
// check }). Screenshots go to OUT_DIR/look-*.png, the figures to OUT_DIR/phone-look.json.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const TIMEOUT = 60000;
const MAIN = 'Screens/MainPanel/TopBar/lingQiTxtBox/lingQiTxt';
const LAYOUT_WIDTH = 720;
const MIN_TOUCH_CSS = 48;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const VIEWS = [
  { name: '360x640@2', viewport: { width: 360, height: 640, deviceScaleFactor: 2 }, slowLine: true },
  { name: '390x844@3', viewport: { width: 390, height: 844, deviceScaleFactor: 3 }, turnSideways: true },
  { name: '844x390@2', viewport: { width: 844, height: 390, deviceScaleFactor: 2 }, sideways: true },
];
// A slow phone line: the download takes seconds, so the loading text is seen counting.
const SLOW_LINE = { offline: false, latency: 60, downloadThroughput: (3 * 1024 * 1024) / 8, uploadThroughput: 131072 };

// `./scripts/web --serve`'s own server, on a free port.
async function startServer(webDir) {
  const script = path.resolve(webDir, '..', '..', 'scripts', 'web-serve.py');
  const child = spawn('python3', [script, '0', webDir], { stdio: ['ignore', 'pipe', 'ignore'] });  // no request log
  const port = await new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /127\.0\.0\.1:(\d+)/.exec(out);
      if (m) resolve(Number(m[1]));
    });
    child.once('exit', (code) => reject(new Error(`web-serve.py ended (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => child.kill() };
}

function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding ? { 'Accept-Encoding': acceptEncoding } : {};
    http.get(url, { headers }, (res) => {
      let bytes = 0;
      res.on('data', (c) => { bytes += c.length; });
      res.on('end', () => resolve({ encoding: res.headers['content-encoding'] || '', type: res.headers['content-type'],
        bytes }));
    }).on('error', reject);
  });
}

// Each large file goes out as its precompressed copy in the encoding the browser takes, else as it is.
async function checkEncodings(url, webDir, check, figures) {
  for (const file of ['tiandao.wasm', 'tiandao.data', 'tiandao.js']) {
    const cases = [['br, gzip', 'br', '.br'], ['gzip, deflate', 'gzip', '.gz'], ['', '', '']];
    const sent = {};
    for (const [accept, encoding, suffix] of cases) {
      const r = await get(url + file, accept);
      const size = fs.statSync(path.join(webDir, file + suffix)).size;
      sent[encoding || 'identity'] = r.bytes;
      check(r.encoding === encoding && r.bytes === size,
        `${file} asked for with "${accept || 'no encoding'}" comes ${encoding || 'as it is'}: ` +
        `${r.bytes} bytes (${r.encoding || 'identity'}, ${r.type})`);
    }
    figures.sentBytes[file] = sent;
  }
}

// Before any script of the page: every loading text shown, with when.
function watchLoadingText() {
  window.__statuses = [];
  document.addEventListener('DOMContentLoaded', () => {
    const status = document.getElementById('status');
    new MutationObserver(() => window.__statuses.push({ t: performance.now(), text: status.textContent }))
      .observe(status, { childList: true, characterData: true, subtree: true });
  });
}

async function loadingFigures(page) {
  return page.evaluate(() => {
    const entry = (name) => {
      const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith(name));
      return e ? { end: e.responseEnd, encoded: e.encodedBodySize, decoded: e.decodedBodySize } : null;
    };
    return { statuses: window.__statuses, wasm: entry('tiandao.wasm'), data: entry('tiandao.data'),
      firstFrame: window.tiandaoFirstFrame };
  });
}

function checkLoading(load, check, figures) {
  const shares = load.statuses.map((s) => ({ t: s.t, share: parseInt((/(\d+)%/.exec(s.text) || [])[1], 10) }))
    .filter((s) => !Number.isNaN(s.share));
  const done = Math.max(load.wasm ? load.wasm.end : Infinity, load.data ? load.data.end : Infinity);
  const full = shares.find((s) => s.share >= 100);
  figures.loading = { wasmInMs: load.wasm && Math.round(load.wasm.end),
    dataInMs: load.data && Math.round(load.data.end), fullShownMs: full && Math.round(full.t),
    firstFrameMs: Math.round(load.firstFrame), shares: shares.map((s) => s.share) };
  const sizes = (e) => (e ? `${e.encoded} of ${e.decoded}` : 'none');
  check(load.wasm && load.data && load.wasm.encoded < load.wasm.decoded && load.data.encoded < load.data.decoded,
    `the wasm and the data file arrive compressed: ${sizes(load.wasm)} and ${sizes(load.data)} bytes`);
  const between = shares.filter((s) => s.share > 0 && s.share < 100 && s.t < done);
  check(between.length >= 3 && shares.every((s, i) => i === 0 || s.share >= shares[i - 1].share),
    `the loading text counts up while the files come: ${shares.map((s) => s.share).join(' ')}`);
  check(full && full.t >= done - 1,
    `"100%" shows only once both are in: at ${full && Math.round(full.t)} ms, the wasm in at ` +
    `${figures.loading.wasmInMs} ms, the data at ${figures.loading.dataInMs} ms, the first frame at ` +
    `${figures.loading.firstFrameMs} ms`);
}

async function upright(page) {
  return page.evaluate(() => {
    const el = document.getElementById('upright');
    const r = el.getBoundingClientRect();
    return { shown: getComputedStyle(el).display !== 'none', text: el.innerText.trim(),
      covers: r.width >= window.innerWidth && r.height >= window.innerHeight };
  });
}

// The smallest touch area of what a player can tap now, in CSS px: the game's own widget data, scaled as the
// canvas is drawn.
async function smallestTouch(page) {
  return page.evaluate((layoutWidth) => {
    const view = window.tiandao.viewSize ? window.tiandao.viewSize().w : layoutWidth;
    const scale = document.getElementById('canvas').getBoundingClientRect().width / view;
    let least = null;
    for (const a of window.tiandao.touchAreas()) {
      const side = Math.min(a.w, a.h) * scale;
      if (!least || side < least.side) least = { side: +side.toFixed(1), path: a.path };
    }
    return { least, count: window.tiandao.touchAreas().length };
  }, LAYOUT_WIDTH);
}

async function framesIn(page, ms) {
  const before = (await page.evaluate(() => window.tiandao.frameStats())).frames;
  await sleep(ms);
  return (await page.evaluate(() => window.tiandao.frameStats())).frames - before;
}

async function lookAt(browser, url, view, h) {
  const { check, texts, waitForText, outDir, PHONE, figures } = h;
  const page = await browser.newPage();
  await page.emulate({ viewport: { ...view.viewport, isMobile: true, hasTouch: true }, userAgent: PHONE.userAgent });
  const cdp = await page.createCDPSession();
  if (view.slowLine) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', SLOW_LINE);
    await page.evaluateOnNewDocument(watchLoadingText);
  }
  await page.goto(url, { waitUntil: 'load', timeout: TIMEOUT });
  await page.waitForFunction(() => window.tiandaoFirstFrame !== undefined, { timeout: TIMEOUT });
  if (view.slowLine) {
    checkLoading(await loadingFigures(page), check, figures);
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1,
      uploadThroughput: -1 });
  }
  await waitForText(page, (m) => m.has(MAIN), `the main screen at ${view.name}`);
  await sleep(500);
  await page.screenshot({ path: path.join(outDir, `look-${view.name}.png`) });
  const seen = { upright: await upright(page), touch: await smallestTouch(page) };
  figures.views[view.name] = seen;
  if (view.sideways) {
    check(seen.upright.shown && seen.upright.covers && seen.upright.text === '请竖屏游玩',
      `${view.name}: held sideways, 「${seen.upright.text}」 covers the page`);
    const frames = await framesIn(page, 1000);
    check(frames > 10, `${view.name}: the game runs on beneath it (${frames} frames in a second)`);
  } else {
    check(!seen.upright.shown, `${view.name}: upright, nothing asks to turn the phone`);
    check(seen.touch.least && seen.touch.least.side >= MIN_TOUCH_CSS - 0.05,
      `${view.name}: the smallest of ${seen.touch.count} touch areas is ${seen.touch.least && seen.touch.least.side}` +
      ` CSS px (${seen.touch.least && seen.touch.least.path})`);
  }
  if (view.turnSideways) {
    // The same page turned sideways and back: the message comes and goes, the game never stops.
    const { width, height, deviceScaleFactor } = view.viewport;
    await page.setViewport({ width: height, height: width, deviceScaleFactor, isMobile: true, hasTouch: true });
    await sleep(300);
    const turned = await upright(page);
    const frames = await framesIn(page, 1000);
    await page.screenshot({ path: path.join(outDir, `look-${view.name}-turned.png`) });
    await page.setViewport({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });
    await sleep(300);
    const back = await upright(page);
    check(turned.shown && !back.shown && frames > 10,
      `${view.name} turned sideways shows the message (${turned.shown}), upright again hides it (${!back.shown}); ` +
      `${frames} frames in the second sideways`);
    const t = await texts(page);
    check(t.has(MAIN), `${view.name}: the main screen is still there after turning`);
  }
  await cdp.detach();
  await page.close();
}

export async function phoneLook(helpers) {
  const { webDir, outDir, launch, check } = helpers;
  const figures = { sentBytes: {}, views: {} };
  let server;
  try {
    server = await startServer(webDir);
    await checkEncodings(server.url, webDir, check, figures);
    for (const view of VIEWS) {
      // A fresh profile each time: nothing cached, no service worker yet, the whole download over the line.
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tiandao-look-'));
      const browser = await launch(profile);
      try {
        await lookAt(browser, server.url, view, { ...helpers, figures });
      } finally {
        await browser.close().catch(() => {});
        fs.rmSync(profile, { recursive: true, force: true });
      }
    }
  } catch (err) {
    check(false, `phone look: ${err && err.stack ? err.stack : err}`);
  } finally {
    if (server) server.stop();
    fs.writeFileSync(path.join(outDir, 'phone-look.json'), JSON.stringify(figures, null, 2) + '\n');
  }
}
