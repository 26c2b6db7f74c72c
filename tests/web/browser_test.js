// The page in headless Chromium, played with real key presses from the banner to a won game
// and the end of the program; each step checks what the canvas shows.
//   node browser_test.js path/to/build-web [chromium|firefox|webkit]
'use strict';
const assert = require('assert');
const {kColour, sleep} = require('./page_driver.js');
const {openPage} = require('./engines.js');
const {catchTheCircle, frameWhere, gridComplete, kBlinkingRow, settled, step} =
    require('./steps.js');

const folder = process.argv[2];
if (!folder) throw new Error('usage: node browser_test.js path/to/build-web [engine]');
const engine = process.argv[3] || 'chromium';

(async () => {
  const page = await openPage(engine, folder);
  let banner;
  try {
    await step('the banner', async () => {
      banner = await frameWhere(page, 'the banner', (f) => f.count(kColour.red) > 200);
    });
    await step('no key on the screen for a keyboard and a mouse', async () => {
      assert.strictEqual(await page.evaluate(`[...document.querySelectorAll('button[data-key]')]
          .filter((button) => button.getClientRects().length > 0).length`), 0);
    });
    let title;
    await step('Esc skips to the title', async () => {
      await page.press('Escape');
      title = await settled(page, 'the title');
      assert(title.differences(banner) > 500, 'the title looks like the banner');
    });
    await step('fullscreen on the button and on Alt+Enter, which the game never sees', async () => {
      await page.click('#fullscreen');
      await page.until('document.fullscreenElement !== null', 5000);
      for (const on of [false, true, false]) {
        await page.press('Enter', 'Alt');
        await page.until(`(document.fullscreenElement !== null) === ${on}`, 5000);
      }
      // Any other key, Alt alone too, would have started the letters.
      const still = await settled(page, 'the title in the window again');
      assert.strictEqual(still.differences(title), 0, 'the title did not wait for a key');
    });
    await step('a key starts the letters', async () => {
      await page.press('a');
      await frameWhere(page, 'moving letters', (f) => f.differences(title) > 100);
    });
    let menu;
    await step('Esc leads to the menu', async () => {
      await page.press('Escape');
      menu = await settled(page, 'the menu');
    });
    await step('"1", "9" and Enter start a game on the grid', async () => {
      await page.press('1');
      const prompt = await frameWhere(page, 'the prompt',
                                      (f) => f.differences(menu, kBlinkingRow) > 100);
      await page.press('9');
      await frameWhere(page, 'the 9 typed', (f) => f.differences(prompt) > 0);
      await page.press('Enter');
      await frameWhere(page, 'the whole grid', gridComplete);
    });
    let marker;
    await step('an arrow moves the marker', async () => {
      const start = await frameWhere(page, 'both pieces',
                                     (f) => f.centre(kColour.yellow) && f.centre(kColour.red));
      marker = start.centre(kColour.yellow);
      await page.press('ArrowRight');
      await frameWhere(page, 'the marker one cell on', (f) => {
        const now = f.centre(kColour.yellow);
        return now && Math.abs(now.x - marker.x - 11) < 1 && now.y === marker.y;
      });
    });
    await step('a key flood beeps instead of crashing', async () => {
      for (let i = 0; i < 40; i++) await page.press('x');
      await page.until('Module.flonk.beeps > 0', 5000);
      assert.strictEqual(await page.evaluate('Module.flonk.ended'), null);
    });
    let victory;
    await step('the marker catches the circle', async () => {
      victory = await catchTheCircle(page, (key) => page.press(key));
    });
    await step('Esc on the victory leads back to the menu, "3" ends the program', async () => {
      await page.press('Escape');
      await frameWhere(page, 'the menu again', (f) => f.differences(victory) > 100);
      const again = await settled(page, 'the menu');
      assert.strictEqual(again.differences(menu, kBlinkingRow), 0,
                         'the menu looks different the second time');
      await page.press('3');
      await page.until('Module.flonk.ended === 0', 5000);
      assert(await page.evaluate('!document.getElementById("ended").hidden'),
             'the page does not say that the game has ended');
    });
    await step('the page starts the game again; Ctrl+C at the prompt ends it after an error',
               async () => {
      await page.click('#again');
      await page.until('Module.flonk !== undefined && Module.flonk.paints > 0 && ' +
                       'Module.flonk.ended === null', 20000);
      await frameWhere(page, 'the banner again', (f) => f.count(kColour.red) > 200);
      await page.press('Escape');
      const titleAgain = await settled(page, 'the title again');
      await page.press('a');
      await frameWhere(page, 'moving letters', (f) => f.differences(titleAgain) > 100);
      await page.press('Escape');
      await frameWhere(page, 'the menu', (f) => f.differences(menu, kBlinkingRow) === 0);
      await page.press('1');
      const prompt = await frameWhere(page, 'the prompt',
                                      (f) => f.differences(menu, kBlinkingRow) > 100);
      const row = prompt.lastTextRow();
      await page.press('c', 'Control');
      // "*Unterbrochen*" after the prompt, running on into the next row, and "Beliebige Taste
      // zum Fortsetzen drücken" below that.
      await frameWhere(page, 'the interruption', (f) => {
        const [after, wrapped, below] = [0, 1, 2].map((i) => f.litColumns(row + i));
        return after && after.right >= 39 * 8 && wrapped && wrapped.right < 3 * 8 && below &&
               below.right - below.left >= 37 * 8 && f.lastTextRow() === row + 2;
      });
      await sleep(700);  // keys during the pause before the wait are dropped
      assert.strictEqual(await page.evaluate('Module.flonk.ended'), null);
      await page.press('x');
      await page.until('Module.flonk.ended === 1', 5000);
      assert(await page.evaluate('!document.getElementById("ended").hidden'),
             'the page does not say that the game has ended');
    });
  } catch (error) {
    console.log('FAILED');
    console.error(error.message);
    await page.screenshot('browser_test_failure.png').catch(() => {});
    process.exitCode = 1;
  } finally {
    await page.close();
  }
})();
