// The page around the program: where it draws, what it shows while loading and after it ends,
// the full-screen button, and the worker that keeps the files for offline starts.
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
document.getElementById('fullscreen').addEventListener('click', () => {
  const page = document.documentElement;
  if (document.fullscreenElement) document.exitFullscreen();
  else if (page.requestFullscreen) page.requestFullscreen().catch(() => {});
});
if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('service-worker.js').catch(() => {});
}
