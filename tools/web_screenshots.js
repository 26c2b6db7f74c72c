// The README's pictures of the page on a phone, in portrait and in landscape: headless Chromium
// emulating a phone, played by touch into a game.
//   node tools/web_screenshots.js build-web docs
'use strict';
const path = require('path');
const {ChromiumPage, sleep} = require('../tests/web/page_driver.js');
const {frameWhere, gridComplete, settled} = require('../tests/web/steps.js');

// A third of the phone's three device pixels to a CSS pixel: the size of the page in the
// README is the size of the phone's screen.
const kScale = 1 / 3;

(async () => {
  const [folder, out] = process.argv.slice(2);
  if (!out) throw new Error('usage: node tools/web_screenshots.js build-web docs');
  const page = await ChromiumPage.open(folder, {width: 390, height: 844, phone: true});
  try {
    await sleep(1000);
    await page.tap('Esc');
    await settled(page, 'the title');
    await page.tap(await page.box('#screen'));
    await sleep(1500);
    await page.tap('Esc');
    await settled(page, 'the menu');
    for (const key of ['1', '9', 'Enter']) {
      await page.tap(key);
      await sleep(300);
    }
    await frameWhere(page, 'the grid', gridComplete);
    for (const key of ['Right', 'Right', 'Down', 'Right', 'Down']) {
      await page.tap(key);
      await sleep(150);
    }
    // Both pieces on the picture, not one of them in the dark half of its blink: the frames
    // just before and after the screenshot show both.
    const pieces = (f) => f.count(0xFFFF55) > 0 && f.count(0xAA0000) > 0;
    const shoot = async (name) => {
      for (let attempt = 0; attempt < 20; attempt++) {
        await frameWhere(page, 'both pieces', pieces);
        await page.screenshot(path.join(out, name), kScale);
        if (pieces(await page.frame())) return;
      }
      throw new Error('the pieces blinked through every screenshot');
    };
    await shoot('phone-portrait.png');
    await page.resize(844, 390);
    await sleep(300);
    await shoot('phone-landscape.png');
  } finally {
    await page.close();
  }
})();
