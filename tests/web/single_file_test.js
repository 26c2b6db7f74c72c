// The page in one file, as a player opens a download or a mail's attachment: copied alone into
// an empty folder and opened from the disk, it is small enough to mail, takes the whole walk
// from the banner to a won game and the end, names no file outside itself, leaves nothing
// rejected for what a page from a file is refused, and shows the release notes it carries.
//   node single_file_test.js path/to/flonk-<version>.html [--engine ENGINE]
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {onPage, step, testArguments} = require('./steps.js');
const {keyboard, walk} = require('./walk.js');

const kMaxGzipped = 120 * 1024;

// What the page leaves rejected (the service worker, the wake lock), kept where the test can
// read it; what it throws the walk sees by itself.
const kRecordRejections = `window.rejected = [];
  window.addEventListener('unhandledrejection', (e) => rejected.push(String(e.reason)));`;

const args = testArguments();
const file = args.folder;
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-download-'));

(async () => {
  await step('small enough to mail', async () => {
    const size = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    assert(size < kMaxGzipped, `${size} bytes gzipped`);
  });
  const alone = path.join(folder, path.basename(file));
  fs.copyFileSync(file, alone);
  await onPage({...args, folder: alone}, {before: kRecordRejections}, async (page) => {
    await walk(page, keyboard);
    await step('the release notes are one click away', async () => {
      await page.click('#ended a');
      await page.until(`(() => {
        const notes = document.querySelector(':target');
        return notes && notes.getClientRects().length > 0 &&
               notes.textContent.includes('release notes');
      })()`);
    });
    await step('nothing named outside the file, nothing left rejected', async () => {
      // Chromium's resource timing leaves out what a page loads from files, so the addresses.
      const outside = await page.evaluate(`[...document.querySelectorAll('[src], [href]')]
          .map((e) => e.getAttribute('src') || e.getAttribute('href'))
          .filter((address) => !/^(data:|#)/.test(address))`);
      assert.deepStrictEqual(outside, []);
      assert.deepStrictEqual(await page.evaluate('rejected'), []);
    });
  });
  fs.rmSync(folder, {recursive: true, force: true});
})();
