// What the tests of the page wait for and how they report their steps.
'use strict';
const {kColour, sleep} = require('./page_driver.js');

function gridComplete(frame) {
  for (let x = 0; x <= 319; x += 11) if (frame.at(x, 5) !== kColour.lightBlue) return false;
  for (let y = 0; y <= 198; y += 11) if (frame.at(5, y) !== kColour.lightGreen) return false;
  return true;
}

// Waits for a frame that passes `test`; fails naming `what` after `timeout` ms.
async function frameWhere(page, what, test, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const frame = await page.frame();
    if (test(frame)) return frame;
    if (Date.now() > end) throw new Error('the canvas never showed ' + what);
    await sleep(100);
  }
}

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
  for (;;) {
    const frame = await page.frame();
    if (!gridComplete(frame) && frame.count(kColour.brightRed) > 0) return frame;
    if (Date.now() > end) throw new Error('the circle was never caught');
    const from = frame.centre(kColour.yellow), to = frame.centre(kColour.red);
    if (!from || !to) continue;
    const dx = to.x - from.x, dy = to.y - from.y;
    const key = Math.abs(dx) >= Math.abs(dy) ? (dx > 0 ? 'ArrowRight' : 'ArrowLeft')
                                             : (dy > 0 ? 'ArrowDown' : 'ArrowUp');
    if (Math.abs(dx) < 1 && Math.abs(dy) < 1) continue;
    await press(key);
    // One step a tick: wait for this one before the next, so that keys do not pile up.
    await frameWhere(page, 'a step', (f) => {
      const now = f.centre(kColour.yellow);
      return !gridComplete(f) || (now && (now.x !== from.x || now.y !== from.y));
    }, 2000).catch(() => {});
  }
}

async function step(what, run) {
  process.stdout.write(what + ' ... ');
  await run();
  console.log('ok');
}

module.exports = {catchTheCircle, frameWhere, gridComplete, kBlinkingRow, settled, step};
