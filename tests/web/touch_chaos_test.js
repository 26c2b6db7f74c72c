// Random touches on an emulated phone for two minutes of play: taps, holds, slides from key to
// key, several fingers at once, taps on the picture and turns of the phone, drawn from a seed.
// Checked throughout: no error in the page's script, the program never stuck, the marker and
// the circle on the playfield's cells, and no more keys kept than the 15 the keyboard's queue
// holds. A seed makes the same touches again, not the same run: they come in real time, and the
// game seeds its own randomness from the clock.
//   node touch_chaos_test.js path/to/build-web [--engine ENGINE] [SEED]
//   FLONK_CHAOS_SECONDS sets the length (120)
'use strict';
const assert = require('assert');
const {Frame, kColour, sleep} = require('./page_driver.js');
const {gridComplete, kDrainTicks, onPage, step, testArguments} = require('./steps.js');

const args = testArguments('[SEED]');
const seed = Number(args.rest[0] || Date.now() % 100000);
const seconds = Number(process.env.FLONK_CHAOS_SECONDS || 120);

// A small generator of its own, so that a seed gives the same touches.
let state = seed;
function random() {
  state = (state * 1103515245 + 12345) % 2147483648;
  return state / 2147483648;
}
const pick = (list) => list[Math.floor(random() * list.length)];

// The arrows most, as a player presses them; the others often enough to reach every screen.
const kKeys = ['Up', 'Down', 'Left', 'Right', 'Up', 'Down', 'Left', 'Right', 'Esc', 'Esc',
               'Enter', 'Enter', 'Backspace', '0', '1', '1', '1', '2', '3', '5', '9', 'picture'];
const kSizes = [[390, 844], [844, 390]];

// Within a cell's interior on the playfield: all pixels of one colour, if any.
function inOneCell(frame, colour) {
  let cell = null;
  for (let i = 0; i < frame.pixels.length; i++) {
    if (frame.pixels[i] !== colour) continue;
    const x = i % 320, y = Math.floor(i / 320);
    const here = `${Math.floor(x / 11)},${Math.floor(y / 11)}`;
    if (x % 11 === 0 || y % 11 === 0 || (cell && cell !== here)) return false;
    cell = here;
  }
  return true;
}

// Waits for `ticks` more steps of a game; gives false when the game is over first.
async function gameGoesOn(page, ticks) {
  const until = (await page.evaluate('Module.flonk.ticks')) + ticks;
  const end = Date.now() + 30000;
  while (await page.evaluate(`Module.flonk.ticks < ${until}`)) {
    if (!gridComplete(await page.frame())) return false;
    if (Date.now() > end) throw new Error(`the game made no ${ticks} steps in 30 s`);
    await sleep(50);
  }
  return gridComplete(await page.frame());
}

// Where the marker is, in whichever of two frames one after the other shows it (it blinks).
async function markerOf(page) {
  for (const frame of await Frame.readTwo(page)) {
    const marker = frame.centre(kColour.yellow);
    if (marker) return marker;
  }
  return null;
}

console.log(`seed ${seed} (node touch_chaos_test.js FOLDER ${seed} makes the same touches)`);
onPage(args, {width: 390, height: 844, phone: true}, async (page) => {
  const places = {};
  const locate = async () => {
    for (const name of kKeys) places[name] = name === 'picture' ? await page.box('#screen')
                                                                : await page.key(name);
  };
  const at = (name) => ({x: places[name].x, y: places[name].y});
  let size = 0;
  const counts = {taps: 0, holds: 0, slides: 0, fingers: 0, turns: 0, games: 0, restarts: 0};
  await locate();
  const end = Date.now() + seconds * 1000;
  let lastLook = Date.now(), lastTurn = Date.now();
  while (Date.now() < end) {
    const what = Date.now() - lastTurn > 15000 ? 0.91 : random();
    if (what < 0.45) {
      counts.taps++;
      await page.tap(at(pick(kKeys)), 20 + random() * 150);
    } else if (what < 0.6) {
      counts.holds++;
      await page.tap(at(pick(kKeys)), 300 + random() * 1500);
    } else if (what < 0.75) {
      // A finger slides over other keys on its way, held on each for a while.
      counts.slides++;
      const path = [pick(kKeys), pick(kKeys), pick(kKeys)];
      await page.touch('touchStart', [{id: 0, ...at(path[0])}]);
      for (const name of path) {
        await page.touch('touchMove', [{id: 0, ...at(name)}]);
        await sleep(random() * 700);
      }
      await page.touch('touchEnd', []);
    } else if (what < 0.9) {
      // Two or three fingers, put down and lifted in any order.
      counts.fingers++;
      const fingers = [0, 1, 2].slice(0, 2 + Math.floor(random() * 2))
                          .map((id) => ({id, ...at(pick(kKeys))}));
      for (let n = 1; n <= fingers.length; n++) {
        await page.touch('touchStart', fingers.slice(0, n));
        await sleep(random() * 400);
      }
      while (fingers.length) {
        fingers.splice(Math.floor(random() * fingers.length), 1);
        await page.touch(fingers.length ? 'touchMove' : 'touchEnd', fingers);
        await sleep(random() * 300);
      }
    } else if (what < 0.92) {
      counts.turns++;
      lastTurn = Date.now();
      size = 1 - size;
      await page.resize(...kSizes[size]);
      await sleep(100);
      await locate();
    } else {
      await sleep(random() * 500);
    }
    assert.deepStrictEqual(await page.errors(), []);
    if (await page.evaluate('Module.flonk.ended !== null')) {
      counts.restarts++;
      await page.click('#again');
      await page.until('Module.flonk !== undefined && Module.flonk.paints > 0 && ' +
                       'Module.flonk.ended === null', 60000);
      await locate();
    }
    if (Date.now() - lastLook < 5000) continue;
    lastLook = Date.now();
    // Every few seconds: the program wakes for a tap on the picture, and in a game, once no
    // finger is on the screen and the keys the queue may still hold are gone, the marker stands
    // still.
    const before = await page.evaluate('Module.flonk.resumed');
    await page.tap(at('picture'), 30);
    await page.until(`Module.flonk.resumed !== ${before}`, 30000)
        .catch(() => assert.fail('the program did not wake for a tap'));
    if (!await gameGoesOn(page, kDrainTicks)) continue;
    const [frame] = await Frame.readTwo(page);
    counts.games++;
    assert(inOneCell(frame, kColour.yellow), 'the marker is not in one cell');
    assert(inOneCell(frame, kColour.red), 'the circle is not in one cell');
    const marker = await markerOf(page);
    if (!await gameGoesOn(page, 9)) continue;
    const later = await markerOf(page);
    assert(!marker || !later || (marker.x === later.x && marker.y === later.y),
           'the marker moved on with no finger on the screen');
  }
  await step(`${seconds} s of random touches (${JSON.stringify(counts)})`, async () => {
    assert.deepStrictEqual(await page.errors(), []);
  });
}, `seed ${seed}: `);
