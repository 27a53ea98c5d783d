// A person's session with the page on a tablet, scripted so it can be repeated (not a stage of
// scripts/test: about two minutes):
//
//   node session.mjs URL OUT_DIR
//
// Debian's Chromium, headless, as a touch tablet (isMobile, hasTouch, 1024x600 at two device
// pixels a page pixel): the agreement scrolled with the wheel and accepted by touch, sound
// running after the first touch, each activity played by touch and left through its menu, the
// settings hub reached by holding its button, full screen from there, the painting saved from
// the gallery as a download, the page installable
// (no installability errors, the manifest's icons load), and a reload offline served by the
// worker. Pictures of each step go to OUT_DIR (look at them); every check is printed, and any
// failed one ends the run with status 1.
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { chromiumArgs, named, sleep, stageOf, text, touchDrag, typed } from './page-stage.mjs';

const [url, out] = process.argv.slice(2);
fs.mkdirSync(out, { recursive: true });
const W = 1024, H = 600;
const results = [];
const note = (ok, what) => { results.push({ ok, what }); console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); };

const args = chromiumArgs();
const profile = fs.mkdtempSync(path.join(out, 'profile-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium', headless: true, args, ignoreDefaultArgs: ['--headless'],
  viewport: { width: W, height: H }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, acceptDownloads: true,
});
const page = context.pages()[0] || await context.newPage();
const errors = [];
page.on('pageerror', (e) => errors.push(e.message));
page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
const cdp = await context.newCDPSession(page);

// --- what the page shows (the stage's tree), in page pixels ----------------------------------
let scale = 1, offX = 0, offY = 0;
const { tree, nodes, find, waitFor } = stageOf(page, { interval: 150 });
// the stage (960x540) shown whole in the page, centred
function fit() {
  scale = Math.min(W / 960, H / 540);
  offX = (W - 960 * scale) / 2;
  offY = (H - 540 * scale) / 2;
}
const toPage = (x, y) => ({ x: offX + x * scale, y: offY + y * scale });
const centre = (n) => toPage(n.bounds[0] + n.bounds[2] / 2, n.bounds[1] + n.bounds[3] / 2);
async function touch(points, holdMs = 60) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points.map((p, i) => ({ ...p, id: i + 1 })) });
  await sleep(holdMs);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(80);
}
const tap = (n, holdMs) => touch([centre(n)], holdMs);
const drag = (a, b, steps = 10) => touchDrag(cdp, a, b, steps);
const shot = (name) => page.screenshot({ path: path.join(out, name + '.png') });
async function step(what, body) {
  try {
    await body();
  } catch (e) {
    note(false, `${what}: ${e.message.split('\n')[0]}`);
    await shot('failed-' + what.replace(/\W+/g, '-')).catch(() => {});
  }
}

// the first visit's introduction of a screen, closed as a guardian would
async function closeIntroduction() {
  await sleep(2500);
  const popUp = await find(typed('scenes::components::PopUpTV'));
  if (!popUp.length) return;
  const close = [...nodes(popUp[0])].find((n) => n.visible && n.type === 'sprites::VDButton');
  if (close) await tap(close);
  await sleep(1500);
}
// out of an activity: the menu's handle pulled out, then its home (or power) button
async function leave() {
  for (let tries = 0; tries < 3 && !(await find(typed('MainMenu'))).length; ++tries) {
    await drag(toPage(8, 264), toPage(700, 264), 12);
    await sleep(2000);
    const power = await find(named('powerButton'));
    if (power.length) { await tap(power[0]); await sleep(2500); }
    const home = await find(named('backButton'));
    if (home.length) { await tap(home[0]); await sleep(3000); }
  }
  await waitFor('the main menu', typed('MainMenu'), 10);
}
// taps whatever `pred` finds, a few fingers at a time, for `seconds`
async function play(pred, seconds) {
  const end = Date.now() + seconds * 1000;
  let touches = 0;
  while (Date.now() < end) {
    const spots = (await find(pred)).map((n) => centre(n))
      .filter((p) => p.x > 0 && p.x < W && p.y > 0 && p.y < H).slice(0, 3);
    if (spots.length) { await touch(spots); ++touches; } else await sleep(200);
  }
  return touches;
}

fit();
await page.goto(url);
await step('the agreement, scrolled by the wheel and accepted by touch', async () => {
  await waitFor('the agreement', text('Yes'), 30);
  await sleep(1500);
  await shot('01-agreement');
  const before = (await waitFor('"Yes"', text('Yes'), 5)).bounds[1];
  await page.mouse.move(W / 2, H / 2);
  for (let i = 0; i < 12; ++i) { await page.mouse.wheel(0, 400); await sleep(60); }
  await sleep(800);
  const after = (await waitFor('"Yes"', text('Yes'), 5)).bounds[1];
  note(after < before - 100, `the wheel scrolls the agreement ("Yes" from y ${before.toFixed(0)} to ${after.toFixed(0)})`);
  for (let i = 0; i < 14 && (await find((n) => n.text === 'Yes' && n.bounds[1] + n.bounds[3] < 540)).length === 0; ++i)
    await drag(toPage(480, 460), toPage(480, 110));
  await tap(await waitFor('"Yes" in reach', (n) => n.text === 'Yes' && n.bounds[1] + n.bounds[3] < 540, 5));
  await tap(await waitFor('the automatic tuning', text('Ok'), 10));
  const audio = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none');
  note(audio === 'running', `sound after the first touches: the Web Audio context is ${audio}`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, devicePixelRatio]);
  note(true, `canvas ${canvas[0]}x${canvas[1]} pixels at devicePixelRatio ${canvas[2]}`);
  await sleep(2500);
  await shot('02-welcome');
  // the welcome of a first run is for the guardian to read; a new visit starts at the intro
  await page.reload();
  await tap(await waitFor('the intro\'s home button', named('backButton'), 30));
  await waitFor('the main menu', typed('MainMenu'), 10);
  await sleep(2500);
  await shot('02-main-menu-from-the-intro');
});

await step('Balloon Pop', async () => {
  await tap(await waitFor('Balloon Pop\'s button', named('scenes::PlimsyBalloons'), 10));
  await closeIntroduction();
  await waitFor('the balloons', typed('sprites::Balloon'), 20);
  const n = await play((b) => b.type === 'sprites::Balloon' && b.touchable, 8);
  await shot('03-balloon-pop');
  note(n > 0, `Balloon Pop played (${n} touches)`);
  await leave();
});

for (const [name, scene, piece] of [['Bubble Pop', 'scenes::PlimsyBubblePop', 'Bubble'],
  ['Bubble Pop Top', 'scenes::PlimsyBubblePopTop', 'Bubble'], ['Bubble Match', 'scenes::PlimsyBubbleMatch', 'Bubble']]) {
  await step(name, async () => {
    await tap(await waitFor('the bubbles\' button', named('scenes::PlimsyBubbleSelect'), 10));
    await sleep(2500);
    await tap(await waitFor(name + '\'s button', named(scene), 10));
    await closeIntroduction();
    await sleep(3000);
    const n = await play((b) => b.type && b.type.includes(piece) && b.touchable, 8);
    await shot('04-' + name.toLowerCase().replace(/ /g, '-'));
    note(n > 0, `${name} played (${n} touches)`);
    await leave();
  });
}

await step('Ten Finger Paint', async () => {
  await tap(await waitFor('Ten Finger Paint\'s button', named('scenes::TenFingerPaint'), 10));
  await closeIntroduction();
  // ten fingers at once, circling
  const at = (f, i) => toPage(480 + (100 + 14 * f) * Math.cos(i * 0.15 + f * 0.63) * 1.5, 270 + (100 + 14 * f) * Math.sin(i * 0.15 + f * 0.63));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: Array.from({ length: 10 }, (_, f) => ({ ...at(f, 0), id: f + 1 })) });
  for (let i = 1; i < 60; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: Array.from({ length: 10 }, (_, f) => ({ ...at(f, i), id: f + 1 })) });
    await sleep(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(800);
  await shot('05-ten-finger-paint');
  note(true, 'Ten Finger Paint painted with ten fingers (look at the picture)');
  await leave();
});

await step('the settings hub and full screen', async () => {
  const hold = await waitFor('the settings button', named('scenes::SettingsScene'), 10);
  await tap(hold, 3600);
  await waitFor('the settings hub', typed('scenes::SettingsScene'), 10);
  await closeIntroduction();
  await shot('06-settings-hub');
  await tap(await waitFor('the full screen button', named('fullScreenButton'), 10));
  await sleep(1000);
  const full = await page.evaluate(() => !!document.fullscreenElement);
  note(full, 'the hub\'s Full Screen button puts the page in full screen');
  await shot('07-full-screen');
  await tap(await waitFor('the full screen button', named('fullScreenButton'), 10));
  await sleep(1000);
  note(!(await page.evaluate(() => !!document.fullscreenElement)), 'touched again, it leaves full screen');
  const overCanvas = await page.evaluate(() => [...document.body.children]
    .filter((e) => e.id !== 'canvas' && getComputedStyle(e).display !== 'none' && e.tagName !== 'SCRIPT'
      && getComputedStyle(e).pointerEvents !== 'none').map((e) => e.id || e.tagName));
  note(overCanvas.length === 0, `nothing of the page over the canvas a child could touch${overCanvas.length ? ': ' + overCanvas : ''}`);
});

await step('the gallery saves a painting as a download', async () => {
  await tap(await waitFor('the gallery button', named('scenes::Gallery'), 10));
  await waitFor('the gallery', typed('scenes::Gallery'), 10);
  await sleep(1500);
  await tap(await waitFor('the painting of the paint step', named('galleryPainting'), 10));
  const save = await waitFor('the save button', named('exportButton'), 10);
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: 10000 }), tap(save)]);
  const saved = path.join(out, 'saved-painting.png');
  await file.saveAs(saved);
  const bytes = fs.readFileSync(saved);
  const message = (await waitFor('the message', named('exportMessage'), 5)).text;
  await shot('08-gallery-saved');
  note(bytes.readUInt32BE(12) === 0x49484452 && message === 'Saved as ' + file.suggestedFilename(),
    `the painting downloads as "${file.suggestedFilename()}" (${bytes.length} bytes), the gallery says "${message}"`);
});

await step('installable as an app', async () => {
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  note(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
  const manifest = await (await page.request.get(new URL('manifest.webmanifest', url).href)).json();
  for (const icon of manifest.icons) {
    const r = await page.request.get(new URL(icon.src, url).href);
    const body = await r.body();
    const w = body.readUInt32BE(16), h = body.readUInt32BE(20);
    note(r.ok() && r.headers()['content-type'] === 'image/png' && `${w}x${h}` === icon.sizes,
      `the manifest's icon ${icon.src} loads: ${r.status()} ${r.headers()['content-type']} ${w}x${h}`);
  }
});

await step('a reload offline', async () => {
  const worker = await page.evaluate(async () => !!(await navigator.serviceWorker.ready).active);
  note(worker, 'the offline worker is active');
  await context.setOffline(true);
  await page.reload();
  await waitFor('the intro, offline', named('backButton'), 40);
  await sleep(1500);
  await shot('09-offline');
  const fromWorker = await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerStart > 0
    || !!navigator.serviceWorker.controller);
  note(fromWorker, 'offline, the worker serves the page and the program starts');
  await context.setOffline(false);
});

note(errors.length === 0, `no page errors${errors.length ? ': ' + errors.slice(0, 3).join(' | ') : ''}`);
await context.close();
fs.rmSync(profile, { recursive: true, force: true });
const failed = results.filter((r) => !r.ok).length;
console.log(`${results.length - failed} of ${results.length} checks passed; pictures in ${out}`);
process.exit(failed ? 1 : 0);
