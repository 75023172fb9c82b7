'use strict';
// Keeps the whole game in the browser's cache, so that it starts without a network. The build writes the
// version (a digest of the files) and the file list below. A version is installed whole: every file fetched past
// the HTTP cache (which may hold files of another version) into a cache of its own. A page is only ever served
// the files of one version: this worker answers from its own cache alone, and a new version takes over only
// when the page running the game asks it to (it has all its files by then), deleting the old caches as it does.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'tiandao-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      return fetch(new Request(file, { cache: 'no-store' })).then(function (response) {
        if (!response.ok) throw new Error(file + ': ' + response.status);
        return cache.put(file, response);
      });
    }));
  }).catch(function (err) {
    // A version missing a file is not installed at all; the old one stays.
    return caches.delete(CACHE).then(function () { throw err; });
  }));
});

self.addEventListener('message', function (event) {
  if (event.data === 'take-over') self.skipWaiting();
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('tiandao-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true });
  }).then(function (hit) {
    return hit || fetch(event.request);
  }));
});
