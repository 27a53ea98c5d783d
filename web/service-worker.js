// Keeps the app's files so that it starts offline: each file is fetched (and the copy kept) while
// the server answers, and taken from the kept copies when it does not.
const VERSION = 'plimsy-baby-free-1';
const FILES = ['./', 'index.html', 'page.js', 'plimsy-baby-free.js', 'plimsy-baby-free.wasm',
               'plimsy-baby-free.data', 'manifest.webmanifest', 'icon-256.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== VERSION).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(VERSION).then((cache) => fetch(event.request).then((response) => {
    if (response.ok) cache.put(event.request, response.clone());
    return response;
  }).catch(() => cache.match(event.request, { ignoreSearch: true }).then((kept) => kept || Response.error()))));
});
