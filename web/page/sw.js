// The page's offline copy: the build is cached when the page is first opened, and served from the cache
// from then on, so the game starts without a network and can live on a phone's home screen. A new build
// (another BUILD_VERSION) replaces the whole copy.
const CACHE = 'scullery-BUILD_VERSION';
const FILES = ['./', 'index.html', 'page.js', 'scullery.js', 'scullery.wasm', 'scullery.data',
               'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('scullery-') && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the game's options (?seed=...): any of them is the same page.
  const navigation = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(navigation ? 'index.html' : request, { ignoreSearch: navigation })
          .then((hit) => hit || fetch(request))));
});
