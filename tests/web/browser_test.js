// The page on a desktop, played with the keyboard from the banner to a won game and the end of
// the program, with what a desktop has of its own: no keys on the screen, fullscreen on the
// button and on Alt+Enter, the beep turned off on its button and kept off across a reload, and
// the page that starts the game again once it has ended.
//   node browser_test.js path/to/build-web [--engine ENGINE]
'use strict';
const assert = require('assert');
const {frameWhere, onPage, settled, step, testArguments} = require('./steps.js');
const {keyboard, walk} = require('./walk.js');

onPage(testArguments(), {}, async (page) => {
  await walk(page, keyboard, {also: {
    banner: [['no key on the screen for a keyboard and a mouse', async () => {
      assert.strictEqual(await page.evaluate(`[...document.querySelectorAll('button[data-key]')]
          .filter((button) => button.getClientRects().length > 0).length`), 0);
    }]],
    title: [['fullscreen on the button and on Alt+Enter, which the game never sees',
             async ({title}) => {
      await page.click('#fullscreen');
      await page.until('document.fullscreenElement !== null');
      for (const on of [false, true, false]) {
        await page.press('Enter', 'Alt');
        await page.until(`(document.fullscreenElement !== null) === ${on}`);
      }
      // Any other key, Alt alone too, would have started the letters.
      const still = await settled(page, 'the title in the window again');
      assert.strictEqual(still.differences(title), 0, 'the title did not wait for a key');
    }]],
    flood: [['the volume button turns the beep off: a full queue then sounds nothing', async () => {
      for (const shown of ['Ton 4/5', 'Ton 3/5', 'Ton 2/5', 'Ton 1/5', 'Ton aus']) {
        await page.click('#volume');
        await page.until(`document.getElementById('volume').textContent === '${shown}'`);
      }
      await page.until("Module.flonk.audio === null || Module.flonk.audio.state === 'suspended'");
      // Tones of the beeps before may still be under way, and end only while the context runs.
      const [beeps, tones] = await page.evaluate('[Module.flonk.beeps, Module.flonk.tones]');
      await keyboard.flood(page, '5', 40);
      await page.until(`Module.flonk.beeps > ${beeps}`);
      assert(await page.evaluate(`Module.flonk.tones <= ${tones}`), 'a tone was started');
      assert(await page.evaluate(
          "Module.flonk.audio === null || Module.flonk.audio.state === 'suspended'"),
             'the audio context was resumed');
    }]],
    menu: [['the picture painted in changed rectangles as when painted whole', async () => {
      // Rows of device pixels that differ, with how many in each: a pixel next to a changed
      // rectangle that blends with it and was left as it was shows here.
      const differing = await page.evaluate(`(() => {
        const context = Module.flonk.context, {width, height} = context.canvas;
        const painted = context.getImageData(0, 0, width, height).data;
        Module.flonk.draw([[0, 0, 320, 200]]);
        const whole = context.getImageData(0, 0, width, height).data;
        const rows = {};
        for (let i = 0; i < painted.length; i++) {
          if (painted[i] !== whole[i]) {
            const y = Math.floor(i / 4 / width);
            rows[y] = (rows[y] || 0) + 1;
          }
        }
        return rows;
      })()`);
      assert.deepStrictEqual(differing, {});
    }]],
  }});
  await step('the page starts the game again', async () => {
    await page.click('#again');
    await page.until('Module.flonk !== undefined && Module.flonk.paints > 0 && ' +
                     'Module.flonk.ended === null', 60000);
  });
  await step('after the reload the beep is still off, and the button turns it on again',
             async () => {
    assert.deepStrictEqual(await page.evaluate(
        "[Module.flonk.volume, document.getElementById('volume').textContent]"), [0, 'Ton aus']);
    await page.click('#volume');
    await page.until("document.getElementById('volume').textContent === 'Ton 5/5'");
  });
  const {prompt} = await walk(page, keyboard, {until: 'prompt'});
  await step('Ctrl+C at the prompt ends the program after an error', async () => {
    const row = prompt.lastTextRow();
    await page.press('c', 'Control');
    // "*Unterbrochen*" after the prompt, running on into the next row, and "Beliebige Taste
    // zum Fortsetzen drücken" below that.
    await frameWhere(page, 'the interruption', (f) => {
      const [after, wrapped, below] = [0, 1, 2].map((i) => f.litColumns(row + i));
      return after && after.right >= 39 * 8 && wrapped && wrapped.right < 3 * 8 && below &&
             below.right - below.left >= 37 * 8 && f.lastTextRow() === row + 2;
    });
    // Keys during the pause before the wait are dropped: the key goes once the program sleeps
    // longer than the pause (500 ms), which only its wait for a key does (a second at a time).
    await page.until('Module.flonk.wake !== null && Module.flonk.wakeAt - performance.now() > 600');
    assert.strictEqual(await page.evaluate('Module.flonk.ended'), null);
    await page.press('x');
    await page.until('Module.flonk.ended === 1');
    assert(await page.evaluate('!document.getElementById("ended").hidden'),
           'the page does not say that the game has ended');
  });
});
