// What the browser scripts share: Debian's Chromium as they start it, and the page's stage read
// the way the native scripts read a tree dump.
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The software rasterisers WebGL can draw with here (no GPU): Chromium's own SwiftShader (ANGLE
// on its Vulkan), and Mesa's llvmpipe, the native build's, through ANGLE on the system's OpenGL
// ES (EGL without a display).
export const rasterisers = {
  swiftshader: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'],
  llvmpipe: ['--use-gl=angle', '--use-angle=gl-egl'],
};

// Chromium's switches for a headless run with WebGL on the CPU and nothing of its own on the
// network; `extra` adds a script's own.
export function chromiumArgs(extra = [], rasteriser = 'swiftshader') {
  if (!rasterisers[rasteriser]) throw new Error(`no rasteriser ${rasteriser}: ${Object.keys(rasterisers).join(', ')}`);
  const args = ['--headless=new', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions',
    '--no-default-browser-check', ...rasterisers[rasteriser], '--ignore-gpu-blocklist', ...extra];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// The stage's tree as the page's dump-tree export gives it. `check` runs at every poll of
// waitFor (a script's own failure checks), `fail` reports a wait that ran out.
export function stageOf(page, { check = () => {}, fail = (m) => { throw new Error(m); }, interval = 120 } = {}) {
  async function tree() {
    return page.evaluate(() => (window.Module && Module.calledRun && Module._plimsy_dump_tree)
      ? JSON.parse(UTF8ToString(Module._plimsy_dump_tree())) : null);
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
      await sleep(interval);
    }
  }
  return { tree, nodes, find, waitFor };
}

// Node tests for find and waitFor.
export const text = (t) => (n) => n.text === t;
export const named = (t) => (n) => n.name === t;
export const typed = (t) => (n) => n.type === t;

// One finger drawn from page point a to b in `steps` moves, through the DevTools protocol.
export async function touchDrag(cdp, a, b, steps) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...a, id: 1 }] });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove',
      touchPoints: [{ x: a.x + (b.x - a.x) * i / steps, y: a.y + (b.y - a.y) * i / steps, id: 1 }] });
    await sleep(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await sleep(200);
}
