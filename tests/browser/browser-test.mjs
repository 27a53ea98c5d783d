// The browser build in Debian's Chromium, headless, driven through the DevTools protocol:
//
//   node browser-test.mjs URL OUT_DIR
//
// loads the page from the local server, accepts the agreement with touches, reloads and finds
// the answer kept (the intro, not the agreement, and the store's values), opens Balloon Pop
// from the main menu, pops a whole wave with one five-finger touch, leaves to the main menu,
// paints a few strokes in Ten Finger Paint, reloads at once and finds the visit counted and the
// painting back. Writes OUT_DIR/agreement.png (for the comparison with the native build),
// OUT_DIR/painted.png and painting-back.png (the board before and after) and OUT_DIR/figures.json (download size, time to the first frame, frame times,
// WebAssembly heap per screen). Fails on any request that leaves 127.0.0.1 and on any console
// error.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

const [url, out] = process.argv.slice(2);
const origin = new URL(url).origin;
const problems = [];
const fail = (message) => { throw new Error(message); };

const args = ['--headless=new', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions',
  '--no-default-browser-check', '--metrics-recording-only', '--disable-features=Translate,MediaRouter',
  // WebGL on the CPU: no GPU here
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const profile = fs.mkdtempSync(path.join(out, 'profile-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium', headless: true, args, ignoreDefaultArgs: ['--headless'],
  viewport: { width: 960, height: 540 }, deviceScaleFactor: 1, hasTouch: true,
});
const page = context.pages()[0] || await context.newPage();
let downloaded = 0;
page.on('pageerror', (e) => problems.push('page error: ' + e.message));
context.on('request', (r) => {
  if (!r.url().startsWith(origin + '/') && !r.url().startsWith('data:') && !r.url().startsWith('blob:'))
    problems.push('request leaving the local server: ' + r.url());
});
const cdp = await context.newCDPSession(page);
await cdp.send('Network.enable');
cdp.on('Network.loadingFinished', (e) => { downloaded += e.encodedDataLength; });

const check = () => { if (problems.length) fail(problems.join('\n')); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- what the page shows, as the scripts' dump-tree and dump-store tell it --------------------
async function tree() {
  return page.evaluate(() => (window.Module && Module.calledRun && Module._plimsy_dump_tree)
    ? JSON.parse(UTF8ToString(Module._plimsy_dump_tree())) : null);
}
async function store() {
  const list = await page.evaluate(() => JSON.parse(UTF8ToString(Module._plimsy_dump_store())));
  return Object.fromEntries(list.map((e) => [e.key, e.value]));
}
function* nodes(n) {
  yield n;
  for (const c of n.children || []) yield* nodes(c);
}
async function find(pred) {
  const t = await tree();
  return t ? [...nodes(t)].filter((n) => n.visible && pred(n)) : [];
}
async function waitFor(what, pred, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const found = await find(pred);
    if (found.length) return found[0];
    check();
    if (Date.now() > end) fail('not shown within ' + seconds + ' s: ' + what);
    await sleep(100);
  }
}
const centre = (n) => ({ x: n.bounds[0] + n.bounds[2] / 2, y: n.bounds[1] + n.bounds[3] / 2 });

// --- touches, as the page's touch events bring them (the stage fills the 960x540 page) -------
async function touch(points) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 })) });
  await sleep(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(50);
}
const tap = (n) => touch([centre(n)]);
async function drag(x1, y1, x2, y2, steps = 8) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x1, y: y1, id: 1 }] });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: [{ x: x1 + (x2 - x1) * i / steps, y: y1 + (y2 - y1) * i / steps, id: 1 }] });
    await sleep(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(200);
}
const text = (t) => (n) => n.text === t;
const named = (t) => (n) => n.name === t;
const typed = (t) => (n) => n.type === t;

// frame times of the page over `seconds`, from its animation frames
async function frameTimes(seconds) {
  const times = await page.evaluate((ms) => new Promise((done) => {
    const t = [];
    let last = performance.now();
    const end = last + ms;
    const step = (now) => {
      t.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step); else done(t);
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  return { frames: times.length, p50: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2) };
}
const heap = () => page.evaluate(() => Module.HEAP8 ? Module.HEAP8.length : wasmMemory.buffer.byteLength);
const figures = { screens: {} };
async function measure(name, seconds) {
  figures.screens[name] = { ...(await frameTimes(seconds)), heapMB: +((await heap()) / 1048576).toFixed(1) };
}

// --- the paintings, kept in the browser's database as the store is ---------------------------
// The part of the chalkboard the strokes cross (clear of the menu's handle and the buttons).
const board = { x: 240, y: 150, width: 480, height: 260 };
// From the main menu: Ten Finger Paint, its introduction closed if it shows.
async function openPaint() {
  await tap(await waitFor('Ten Finger Paint\'s button', named('scenes::TenFingerPaint'), 10));
  await waitFor('Ten Finger Paint', typed('scenes::TenFingerPaint'), 10);
  await sleep(2500);
  const popUp = await find(typed('scenes::components::PopUpTV'));
  if (popUp.length) {
    const close = [...nodes(popUp[0])].find((n) => n.visible && n.type === 'sprites::VDButton');
    if (!close) fail('the painting\'s introduction has no close button');
    await tap(close);
    await sleep(1500);
  }
}
// A few strokes across the board, pictured; the page is then reloaded at once, before the
// painting's own save is due, so it reaches the database as the page goes.
async function paintStrokes() {
  await openPaint();
  for (const [x1, y1, x2, y2] of [[260, 170, 700, 390], [260, 390, 700, 170], [300, 280, 660, 280]])
    await drag(x1, y1, x2, y2, 10);
  await page.screenshot({ path: path.join(out, 'painted.png'), clip: board });
}
// After the reload: the same painting on the chalkboard (run.sh compares the two pictures).
async function paintingBack() {
  await sleep(2000);
  await tap(await waitFor('the intro\'s home button', named('backButton'), 10));
  await waitFor('the main menu', typed('MainMenu'), 10);
  await sleep(1500);
  await openPaint();
  await page.screenshot({ path: path.join(out, 'painting-back.png'), clip: board });
}

// 1. The first visit: the agreement, scrolled down and accepted.
const start = Date.now();
await page.goto(url);
await waitFor('the first frame', (n) => n.children && n.children.length > 0, 20);
figures.firstFrameSeconds = (Date.now() - start) / 1000;
await waitFor('the agreement', text('Yes'), 20);
figures.agreementSeconds = (Date.now() - start) / 1000;
figures.downloadBytes = downloaded;
await sleep(1500);
await page.screenshot({ path: path.join(out, 'agreement.png') });
await measure('agreement', 3);
for (let i = 0; i < 14; ++i) await drag(480, 460, 480, 110);
await tap(await waitFor('"Yes" in reach', (n) => n.text === 'Yes' && n.bounds[1] + n.bounds[3] < 540, 5));
await tap(await waitFor('the automatic tuning', text('Ok'), 10));
await sleep(1000);
check();

// 2. A reload starts where the guardian left: past the agreement.
await page.reload();
await waitFor('the intro after a reload', named('backButton'), 30);
if ((await find(text('Yes'))).length) fail('the agreement came back after a reload');
const kept = await store();
if (kept.showEULA !== false) fail('the accepted agreement was not kept: showEULA ' + kept.showEULA);
const visits = kept.balloonPopCount;

// 3. The main menu, Balloon Pop, a whole wave popped by five fingers at once.
await sleep(2000);
await tap(await waitFor('the intro\'s home button', named('backButton'), 10));
await waitFor('the main menu', typed('MainMenu'), 10);
await sleep(2500);
await measure('MainMenu', 5);
await tap(await waitFor('Balloon Pop\'s button', named('scenes::PlimsyBalloons'), 10));
await waitFor('Balloon Pop', typed('scenes::PlimsyBalloons'), 10);
// the first visit's introduction, if it shows, is closed as a guardian would
await sleep(3000);
const popUp = await find(typed('scenes::components::PopUpTV'));
if (popUp.length) {
  const close = [...nodes(popUp[0])].find((n) => n.visible && n.type === 'sprites::VDButton');
  if (!close) fail('the introduction has no close button');
  await tap(close);
}
await sleep(4000);
await measure('scenes::PlimsyBalloons', 5);
await waitFor('the balloons', typed('sprites::Balloon'), 20);
await sleep(1500);
// five fingers landing together on five balloons, again and again until the wave is gone
let touches = 0;
const popUntil = Date.now() + 60000;
for (; Date.now() < popUntil; ++touches) {
  const left = await find((n) => n.type === 'sprites::Balloon' && n.touchable);
  if (!left.length || (await find((n) => n.text && n.text.startsWith('Congratulations'))).length) break;
  const spots = left.map((b) => centre(b.children[0]))
    .filter((p) => p.x > 0 && p.x < 960 && p.y > 0 && p.y < 540).slice(0, 5);
  if (spots.length) await touch(spots); else await sleep(200);
}
figures.fiveFingerTouches = touches;
await waitFor('the cheer', (n) => n.text && n.text.startsWith('Congratulations'), 15);
check();

// 4. Leave to the main menu: the menu's handle pulled out, then home.
await sleep(3000);
for (let tries = 0; tries < 3 && !(await find(typed('MainMenu'))).length; ++tries) {
  await drag(8, 264, 700, 264, 12);
  await sleep(2500);
  const power = await find(named('powerButton'));
  if (power.length) { await tap(power[0]); await sleep(2500); }
  const home = await find(named('backButton'));
  if (home.length) { await tap(home[0]); await sleep(3000); }
}
await waitFor('the main menu after Balloon Pop', typed('MainMenu'), 10);

// 5. A painting, then reload again: the visit is counted and the painting is back.
await paintStrokes();
await page.reload();
await waitFor('the intro after the second reload', named('backButton'), 30);
const after = await store();
if (after.showEULA !== false) fail('the agreement was forgotten');
if (!(after.balloonPopCount > (visits || 0))) fail(`the visit to Balloon Pop was not kept: ${visits} -> ${after.balloonPopCount}`);
await paintingBack();
check();
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
console.log(JSON.stringify(figures));
await context.close();
