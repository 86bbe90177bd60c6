// The page's service worker: keeps the page, its script, style, icons and
// the WebAssembly module in a cache named after the build, so the page
// reloads without a network. Every request goes to the network first, so a
// new build served is taken at once; the cache answers only when the
// network does not. A new build's worker drops the caches of older ones.
'use strict';

const version = '@VARDEX_WEB_VERSION@';
const cacheName = `vardex-${version}`;
const files = [
  './',
  'index.html',
  'app.js',
  'style.css',
  'vardex.js',
  'vardex.wasm',
  'manifest.webmanifest',
  'icon.svg',
  'icon-128.png',
  'icon-256.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      // Past any HTTP cache: the files of this build, not older copies.
      await cache.addAll(files.map((f) => new Request(f, { cache: 'reload' })));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      const names = await caches.keys();
      await Promise.all(names.filter((n) => n.startsWith('vardex-') && n !== cacheName).map((n) => caches.delete(n)));
      await self.clients.claim();
    })(),
  );
});

// The page is asked for with its query (?today=...): it is kept without.
function keyOf(request) {
  if (request.mode !== 'navigate') return request;
  const url = new URL(request.url);
  url.search = '';
  return url.href;
}

async function answer(event) {
  const { request } = event;
  const key = keyOf(request);
  const cache = await caches.open(cacheName);
  try {
    const response = await fetch(request);
    if (response.ok && response.type === 'basic') event.waitUntil(cache.put(key, response.clone()));
    return response;
  } catch (offline) {
    const kept = (await cache.match(key)) ?? (request.mode === 'navigate' ? await cache.match('./') : undefined);
    if (kept) return kept;
    throw offline;
  }
}

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(answer(event));
});
