// The folder a build of the page leaves is the whole page: every file the service worker keeps
// for playing offline is there, and every file the page and its manifest ask for is one of them.
// A page published with one missing would neither install nor play offline.
//   node published_files_test.js path/to/build-web
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');
const test = require('node:test');

const folder = process.argv[2];
if (!folder) throw new Error('usage: node published_files_test.js path/to/build-web');
const read = (name) => fs.readFileSync(path.join(folder, name), 'utf8');

// The worker's list, as the build wrote it into the worker.
function keptFiles() {
  const list = read('service-worker.js').match(/const kFiles = \[([^\]]*)\]/);
  assert(list, 'service-worker.js has no list of files');
  return [...list[1].matchAll(/'([^']+)'/g)].map((m) => m[1]);
}

test('every file the service worker keeps is in the folder', () => {
  const kept = keptFiles();
  assert(kept.length > 0, 'the service worker keeps no file');
  for (const name of kept) assert(fs.existsSync(path.join(folder, name)), name + ' is missing');
});

test('every file the page and its manifest ask for is kept', () => {
  const kept = new Set(keptFiles());
  const page = read('index.html');
  const asked = [...page.matchAll(/(?:src|href)="([^":#]+)"/g)].map((m) => m[1]);
  const manifest = JSON.parse(read('manifest.webmanifest'));
  asked.push(...manifest.icons.map((icon) => icon.src));
  for (const name of asked) assert(kept.has(name), name + ' is asked for but not kept offline');
});
