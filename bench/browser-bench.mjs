// The browser half of bench/browser-bench (which starts the server and prints the table):
//
//   node bench/browser-bench.mjs URL CONFIG_JSON
//
// CONFIG_JSON: {"screens": [...], "seconds": S, "settle": S, "width": W, "height": H, "dpr": D,
// "uncapped": bool, "store": ["store-set ...", ...]}. In Debian's Chromium, headless, WebGL on
// SwiftShader: the page's store set past its first run, reloaded, then each screen opened as the
// scripts open it and measured for S seconds after `settle`: the intervals of the page's
// animation frames (what is shown; with `uncapped` the display's 60 Hz no longer paces them), the
// program's own work in each frame (its main loop's call, from the page's hooks around it), and
// the WebAssembly heap then. Ten Finger Paint is painted by ten circling fingers meanwhile, as
// screen-bench paints it natively. Prints one JSON line.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
// the browser test's pinned playwright-core (scripts/setup installs it)
const require = createRequire(path.join(here, '..', 'tests', 'browser', 'package.json'));
const { chromium } = require('playwright-core');

const [url, configFile] = process.argv.slice(2);
const cfg = JSON.parse(fs.readFileSync(configFile, 'utf8'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const args = ['--headless=new', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--autoplay-policy=no-user-gesture-required', '--mute-audio'];
if (cfg.uncapped) args.push('--disable-gpu-vsync', '--disable-frame-rate-limit');
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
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
  const painting = name === 'scenes::TenFingerPaint' ? paint(cfg.seconds) : null;
  const m = await measure(cfg.seconds);
  if (painting) await painting;
  out.screens[name] = { shown: figures(m.intervals), work: figures(m.work), heapMB: +(m.heap / 1048576).toFixed(1),
                        cpuPerFrameMs: +(m.cpuMs / Math.max(1, m.intervals.length)).toFixed(2),
                        cpuShare: +(m.cpuMs / (cfg.seconds * 1000)).toFixed(2), canvas: m.canvas };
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
