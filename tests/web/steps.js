// How the tests of the page are called, what they wait for and how they report their steps.
'use strict';
const path = require('path');
const {Frame, kColour, sleep} = require('./page_driver.js');

// The engines the page runs in, each a class with the interface told in page_driver.js.
const kEngines = {
  chromium: () => require('./page_driver.js').ChromiumPage,
  firefox: () => require('./firefox_page.js').FirefoxPage,
  webkit: () => require('./webkit_page.js').WebKitPage,
};

function openPage(engine, folder, options = {}) {
  if (!kEngines[engine]) {
    throw new Error(`no engine ${engine}; there are ${Object.keys(kEngines).join(', ')}`);
  }
  return kEngines[engine]().open(folder, options);
}

// A test of the page is called as `node NAME_test.js FOLDER [--engine ENGINE] [more]`, the
// engine Chromium unless named; `more` names what else it takes, for its usage.
function testArguments(more = '') {
  const script = path.basename(process.argv[1], '.js');
  const words = process.argv.slice(2);
  const at = words.indexOf('--engine');
  const engine = at >= 0 ? words.splice(at, 2)[1] : 'chromium';
  const [folder, ...rest] = words;
  if (!folder || !engine) {
    throw new Error(`usage: node ${script}.js path/to/build-web [--engine ENGINE] ${more}`);
  }
  return {script, folder, engine, rest};
}

// Opens the page in the test's engine, says which engine it is and how it touches, and runs
// `test` with the page. A failure is told, `label` before it, with the page as it looked kept as
// NAME_failure.png, or NAME_MORE_failure.png for a test given more; the page is closed either
// way. Gives whether the test passed.
async function onPage({script, folder, engine, rest}, options, test, label = '') {
  const page = await openPage(engine, folder, options);
  console.log(`${page.engine} ${page.version}, touches by ${page.touches}`);
  try {
    await test(page);
    return true;
  } catch (error) {
    console.log('FAILED');
    console.error(label + error.message);
    await page.screenshot([script, ...rest, 'failure.png'].join('_')).catch(() => {});
    process.exitCode = 1;
    return false;
  } finally {
    await page.close();
  }
}

function gridComplete(frame) {
  for (let x = 0; x <= 319; x += 11) if (frame.at(x, 5) !== kColour.lightBlue) return false;
  for (let y = 0; y <= 198; y += 11) if (frame.at(5, y) !== kColour.lightGreen) return false;
  return true;
}

// Waits for a frame that passes `test`, looking every `interval` ms at two frames painted one
// after the other, which a blinking piece is in one of; fails naming `what` after `timeout` ms.
// `test` sees every frame looked at, in turn.
async function frameWhere(page, what, test, timeout = 30000, interval = 100) {
  const end = Date.now() + timeout;
  for (;;) {
    for (const frame of await Frame.readTwo(page)) if (test(frame)) return frame;
    if (Date.now() > end) throw new Error('the canvas never showed ' + what);
    await sleep(interval);
  }
}

// Waits until the program has waited for its clock's tick `ticks` times more. In a game each
// step waits once and takes at most one key, so once the fingers are off the screen, the keys
// the queue still holds (15 at most) are gone after 16 of them, however slowly the page runs.
async function afterTicks(page, ticks, timeout = 30000) {
  const from = await page.evaluate('Module.flonk.ticks');
  await page.until(`Module.flonk.ticks >= ${from + ticks}`, timeout);
}
const kDrainTicks = 16;

// The menu's first entry changes colour while it waits (sometimes to black): text row 8.
const kBlinkingRow = {top: 56, bottom: 63};

// A screen that has been drawn and waits: the same for half a second, but for the menu's
// blinking entry.
async function settled(page, what) {
  let frames = [];
  return frameWhere(page, what, (frame) => {
    frames = [...frames.slice(-4), frame];
    return frames.length === 5 && frames.every((f) => f.differences(frame, kBlinkingRow) === 0);
  });
}

// Steers the marker onto the circle with `press` ('ArrowUp', ...), one step at a time, and
// gives the victory screen's first frame.
async function catchTheCircle(page, press) {
  const end = Date.now() + 60000;
  // Each piece blinks, the two not always together: each is where it was last seen.
  let marker = null, circle = null;
  for (;;) {
    const frame = await page.frame();
    // The grid gone, no key more: each would hold back the victory screen's Esc by a pass.
    if (!gridComplete(frame)) {
      return frameWhere(page, 'the victory', (f) => f.count(kColour.brightRed) > 0);
    }
    if (Date.now() > end) throw new Error('the circle was never caught');
    marker = frame.centre(kColour.yellow) || marker;
    circle = frame.centre(kColour.red) || circle;
    if (!marker || !circle) continue;
    const dx = circle.x - marker.x, dy = circle.y - marker.y;
    if (Math.abs(dx) < 1 && Math.abs(dy) < 1) continue;
    await press(Math.abs(dx) >= Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
                                            : (dy > 0 ? 'ArrowDown' : 'ArrowUp'));
    // One step a tick: wait for this one before the next, so that keys do not pile up, and look
    // often, as a tick is short.
    const from = marker;
    const moved = await frameWhere(page, 'a step', (f) => {
      const now = f.centre(kColour.yellow);
      return !gridComplete(f) || (now && (now.x !== from.x || now.y !== from.y));
    }, 2000, 10).catch(() => null);
    if (moved) marker = moved.centre(kColour.yellow) || marker;
  }
}

// The replay the page last saved ("Speichern", "Lauf speichern"), once it has, as a Buffer; the
// page hands it over as a Uint8Array, which crosses every engine's driver as base64 text.
async function savedReplay(page) {
  await page.until('Module.flonk.saved !== undefined');
  const base64 = await page.evaluate(`(() => {
    let text = '';
    for (const byte of Module.flonk.saved) text += String.fromCharCode(byte);
    return btoa(text);
  })()`);
  return Buffer.from(base64, 'base64');
}

// Runs a step, saying what it shows and, once it passed, how long it took.
async function step(what, run) {
  process.stdout.write(what + ' ... ');
  const start = Date.now();
  await run();
  console.log(`ok (${((Date.now() - start) / 1000).toFixed(1)} s)`);
}

module.exports = {afterTicks, catchTheCircle, frameWhere, gridComplete, kBlinkingRow, kDrainTicks,
                  onPage, openPage, savedReplay, settled, step, testArguments};
