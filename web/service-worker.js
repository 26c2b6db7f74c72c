// The page's files kept on the device at the first visit, so that the game starts and plays
// with no network afterwards. The build puts in the list of files and a version made from
// their contents: a new build's worker fills a cache of its own, and each worker answers
// only from its own cache, so a page never gets old and new files mixed.
'use strict';
const kVersion = '@FLONK_WEB_VERSION@';
const kFiles = [@FLONK_WEB_FILES@];
const kCache = 'flonk-' + kVersion;

self.addEventListener('install', (event) => {
  // Asked of the server again, as the browser's own cache may still hold files of the build
  // before; a server that knows its files answers that they are unchanged, and the files the page
  // has just loaded are not sent a second time.
  event.waitUntil(caches.open(kCache).then(
      (cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('flonk-') &&
                                                          name !== kCache)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin) return;
  // The folder itself is its index.html.
  const request = url.pathname.endsWith('/') ? new Request(url.pathname + 'index.html')
                                             : event.request;
  event.respondWith(caches.open(kCache).then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((cached) => cached || fetch(event.request)));
});
