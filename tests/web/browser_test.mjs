// Plays the browser build (build/web) in Debian's chromium, headless, as a phone held upright: loads the page,
// waits out the loading bar, taps the absorption point and sees 灵气 rise, hides the page (which saves), ends the
// browser the hard way, starts it again on the same profile ten minutes later and finds the saved 灵气 and the
// offline earnings offered, then starts the game once more without a network (from the service worker's cache).
//
// Usage: node browser_test.mjs WEB_DIR OUT_DIR. Screenshots and measured figures go to OUT_DIR.
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { phoneLook } from './phone_look.mjs';
import puppeteer from 'puppeteer-core';
import { saveScenarios } from './save_test.mjs';
import { phoneLife } from './phone_life.mjs';
import { measureRendering } from './render.mjs';

const [webDir, outDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!webDir || !outDir) {
  console.error('usage: node browser_test.mjs WEB_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const PHONE = {
  viewport: { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ' +
    'Chrome/120.0.0.0 Mobile Safari/537.36',
};
const LING_QI = 'Screens/MainPanel/TopBar/lingQiTxtBox/lingQiTxt';
const TIMEOUT = 60000;

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) {
    passed += 1;
    console.log(`ok    ${what}`);
  } else {
    failed += 1;
    console.log(`FAIL  ${what}`);
  }
  return ok;
}

// --- A static server for build/web on 127.0.0.1 ----------------------------------------------------------------

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};
function serve(root) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (!file.startsWith(root)) { res.writeHead(403).end(); return; }
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- The browser ------------------------------------------------------------------------------------------------

async function launch(profile) {
  const args = ['--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    '--disable-dev-shm-usage',
    '--autoplay-policy=no-user-gesture-required'];
  // Chromium refuses to run as root inside its sandbox; only then go without it.
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    userDataDir: profile, args });
}

async function openGame(browser, url, { clockAhead = 0 } = {}) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (err) => problems.push(String(err)));
  page.on('console', (msg) => {
    if (process.env.TIANDAO_SHOW_CONSOLE) console.log(`page: ${msg.text()}`);
    if (msg.type() === 'error') problems.push(msg.text());
  });
  await page.emulate(PHONE);
  if (clockAhead) {
    // Time away from the game: the page's clock (which the game reads) runs this far ahead.
    await page.evaluateOnNewDocument((ms) => {
      const now = Date.now.bind(Date);
      Date.now = () => now() + ms;
    }, clockAhead);
  }
  await page.goto(url, { waitUntil: 'load', timeout: TIMEOUT });
  await page.waitForFunction(() => window.tiandaoFirstFrame !== undefined, { timeout: TIMEOUT });
  return { page, problems };
}

async function texts(page) {
  const dump = await page.evaluate(() => window.tiandao.texts());
  const map = new Map();
  for (const line of dump.split('\n')) {
    const tab = line.indexOf('\t');
    if (tab > 0) map.set(line.slice(0, tab), line.slice(tab + 1));
  }
  return map;
}

async function waitForText(page, test, what) {
  const end = Date.now() + TIMEOUT;
  while (Date.now() < end) {
    const t = await texts(page);
    if (test(t)) return t;
    await new Promise((r) => setTimeout(r, 200));
  }
  throw new Error(`timed out waiting for ${what}`);
}

// "2000", "1.5万", "3.2亿": the amount a shown number stands for (to the digit shown).
function shownAmount(text) {
  const m = /^(-?[\d.]+)(万兆|万|亿|兆)?$/.exec(text || '');
  if (!m) return NaN;
  const unit = { 万: 1e4, 亿: 1e8, 兆: 1e12, 万兆: 1e16 }[m[2]] || 1;
  return parseFloat(m[1]) * unit;
}

// Taps the centre of a node of the game, by its path, with a finger.
async function tapNode(page, nodePath) {
  const at = await page.evaluate((p) => {
    const c = window.tiandao.nodeCenter(p);
    if (!c) return null;
    const r = document.getElementById('canvas').getBoundingClientRect();
    const v = window.tiandao.viewSize();
    return { x: r.left + (c.x * r.width) / v.w, y: r.top + (c.y * r.height) / v.h };
  }, nodePath);
  if (!at) throw new Error(`no node ${nodePath}`);
  await page.touchscreen.tap(at.x, at.y);
}

// Drags a finger from one point of the view (720 x 1280 on this 9:16 phone) to another, in small steps.
async function dragAcross(page, from, to) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, view: window.tiandao.viewSize() };
  });
  const css = (p) => ({ x: r.left + (p.x * r.width) / r.view.w, y: r.top + (p.y * r.height) / r.view.h });
  const a = css(from);
  const b = css(to);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 12; i += 1) {
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 12, a.y + ((b.y - a.y) * i) / 12);
    await new Promise((res) => setTimeout(res, 16));
  }
  await page.touchscreen.touchEnd();
}

async function main() {
  const server = await serve(webDir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tiandao-chromium-'));
  const figures = {};
  let browser;
  try {
    await phoneLook({ webDir, outDir, PHONE, launch, texts, waitForText, check });
    // First visit: a new player.
    browser = await launch(profile);
    let { page, problems } = await openGame(browser, url);
    const timing = await page.evaluate(() => {
      const nav = performance.getEntriesByType('navigation')[0];
      return { firstFrame: window.tiandaoFirstFrame, loadEnd: nav.loadEventEnd, domReady: nav.domContentLoadedEventEnd };
    });
    figures.firstFrameSinceNavigationMs = Math.round(timing.firstFrame);
    figures.firstFrameAfterLoadEventMs = Math.round(timing.firstFrame - timing.loadEnd);
    console.log(`      first frame ${figures.firstFrameSinceNavigationMs} ms after the page was asked for`);

    await waitForText(page, (m) => m.has(LING_QI), 'the main screen after the loading bar');
    // The frame in which the main screen appears still shows the values it was built with; later ones the live values.
    await new Promise((r) => setTimeout(r, 300));
    let t = await texts(page);
    const before = shownAmount(t.get(LING_QI));
    check(before === 2000, `a new player starts with 灵气 2000 (shown: ${t.get(LING_QI)})`);
    await page.screenshot({ path: path.join(outDir, 'main.png') });

    for (let i = 0; i < 6; i += 1) {
      await tapNode(page, 'LinqQiAdd');
      await new Promise((r) => setTimeout(r, 300));
    }
    t = await waitForText(page, (m) => shownAmount(m.get(LING_QI)) > before, '灵气 to rise');
    check(shownAmount(t.get(LING_QI)) > before, `tapping the absorption point raises 灵气 to ${t.get(LING_QI)}`);
    check(!t.has('mapPanel/MapContent/ssfx1/Hint'), 'the guide moved on from the absorption point');
    await page.screenshot({ path: path.join(outDir, 'absorbed.png') });

    // A finger dragged across the map pans it.
    const mapBefore = await page.evaluate(() => window.tiandao.nodeCenter('mapPanel/MapContent'));
    await dragAcross(page, { x: 520, y: 800 }, { x: 260, y: 760 });
    await new Promise((r) => setTimeout(r, 500));
    const mapAfter = await page.evaluate(() => window.tiandao.nodeCenter('mapPanel/MapContent'));
    check(mapBefore && mapAfter && mapAfter.x < mapBefore.x - 50,
      `a drag pans the map (from x ${mapBefore && mapBefore.x} to ${mapAfter && mapAfter.x})`);

    // A steady frame's script time, while the screen stands still: the game's own count of each frame's time,
    // and the browser's count of all script run (the page's and SDL's included) over the same frames.
    await new Promise((r) => setTimeout(r, 1000));
    const m1 = await page.metrics();
    const f1 = (await page.evaluate(() => window.tiandao.frameStats())).frames;
    await new Promise((r) => setTimeout(r, 3000));
    const m2 = await page.metrics();
    figures.frames = await page.evaluate(() => window.tiandao.frameStats());
    figures.browserScriptMsPerFrame = +(((m2.ScriptDuration - m1.ScriptDuration) * 1000) /
      Math.max(1, figures.frames.frames - f1)).toFixed(3);
    check(figures.frames.frames > 60, `frames run: ${figures.frames.frames}, a steady one ` +
      `${figures.frames.median} ms in the game (median), ${figures.frames.p95} ms (95th percentile), ` +
      `${figures.browserScriptMsPerFrame} ms of all script`);
    await measureRendering(page, { outDir, check, figures, phone: PHONE });

    await page.evaluate(() => navigator.serviceWorker.ready);
    // Installable to the home screen: the browser finds nothing missing in the manifest, icons or worker.
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send('Page.getAppManifest');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    const parsed = manifest.data ? JSON.parse(manifest.data) : {};
    check(manifest.errors.length === 0 && parsed.name === '天道' && parsed.orientation === 'portrait',
      `the manifest names 天道, upright${manifest.errors.length ? ': ' + JSON.stringify(manifest.errors) : ''}`);
    check(installabilityErrors.length === 0,
      `installable${installabilityErrors.length ? ': ' + JSON.stringify(installabilityErrors) : ''}`);
    await cdp.detach();
    // The page goes to the background: the game saves and the saves go to IndexedDB. Read the 灵气 in the same
    // task, so no frame runs between reading and saving.
    const hiddenAt = await page.evaluate(() => {
      const shown = window.tiandao.texts();
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
      return shown;
    });
    const savedLingQi = /lingQiTxt\t([^\n]*)/.exec(hiddenAt)[1];
    await page.waitForFunction(() => !window.tiandao.savesPending(), { timeout: TIMEOUT });
    check(problems.length === 0, `no page errors on the first visit${problems.length ? ': ' + problems.join(' | ') : ''}`);
    // A phone ends a hidden tab without a word: so do we.
    browser.process().kill('SIGKILL');
    await new Promise((r) => browser.process().once('exit', r));

    // Ten minutes later, on the same profile.
    browser = await launch(profile);
    ({ page, problems } = await openGame(browser, url, { clockAhead: 10 * 60 * 1000 }));
    t = await waitForText(page, (m) => m.has(LING_QI) && [...m.values()].some((v) => v.startsWith('灵气+')),
      'the offline earnings');
    check(t.get(LING_QI) === savedLingQi, `the saved 灵气 is back: ${t.get(LING_QI)} (saved ${savedLingQi})`);
    const offer = [...t.values()].find((v) => v.startsWith('灵气+'));
    check(/^灵气\+\d+$/.test(offer), `the offline earnings are offered: ${offer}`);
    await page.screenshot({ path: path.join(outDir, 'offline.png') });
    // Taking them by touch adds them to what was saved.
    const expected = shownAmount(savedLingQi) + parseInt(offer.slice(3), 10);
    await tapNode(page, 'OutOnlinePanel/quitBtn');
    t = await waitForText(page, (m) => ![...m.values()].some((v) => v.startsWith('灵气+')), 'the pop-up to close');
    check(shownAmount(t.get(LING_QI)) >= expected, `taking the offline earnings gives 灵气 ${t.get(LING_QI)} ` +
      `(at least ${expected})`);
    check(problems.length === 0, `no page errors after the restart${problems.length ? ': ' + problems.join(' | ') : ''}`);

    // Without a network the game still starts, from the service worker's cache.
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load', timeout: TIMEOUT });
    await page.waitForFunction(() => window.tiandaoFirstFrame !== undefined, { timeout: TIMEOUT });
    t = await waitForText(page, (m) => m.has(LING_QI), 'the main screen without a network');
    check(t.has(LING_QI), 'the game starts without a network');
    await page.screenshot({ path: path.join(outDir, 'offline-start.png') });

    await saveScenarios({ launch, openGame, waitForText, texts, tapNode, check, url });
    await phoneLife({ url, webDir, outDir, PHONE, launch, texts, waitForText, tapNode, check });
  } catch (err) {
    check(false, String(err && err.stack ? err.stack : err));
  } finally {
    if (browser) await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`figures: ${JSON.stringify(figures)}`);
  console.log(`browser: ${passed} passed, ${failed} failed`);
  process.exit(failed === 0 ? 0 : 1);
}

main();
