// One walk of the page as a player takes it, from the banner through the title, the letters, the
// menu and the prompt to a game won, back to the menu and out of the program, each step checked
// on the canvas. It presses keys through an input: the keyboard, or the page's own keys tapped on
// a touch screen. A test adds steps of its own after any of the walk's, or walks only the start.
'use strict';
const assert = require('assert');
const {kColour} = require('./page_driver.js');
const {catchTheCircle, frameWhere, gridComplete, kBlinkingRow, settled, step} =
    require('./steps.js');

// The keys on the screen by the keyboard's key they press; a tap on the picture is a Shift.
const kOnScreen = {Escape: 'Esc', Enter: 'Enter', Backspace: 'Backspace', ArrowUp: 'Up',
                   ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right'};

// An input says how it presses a key, presses it, and floods the game with it: as many presses
// as it can send at once, more than the game takes in the meantime.
const keyboard = {
  name: (key) => (key.length === 1 ? `"${key}"` : key),
  press: (page, key) => page.press(key),
  flood: async (page, key, times) => {
    for (let i = 0; i < times; i++) await page.press(key);
  },
};

// Where a tap presses the key: on the on-screen key of its name, or for a Shift the picture.
const onScreen = (page, key) => (key === 'Shift' ? page.box('#screen') : kOnScreen[key] || key);
const taps = {
  name: (key) => (key === 'Shift' ? 'a tap on the picture' : `"${kOnScreen[key] || key}"`),
  press: async (page, key) => page.tap(await onScreen(page, key)),
  // Taps held for a while each would come no faster than the game takes keys.
  flood: async (page, key, times) => page.tap(await onScreen(page, key), 0, times),
};

const kFlood = 40;

// The steps of the walk: `id`, by which a test adds its own steps after it or ends the walk
// there, what the step says it shows, and the step, which keeps the frames it shows in `seen`.
const kWalk = [
  {
    id: 'banner', says: () => 'the banner',
    run: async (page, input, seen) => {
      seen.banner = await frameWhere(page, 'the banner', (f) => f.count(kColour.red) > 200);
    },
  },
  {
    id: 'title', says: (input) => `${input.name('Escape')} skips to the title`,
    run: async (page, input, seen) => {
      await input.press(page, 'Escape');
      seen.title = await settled(page, 'the title');
      assert(seen.title.differences(seen.banner) > 500, 'the title looks like the banner');
    },
  },
  {
    id: 'letters', says: (input) => `${input.name('Shift')} starts the letters`,
    run: async (page, input, seen) => {
      await input.press(page, 'Shift');
      await frameWhere(page, 'moving letters', (f) => f.differences(seen.title) > 100);
    },
  },
  {
    id: 'menu', says: (input) => `${input.name('Escape')} leads to the menu`,
    run: async (page, input, seen) => {
      await input.press(page, 'Escape');
      seen.menu = await settled(page, 'the menu');
    },
  },
  {
    id: 'prompt', says: (input) => `${input.name('1')} asks for the slowness`,
    run: async (page, input, seen) => {
      await input.press(page, '1');
      seen.prompt = await frameWhere(page, 'the prompt',
                                     (f) => f.differences(seen.menu, kBlinkingRow) > 100);
    },
  },
  {
    id: 'game', says: (input) => `${input.name('9')} and ${input.name('Enter')} start a game`,
    run: async (page, input, seen) => {
      await input.press(page, '9');
      await frameWhere(page, 'the 9 typed', (f) => f.differences(seen.prompt) > 0);
      await input.press(page, 'Enter');
      await frameWhere(page, 'the whole grid', gridComplete);
    },
  },
  {
    id: 'marker', says: () => 'an arrow moves the marker one cell',
    run: async (page, input) => {
      const start = await frameWhere(page, 'both pieces',
                                     (f) => f.centre(kColour.yellow) && f.centre(kColour.red));
      const from = start.centre(kColour.yellow);
      const dx = from.x < 160 ? 11 : -11;
      await input.press(page, dx > 0 ? 'ArrowRight' : 'ArrowLeft');
      await frameWhere(page, 'the marker one cell on', (f) => {
        const now = f.centre(kColour.yellow);
        return now && Math.abs(now.x - from.x - dx) < 1 && now.y === from.y;
      });
    },
  },
  {
    id: 'flood', says: (input) => `${input.name('5')} ${kFlood} times at once beeps, no crash`,
    run: async (page, input) => {
      await input.flood(page, '5', kFlood);
      await page.until('Module.flonk.beeps > 0');
      assert.strictEqual(await page.evaluate('Module.flonk.ended'), null);
    },
  },
  {
    id: 'victory', says: () => 'the marker catches the circle',
    run: async (page, input, seen) => {
      seen.victory = await catchTheCircle(page, (key) => input.press(page, key));
    },
  },
  {
    id: 'menu again', says: (input) => `${input.name('Escape')} leads back to the same menu`,
    run: async (page, input, seen) => {
      await input.press(page, 'Escape');
      await frameWhere(page, 'the menu again', (f) => f.differences(seen.victory) > 100);
      const again = await settled(page, 'the menu');
      assert.strictEqual(again.differences(seen.menu, kBlinkingRow), 0,
                         'the menu looks different the second time');
    },
  },
  {
    id: 'end', says: (input) => `${input.name('3')} ends the program`,
    run: async (page, input) => {
      await input.press(page, '3');
      await page.until('Module.flonk.ended === 0');
      assert(await page.evaluate('!document.getElementById("ended").hidden'),
             'the page does not say that the game has ended');
    },
  },
];

// Walks the page with the input, and after a step of the walk the steps `also[id]` of the test's
// own, each [what it says, the step given `seen`]; with `until`, only as far as that step. Every
// step ends with no uncaught exception in the page. Gives the frames seen.
async function walk(page, input, {also = {}, until = null} = {}) {
  const ids = kWalk.map(({id}) => id);
  for (const id of [...Object.keys(also), ...(until ? [until] : [])]) {
    if (!ids.includes(id)) throw new Error(`the walk has no step ${id}`);
  }
  const seen = {};
  for (const {id, says, run} of kWalk) {
    await step(says(input), () => run(page, input, seen));
    for (const [what, extra] of also[id] || []) await step(what, () => extra(seen));
    assert.deepStrictEqual(await page.errors(), [], 'the page threw');
    if (id === until) break;
  }
  return seen;
}

module.exports = {keyboard, taps, walk};
