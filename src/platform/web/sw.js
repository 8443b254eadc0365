// Keeps the site's files after one visit, so that the game plays again with
// the network gone. The build writes its version below: a new build is a new
// service worker, which fetches the new files and drops the old ones.
'use strict';
var cacheName = 'zqv-@ZQV_SITE_VERSION@';
var files = ['./', 'index.html', 'zqv.js', 'zqv.wasm', 'zqv.data', 'manifest.webmanifest', 'icon-64.png',
  'icon-128.png', 'icon-256.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // Past the browser's own cache, which could hold an older build's.
    return cache.addAll(files.map(function (file) { return new Request(file, { cache: 'reload' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('zqv-') === 0 && name !== cacheName; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(event.request);
    });
  }));
});
