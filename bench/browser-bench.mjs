// The browser half of bench/browser-bench (which starts the server and prints the table):
//
//   node bench/browser-bench.mjs URL CONFIG_JSON
//
// CONFIG_JSON: {"screens": [...], "seconds": S, "settle": S, "width": W, "height": H, "dpr": D,
// "uncapped": bool, "rasteriser": "swiftshader" | "llvmpipe", "store": ["store-set ...", ...]}.
// In Debian's Chromium, headless, WebGL on the CPU: the page's store set past its first run,
// reloaded, then each screen opened as the scripts open it, and after `settle` measured twice
// for S seconds:
// - untraced: the intervals of the page's animation frames (what is shown, paced by the
//   display's 60 Hz; with `uncapped` no longer paced), the program's own work in each frame (its
//   main loop's call, from the page's hooks around it), the CPU time of all the browser's
//   processes, and the WebAssembly heap then;
// - traced (Chromium's own tracing, through the DevTools protocol): what each frame shown cost
//   the browser's threads that draw it, unquantised by the display. A frame ends where the GPU
//   process's main thread has handed the display its picture (its SwapBuffers); a thread's
//   share is the time it spent in drawing tasks since the frame before. The frame's cost is its
//   busiest thread's share: the GPU process's main thread (which runs WebGL's commands and
//   waits while the rasteriser draws them and the picture is read back) or the display
//   compositor. They work side by side with each other and with the page's main thread (whose
//   own work is the `work` figure), so unpaced the browser could show a frame each `cost`.
//   Only the GPU's and the display's categories are traced: tracing every task of every thread
//   slowed the frames themselves on two cores (their cost came out above their interval).
// Ten Finger Paint is painted by ten circling fingers meanwhile, as screen-bench paints it
// natively. Prints one JSON line.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumArgs } from '../tests/browser/page-stage.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// the browser test's pinned playwright-core (scripts/setup installs it)
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [url, configFile] = process.argv.slice(2);
const cfg = JSON.parse(fs.readFileSync(configFile, 'utf8'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const args = chromiumArgs(['--autoplay-policy=no-user-gesture-required', '--mute-audio',
  ...(cfg.uncapped ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [])], cfg.rasteriser || 'swiftshader');
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'browser-bench-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium', headless: true, args, ignoreDefaultArgs: ['--headless'],
  viewport: { width: cfg.width, height: cfg.height }, deviceScaleFactor: cfg.dpr, hasTouch: true,
});
const page = context.pages()[0] || await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
const cdp = await context.newCDPSession(page);

async function ready(seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await page.evaluate(() => !!(window.Module && Module.calledRun))) return;
    await sleep(100);
  }
  throw new Error('the page did not start: ' + errors.join('; '));
}
async function script(text) {
  const answer = await page.evaluate((t) => {
    const size = Module.lengthBytesUTF8(t) + 1, p = Module._malloc(size);
    Module.stringToUTF8(t, p, size);
    const r = UTF8ToString(Module._plimsy_run_script(p));
    Module._free(p);
    return r;
  }, text);
  if (answer) throw new Error(`${text}: ${answer}`);
}

// The page's hooks around each call of the program's loop: how long the program's frame took.
async function installHooks() {
  await page.evaluate(() => {
    window.benchWork = [];
    let t0 = 0;
    Module.preMainLoop = () => { t0 = performance.now(); };
    Module.postMainLoop = () => { if (window.benchWork) window.benchWork.push(performance.now() - t0); };
  });
}

// CPU time (ms) used so far by the browser's processes (this program's descendants): the page,
// the GPU process that runs SwiftShader, the compositor
const ticks = 100;
function browserCpuMs() {
  const parent = new Map(), cpu = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parent.set(+pid, +f[1]);
      cpu.set(+pid, (+f[11] + +f[12]) * 1000 / ticks);
    } catch (e) { /* gone */ }
  }
  let total = 0;
  for (const [pid, ms] of cpu) {
    for (let p = parent.get(pid); p; p = parent.get(p)) if (p === process.pid) { total += ms; break; }
  }
  return total;
}

async function measure(seconds) {
  const cpu0 = browserCpuMs();
  const m = await measureFrames(seconds);
  m.cpuMs = browserCpuMs() - cpu0;
  return m;
}
async function measureFrames(seconds) {
  return page.evaluate((ms) => new Promise((done) => {
    const intervals = [];
    window.benchWork = [];
    let last = performance.now();
    const end = last + ms;
    const step = (now) => {
      intervals.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else done({ intervals, work: window.benchWork.slice(), heap: HEAP8.length, canvas: [Module.canvas.width, Module.canvas.height] });
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
}

// ten fingers circling over the board, a move each 1/60 s, for `seconds` (page pixels)
async function paint(seconds) {
  const sx = cfg.width / 960, sy = cfg.height / 540;
  const at = (f, i) => {
    const a = i * 0.1 + f * 0.628, r = 120 + 14 * f;
    return { x: (480 + r * Math.cos(a) * 1.6) * sx, y: (270 + r * Math.sin(a)) * sy, id: f + 1 };
  };
  const fingers = (i) => Array.from({ length: 10 }, (_, f) => at(f, i));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(0) });
  const start = Date.now();
  for (let i = 1; Date.now() - start < seconds * 1000; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(i) });
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// --- what a frame cost the browser's threads, from Chromium's trace -------------------------
const THREADS = { VizCompositorThread: 'display', CrGpuMain: 'gpu' };
async function traced(seconds) {
  const events = [];
  const collect = (e) => events.push(...e.value);
  cdp.on('Tracing.dataCollected', collect);
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['gpu', 'viz'], recordMode: 'recordContinuously' },
                                    transferMode: 'ReportEvents' });
  await sleep(seconds * 1000);
  const complete = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', collect);
  return frameCosts(events);
}

// Per frame shown (between two hand-overs of the GPU process's main thread to the display): each
// thread's busy time (its tasks' spans merged, so nested ones count once), and the busiest.
function frameCosts(events) {
  const threadName = new Map(), processName = new Map();
  for (const e of events) {
    if (e.ph !== 'M') continue;
    if (e.name === 'thread_name') threadName.set(`${e.pid}/${e.tid}`, e.args.name);
    if (e.name === 'process_name') processName.set(e.pid, e.args.name);
  }
  const spans = new Map();  // role -> [[start, end] ms]
  const swaps = [];
  for (const e of events) {
    if (e.ph !== 'X' || e.dur === undefined) continue;
    const thread = threadName.get(`${e.pid}/${e.tid}`);
    const role = THREADS[thread];
    if (!role) continue;
    if (processName.get(e.pid) !== 'GPU Process') continue;
    if (!spans.has(role)) spans.set(role, []);
    spans.get(role).push([e.ts / 1000, (e.ts + e.dur) / 1000]);
    if (role === 'gpu' && /OutputSurface.*::SwapBuffers$/.test(e.name)) swaps.push((e.ts + e.dur) / 1000);
  }
  swaps.sort((a, b) => a - b);
  const frames = [];
  for (let i = 1; i < swaps.length; ++i) frames.push({ from: swaps[i - 1], to: swaps[i], threads: {} });
  for (const [role, list] of spans) {
    list.sort((a, b) => a[0] - b[0]);
    const merged = [];
    for (const [a, b] of list) {
      if (merged.length && a <= merged[merged.length - 1][1]) merged[merged.length - 1][1] = Math.max(merged[merged.length - 1][1], b);
      else merged.push([a, b]);
    }
    let j = 0;
    for (const f of frames) {
      let busy = 0;
      while (j < merged.length && merged[j][1] <= f.from) ++j;
      for (let k = j; k < merged.length && merged[k][0] < f.to; ++k)
        busy += Math.min(merged[k][1], f.to) - Math.max(merged[k][0], f.from);
      f.threads[role] = busy;
    }
  }
  const byRole = {};
  for (const role of Object.values(THREADS)) byRole[role] = figures(frames.map((f) => f.threads[role] || 0));
  const span = frames.length ? frames[frames.length - 1].to - frames[0].from : 0;
  return { frames: frames.length, fps: frames.length ? +(frames.length * 1000 / span).toFixed(1) : 0,
           cost: figures(frames.map((f) => Math.max(0, ...Object.values(f.threads)))), threads: byRole };
}

function figures(list) {
  const t = [...list].sort((a, b) => a - b);
  const at = (q) => t.length ? t[Math.min(t.length - 1, Math.floor(q * t.length))] : 0;
  return { frames: t.length, p50: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2), max: +at(1).toFixed(2) };
}

await page.goto(url);
await ready(30);
await sleep(1500);
await script(cfg.store.join('\n'));
await page.reload();
await ready(30);
await sleep(2000);
await installHooks();
const out = { screens: {} };
for (const name of cfg.screens) {
  await script(`open-screen ${name}`);
  await sleep(cfg.settle * 1000);
  const painting = name === 'scenes::TenFingerPaint' ? paint(2 * cfg.seconds) : null;
  const m = await measure(cfg.seconds);
  const t = await traced(cfg.seconds);
  if (painting) await painting;
  out.screens[name] = { shown: figures(m.intervals), work: figures(m.work), heapMB: +(m.heap / 1048576).toFixed(1),
                        cpuPerFrameMs: +(m.cpuMs / Math.max(1, m.intervals.length)).toFixed(2),
                        cpuShare: +(m.cpuMs / (cfg.seconds * 1000)).toFixed(2), canvas: m.canvas, traced: t };
}
out.userAgent = await page.evaluate(() => navigator.userAgent);
out.webgl = await page.evaluate(() => {
  const gl = document.createElement('canvas').getContext('webgl');
  const ext = gl && gl.getExtension('WEBGL_debug_renderer_info');
  return gl ? (ext ? gl.getParameter(ext.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER)) : 'none';
});
out.errors = errors;
console.log(JSON.stringify(out));
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
