// The page around the program: where it draws, what it shows while loading and after it ends,
// full screen on the guardian's request, and the worker that keeps the files for offline starts.
var Module = {
  canvas: document.getElementById('canvas'),
  arguments: [],
  setStatus: function (text) {
    const status = document.getElementById('status');
    status.textContent = text ? 'Loading…' : '';
  },
  onAppEnded: function () {
    document.getElementById('ended').style.display = 'flex';
  },
  print: function (text) { console.log(text); },
  printErr: function (text) { console.log(text); },
};
document.getElementById('again').addEventListener('click', () => location.reload());
// Full screen, asked for by the guardian's button in the settings hub (nothing over the canvas
// for a child to tap). A page may ask only just after a touch, which that button's touch is; a
// browser that refuses all the same is asked again on the next touch.
Module.toggleFullScreen = function () {
  const page = document.documentElement;
  if (document.fullscreenElement || document.webkitFullscreenElement) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    return;
  }
  const ask = () => Promise.resolve(
    (page.requestFullscreen || page.webkitRequestFullscreen || (() => Promise.reject())).call(page));
  ask().catch(() => {
    const again = () => {
      window.removeEventListener('touchend', again, true);
      window.removeEventListener('mouseup', again, true);
      ask().catch(() => {});
    };
    window.addEventListener('touchend', again, true);
    window.addEventListener('mouseup', again, true);
  });
};
// A painting the guardian saves from the gallery: the file the program wrote, as a download
// under its own name (the page's files are in memory). 1 when offered.
Module.offerDownload = function (path) {
  try {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'image/png' }));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    return 1;
  } catch (e) {
    console.warn('the painting could not be offered: ' + e);
    return 0;
  }
};
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch(() => {});
}
