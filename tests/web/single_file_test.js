// The page in one file, as a player opens a download or a mail's attachment: copied alone into
// an empty folder and opened from the disk in headless Chromium, it plays from the banner to a
// won game and the end, names no file outside itself, throws nothing at the player for what a page from a
// file is refused, shows the release notes it carries, and is small enough to mail.
//   node single_file_test.js path/to/flonk-<version>.html
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {Page, kColour} = require('./page_driver.js');
const {catchTheCircle, frameWhere, gridComplete, kBlinkingRow, settled, step} =
    require('./steps.js');

const kMaxGzipped = 120 * 1024;

const file = process.argv[2];
if (!file) throw new Error('usage: node single_file_test.js path/to/flonk-<version>.html');

// What the page throws or leaves rejected, kept where the test can read it.
const kRecordErrors = `window.thrown = [];
  window.addEventListener('error', (e) => thrown.push(String(e.message)));
  window.addEventListener('unhandledrejection', (e) => thrown.push(String(e.reason)));`;

(async () => {
  await step('small enough to mail', async () => {
    const size = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    assert(size < kMaxGzipped, `${size} bytes gzipped`);
  });
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-download-'));
  const alone = path.join(folder, path.basename(file));
  fs.copyFileSync(file, alone);
  const page = await Page.open(alone, {before: kRecordErrors});
  try {
    let banner;
    await step('the banner', async () => {
      banner = await frameWhere(page, 'the banner', (f) => f.count(kColour.red) > 200);
    });
    let title;
    await step('Esc skips to the title, a key starts the letters', async () => {
      await page.press('Escape');
      title = await settled(page, 'the title');
      assert(title.differences(banner) > 500, 'the title looks like the banner');
      await page.press('a');
      await frameWhere(page, 'moving letters', (f) => f.differences(title) > 100);
    });
    let menu;
    await step('Esc leads to the menu; "1", "9" and Enter start a game', async () => {
      await page.press('Escape');
      menu = await settled(page, 'the menu');
      await page.press('1');
      await frameWhere(page, 'the prompt', (f) => f.differences(menu, kBlinkingRow) > 100);
      await page.press('9');
      await page.press('Enter');
      await frameWhere(page, 'the whole grid', gridComplete);
    });
    await step('the marker catches the circle; Esc and "3" end the program', async () => {
      const victory = await catchTheCircle(page, (key) => page.press(key));
      await page.press('Escape');
      await frameWhere(page, 'the menu again', (f) => f.differences(victory) > 100);
      await page.press('3');
      await page.until('Module.flonk.ended === 0', 5000);
    });
    await step('the release notes are one click away', async () => {
      await page.click('#ended a');
      await page.until(`(() => {
        const notes = document.querySelector(':target');
        return notes && notes.getClientRects().length > 0 &&
               notes.textContent.includes('release notes');
      })()`, 5000);
    });
    await step('nothing named outside the file, nothing thrown', async () => {
      // Chromium's resource timing leaves out what a page loads from files, so the addresses.
      const outside = await page.evaluate(`[...document.querySelectorAll('[src], [href]')]
          .map((e) => e.getAttribute('src') || e.getAttribute('href'))
          .filter((address) => !/^(data:|#)/.test(address))`);
      assert.deepStrictEqual(outside, []);
      assert.deepStrictEqual(await page.evaluate('thrown'), []);
    });
  } catch (error) {
    console.log('FAILED');
    console.error(error.message);
    await page.screenshot('single_file_test_failure.png').catch(() => {});
    process.exitCode = 1;
  } finally {
    await page.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
})();
