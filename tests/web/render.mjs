// What drawing costs in the browser and how the game sits on a phone's screen, measured on a running game page:
// WebGL draw calls and pixel read-backs a frame (counted by wrapping the WebGL prototypes), the game's own frame
// time, and at three phone viewports the canvas's pixel size against its CSS size times the pixel ratio and the
// share of the viewport the game covers. Screenshots of each viewport go to OUT_DIR.
//
// Called from browser_test.mjs: measureRendering(page, { outDir, check, figures, phone }).
import path from 'node:path';

// The budget of a still frame.
const MAX_DRAW_CALLS = 40;
const MAX_READ_BACKS = 0;
// Upright, the game covers the whole viewport of a 9:16 to 9:21 phone; its canvas has the screen's own pixels,
// up to this many rows.
const MIN_UPRIGHT_SHARE = 0.99;
const MAX_CANVAS_ROWS = 2160;

const VIEWPORTS = [
  { name: '360x640@2', width: 360, height: 640, deviceScaleFactor: 2 },
  { name: '390x844@3', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: '844x390@3', width: 844, height: 390, deviceScaleFactor: 3 },
];
const STILL_MS = 2000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Counts every draw and read-back of every WebGL context of the page from now on (calls reach the prototype).
async function countGl(page) {
  await page.evaluate(() => {
    if (window.tiandaoGlCounts) return;
    // Frames are told apart by the animation frames of the page: a frame that draws anything counts once.
    const counts = { draws: 0, readBacks: 0, drawnFrames: 0 };
    window.tiandaoGlCounts = counts;
    let tick = 0, drawnTick = -1;
    const next = () => { tick += 1; requestAnimationFrame(next); };
    requestAnimationFrame(next);
    const drawn = () => {
      counts.draws += 1;
      if (drawnTick !== tick) { drawnTick = tick; counts.drawnFrames += 1; }
    };
    const protos = [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean).map((c) => c.prototype);
    for (const proto of protos) {
      for (const name of ['drawArrays', 'drawElements']) {
        const call = proto[name];
        proto[name] = function (...args) { drawn(); return call.apply(this, args); };
      }
      const read = proto.readPixels;
      proto.readPixels = function (...args) { counts.readBacks += 1; return read.apply(this, args); };
    }
  });
}

// Draw calls and read-backs a frame, and the game's frame time, over a while of the screen standing still.
async function stillFrames(page) {
  const before = await page.evaluate(() => ({ ...window.tiandaoGlCounts, frames: window.tiandao.frameStats().frames }));
  await sleep(STILL_MS);
  const after = await page.evaluate(() => ({ ...window.tiandaoGlCounts, stats: window.tiandao.frameStats() }));
  const frames = Math.max(1, after.stats.frames - before.frames);
  const drawnFrames = after.drawnFrames - before.drawnFrames;
  return {
    frames,
    drawnFrames,
    // A frame that draws at all (an idle screen draws every second frame).
    drawCallsPerFrame: +((after.draws - before.draws) / Math.max(1, drawnFrames)).toFixed(1),
    readBacks: after.readBacks - before.readBacks,
    frameMedianMs: after.stats.median,
    frameP95Ms: after.stats.p95,
  };
}

// The canvas against the screen: its pixels against its CSS size times the pixel ratio, and the share of the
// viewport it covers.
async function placement(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const r = canvas.getBoundingClientRect();
    const dpr = window.devicePixelRatio;
    const vw = window.innerWidth, vh = window.innerHeight;
    const w = Math.max(0, Math.min(r.right, vw) - Math.max(r.left, 0));
    const h = Math.max(0, Math.min(r.bottom, vh) - Math.max(r.top, 0));
    return {
      canvasPixels: `${canvas.width}x${canvas.height}`,
      cssTimesRatio: `${Math.round(r.width * dpr)}x${Math.round(r.height * dpr)}`,
      pixelsPerScreenPixel: +(canvas.width / (r.width * dpr)).toFixed(3),
      viewportShare: +((w * h) / (vw * vh)).toFixed(3),
      rows: canvas.height,
      screenRows: r.height * dpr,
      upright: vh >= vw,
    };
  });
}

export async function measureRendering(page, { outDir, check, figures, phone }) {
  await countGl(page);
  const rendering = {};
  for (const { name, ...size } of VIEWPORTS) {
    await page.emulate({ ...phone, viewport: { ...phone.viewport, ...size } });
    await sleep(800);  // the page lays itself out again, the renderer settles
    const still = await stillFrames(page);
    const placed = await placement(page);
    rendering[name] = { ...still, ...placed };
    await page.screenshot({ path: path.join(outDir, `render-${name}.png`) });
    console.log(`      ${name}: ${still.drawCallsPerFrame} draw calls a drawn still frame (${still.drawnFrames} of ` +
      `${still.frames} frames drawn), ${still.readBacks} read-backs, ` +
      `frame ${still.frameMedianMs} ms (median); canvas ${placed.canvasPixels} for ${placed.cssTimesRatio} ` +
      `screen pixels, ${Math.round(placed.viewportShare * 100)} % of the viewport`);
  }
  await page.emulate(phone);
  figures.rendering = rendering;

  for (const [name, r] of Object.entries(rendering)) {
    if (r.upright) {
      check(r.viewportShare >= MIN_UPRIGHT_SHARE,
        `${name}: the game covers ${Math.round(r.viewportShare * 1000) / 10} % of the upright viewport`);
    }
    const rows = Math.min(Math.round(r.screenRows), MAX_CANVAS_ROWS);
    check(Math.abs(r.rows - rows) <= 1,
      `${name}: the canvas has ${r.canvasPixels} pixels for ${r.cssTimesRatio} screen pixels (rows kept to ${MAX_CANVAS_ROWS})`);
  }

  const reference = rendering['390x844@3'];
  check(reference.readBacks <= MAX_READ_BACKS,
    `no pixel read-backs on a still screen (${reference.readBacks} in ${reference.frames} frames at 390x844@3)`);
  check(reference.drawCallsPerFrame <= MAX_DRAW_CALLS,
    `a still frame takes ${reference.drawCallsPerFrame} draw calls (budget ${MAX_DRAW_CALLS})`);
}
