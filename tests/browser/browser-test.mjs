// The browser build in Debian's Chromium, headless, driven through the DevTools protocol:
//
//   node browser-test.mjs URL OUT_DIR
//
// loads the page from the local server, accepts the agreement with touches, reloads and finds
// the answer kept (the intro, not the agreement, and the store's values), opens Balloon Pop
// from the main menu, pops a whole wave with one five-finger touch, leaves to the main menu,
// paints a few strokes in Ten Finger Paint, reloads at once and finds the visit counted and the
// painting back. Writes OUT_DIR/agreement.png (for the comparison with the native build),
// OUT_DIR/painted.png and painting-back.png (the board before and after) and OUT_DIR/figures.json
// (download size, time to the first frame, WebAssembly heap per screen, and its frame times with
// PLIMSY_FRAME_TIMES=1). Fails on any request that leaves 127.0.0.1 and on any console
// error.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArgs, named, sleep, stageOf, text, touchDrag, typed } from './page-stage.mjs';

const [url, out] = process.argv.slice(2);
const origin = new URL(url).origin;
const problems = [];
const fail = (message) => { throw new Error(message); };
// each step's time on stderr, so a slow one shows in the log
const began = Date.now();
const step = (what) => console.error(`browser test: ${((Date.now() - began) / 1000).toFixed(1)} s ${what}`);

const args = chromiumArgs(['--metrics-recording-only', '--disable-features=Translate,MediaRouter',
  '--autoplay-policy=no-user-gesture-required']);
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

// --- what the page shows, as the scripts' dump-tree and dump-store tell it --------------------
const { tree, nodes, find, waitFor } = stageOf(page, { check, fail, interval: 100 });
async function store() {
  const list = await page.evaluate(() => JSON.parse(UTF8ToString(Module._plimsy_dump_store())));
  return Object.fromEntries(list.map((e) => [e.key, e.value]));
}
const centre = (n) => ({ x: n.bounds[0] + n.bounds[2] / 2, y: n.bounds[1] + n.bounds[3] / 2 });
// the node `locate` finds, once it has stopped moving (the same bounds twice, 150 ms apart)
async function settled(what, locate, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  for (;;) {
    const n = await locate();
    if (n && last && n.bounds.every((v, i) => Math.abs(v - last[i]) < 0.5)) return n;
    check();
    if (Date.now() > end) fail('not shown at rest within ' + seconds + ' s: ' + what);
    last = n ? n.bounds : null;
    await sleep(150);
  }
}
const first = (pred) => async () => (await find(pred))[0];

// --- touches, as the page's touch events bring them (the stage fills the 960x540 page) -------
async function touch(points) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart',
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 })) });
  await sleep(50);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(50);
}
const tap = (n) => touch([centre(n)]);
const drag = (x1, y1, x2, y2, steps = 8) => touchDrag(cdp, { x: x1, y: y1 }, { x: x2, y: y2 }, steps);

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
// Frame times take seconds of every screen and are not checked here: they are measured only when
// asked for (PLIMSY_FRAME_TIMES=1); the heap is read on every screen.
const withFrameTimes = process.env.PLIMSY_FRAME_TIMES === '1';
const heap = () => page.evaluate(() => Module.HEAP8 ? Module.HEAP8.length : wasmMemory.buffer.byteLength);
const figures = { screens: {} };
async function measure(name, seconds) {
  figures.screens[name] = { ...(withFrameTimes ? await frameTimes(seconds) : {}), heapMB: +((await heap()) / 1048576).toFixed(1) };
}

// --- the balloons a finger can reach: shown, on the screen, and clear of anything drawn over them
const inside = (b, x, y, pad) => b[0] - pad <= x && x <= b[0] + b[2] + pad && b[1] - pad <= y && y <= b[1] + b[3] + pad;
const showing = (n) => n.visible && n.children && n.children[0] && n.children[0].visible;
// a point inside the balloon's picture (its first child), clear of the bounds of `later`
function spot(balloon, later) {
  const b = balloon.children[0].bounds;
  const r = Math.abs(balloon.rotation || 0), c = Math.abs(Math.cos(r)), s = Math.abs(Math.sin(r));
  const half = Math.min(b[2], b[3]) / (c + s) / 2, cx = b[0] + b[2] / 2, cy = b[1] + b[3] / 2;
  for (const k of [0, 0.25, 0.5]) {
    for (let a = 0; a < 360; a += 30) {
      const x = cx + k * half * Math.cos(a * Math.PI / 180), y = cy + k * half * Math.sin(a * Math.PI / 180);
      if (!(8 < x && x < 952 && 8 < y && y < 532)) continue;
      if (later.every((o) => !inside(o, x, y, 4))) return { x, y };
      if (k === 0) break;
    }
  }
  return null;
}
// up to `count` fingers on balloons of the scene not yet popped, each on its own
function balloonSpots(scene, count) {
  const kids = scene.children || [], spots = [];
  kids.forEach((n, i) => {
    if (spots.length >= count || n.type !== 'sprites::Balloon' || !n.touchable || !showing(n)) return;
    const later = [];
    for (const m of kids.slice(i + 1)) {
      if (!m.visible || m.type === 'engine::ParticleSystem') continue;  // particles take no touches
      if (m.type === 'sprites::Balloon') { if (showing(m)) later.push(m.children[0].bounds); }
      else if (m.bounds[2] < 960 || m.bounds[3] < 540) later.push(m.bounds);  // the menu, a hint
    }
    const p = spot(n, later);
    if (p) spots.push(p);
  });
  return spots;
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
step('loading the page');
await page.goto(url);
await waitFor('the first frame', (n) => n.children && n.children.length > 0, 20);
figures.firstFrameSeconds = (Date.now() - start) / 1000;
await waitFor('the agreement', text('Yes'), 20);
figures.agreementSeconds = (Date.now() - start) / 1000;
figures.downloadBytes = downloaded;
await sleep(1500);
await page.screenshot({ path: path.join(out, 'agreement.png') });
await measure('agreement', 3);
// scrolled as a reader does, until "Yes" at the end of the text is in reach
const yesInReach = (n) => n.text === 'Yes' && n.bounds[1] + n.bounds[3] < 540;
for (let i = 0; i < 30 && !(await find(yesInReach)).length; ++i) await drag(480, 460, 480, 110);
await tap(await settled('"Yes" in reach', first(yesInReach), 5));
await tap(await waitFor('the automatic tuning', text('Ok'), 10));
await sleep(1000);
check();

step('agreement accepted');
// 2. A reload starts where the guardian left: past the agreement.
await page.reload();
await waitFor('the intro after a reload', named('backButton'), 30);
if ((await find(text('Yes'))).length) fail('the agreement came back after a reload');
const kept = await store();
if (kept.showEULA !== false) fail('the accepted agreement was not kept: showEULA ' + kept.showEULA);
const visits = kept.balloonPopCount;

step('reloaded');
// 3. The main menu, Balloon Pop, a whole wave popped by five fingers at once.
await sleep(2000);
await tap(await waitFor('the intro\'s home button', named('backButton'), 10));
await waitFor('the main menu', typed('MainMenu'), 10);
await sleep(2500);
await measure('MainMenu', 5);
await tap(await waitFor('Balloon Pop\'s button', named('scenes::PlimsyBalloons'), 10));
await waitFor('Balloon Pop', typed('scenes::PlimsyBalloons'), 10);
// the first visit's introduction is closed as a guardian would, once it has come to rest
await waitFor('the introduction or the balloons', (n) => n.type === 'scenes::components::PopUpTV' || n.type === 'sprites::Balloon', 10);
if ((await find(typed('scenes::components::PopUpTV'))).length) {
  await tap(await settled('the introduction\'s close button', async () => {
    const popUp = (await find(typed('scenes::components::PopUpTV')))[0];
    return popUp && [...nodes(popUp)].find((n) => n.visible && n.type === 'sprites::VDButton' && n.bounds[3] > 0);
  }, 10));
}
await waitFor('the balloons', typed('sprites::Balloon'), 20);
await sleep(1500);
await measure('scenes::PlimsyBalloons', 5);
step('Balloon Pop');
// five fingers landing together on five balloons, again and again until the wave is gone
let touches = 0;
const cheered = (n) => n.text && n.text.startsWith('Congratulations');
const popUntil = Date.now() + 60000;
for (; Date.now() < popUntil; ++touches) {
  const scene = (await find(typed('scenes::PlimsyBalloons')))[0];
  if (!scene || (await find(cheered)).length) break;
  const spots = balloonSpots(scene, 5);
  if (!spots.length && ![...nodes(scene)].some((n) => n.type === 'sprites::Balloon' && n.touchable && showing(n))) break;
  if (spots.length) await touch(spots); else await sleep(200);
}
figures.fiveFingerTouches = touches;
step(`popped with ${touches} touches`);
await waitFor('the cheer', cheered, 15);
check();

// 4. Leave to the main menu: the menu's handle pulled out, then home.
await sleep(3000);
// Each button is touched once it has come to rest and can be used.
const usable = (name) => (n) => n.name === name && n.enabled !== false && n.bounds[0] >= 0 && n.bounds[0] < 960;
const atRest = (what, pred) => settled(what, first(pred), 5).catch(() => null);
let leaveTries = 0;
for (; leaveTries < 3 && !(await find(typed('MainMenu'))).length; ++leaveTries) {
  await drag(8, 264, 700, 264, 12);
  const power = await atRest('the menu\'s power button', usable('powerButton'));
  // the menu lights up before its buttons answer
  if (power) { await tap(power); await sleep(2500); }
  const home = await atRest('the home button', usable('backButton'));
  if (home) { await tap(home); await waitFor('the main menu', typed('MainMenu'), 5).catch(() => null); }
}
await waitFor('the main menu after Balloon Pop', typed('MainMenu'), 10);

step(`back on the main menu (${leaveTries} pulls of the handle)`);
// 5. A painting, then reload again: the visit is counted and the painting is back.
await paintStrokes();
step('painted');
await page.reload();
await waitFor('the intro after the second reload', named('backButton'), 30);
const after = await store();
if (after.showEULA !== false) fail('the agreement was forgotten');
if (!(after.balloonPopCount > (visits || 0))) fail(`the visit to Balloon Pop was not kept: ${visits} -> ${after.balloonPopCount}`);
await paintingBack();
check();
step('reloaded again');
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
console.log(JSON.stringify(figures));
await context.close();
