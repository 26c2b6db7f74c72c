// The page on a phone, played by touch alone from the banner to a won game and the end of the
// program, with what a phone has of its own: the keys laid out around the picture, a held key
// that repeats, the phone turned from portrait to landscape in the middle of the game, and the
// screen kept awake while the picture moves.
//   node phone_test.js path/to/build-web [--engine ENGINE]
'use strict';
const assert = require('assert');
const {kColour, sleep} = require('./page_driver.js');
const {afterTicks, frameWhere, kDrainTicks, onPage, step, testArguments} = require('./steps.js');
const {taps, walk} = require('./walk.js');

// The keys on the screen by the names a keyboard gives them, and the replay's controls.
const kKeyNames = ['Esc', 'Enter', 'Backspace', 'Up', 'Down', 'Left', 'Right',
                   '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'Speichern', 'Abspielen'];

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom &&
                          b.top < a.bottom;

// Every key on the screen, inside the viewport, none over the picture, and nothing to scroll.
async function checkLayout(page) {
  const picture = await page.box('#screen');
  const view = await page.evaluate('({width: innerWidth, height: innerHeight, ' +
                                   'scroll: document.scrollingElement.scrollHeight})');
  assert(view.scroll <= view.height, 'the page scrolls');
  const keys = {};
  for (const name of kKeyNames) {
    const key = keys[name] = await page.key(name);
    assert(key.left >= 0 && key.top >= 0 && key.right <= view.width && key.bottom <= view.height,
           `${name} is outside the viewport: ${JSON.stringify(key)}`);
    assert(!overlap(key, picture), `${name} covers the picture`);
    assert(key.right - key.left >= 40 && key.bottom - key.top >= 40, `${name} is too small`);
  }
  return {picture, keys};
}

// The marker's place in a frame that shows it (it blinks).
async function marker(page) {
  return (await frameWhere(page, 'the marker', (f) => f.centre(kColour.yellow))).centre(
      kColour.yellow);
}

// Counts the screen's wake locks the page holds, and the requests the browser refused. The
// method is wrapped in the prototype: WebKit forgets what is set on navigator.wakeLock itself.
const kCountWakeLocks = `window.wakeLocks = 0;
  window.wakeLockRefusals = 0;
  (() => {
    const request = WakeLock.prototype.request;
    WakeLock.prototype.request = async function(type) {
      const lock = await request.call(this, type).catch((error) => {
        wakeLockRefusals++;
        throw error;
      });
      wakeLocks++;
      lock.addEventListener('release', () => wakeLocks--);
      return lock;
    };
  })();`;

onPage(testArguments(), {width: 390, height: 844, phone: true, before: kCountWakeLocks},
       async (page) => {
  await walk(page, taps, {until: 'menu again', also: {
  banner: [
    ['in portrait, the picture at the full width on top, the keys below', async () => {
      const {picture, keys} = await checkLayout(page);
      assert.deepStrictEqual([picture.left, picture.top, picture.right], [0, 0, 390]);
      assert(Math.abs(picture.bottom - 292.5) <= 1, 'not 4:3: ' + JSON.stringify(picture));
      assert(kKeyNames.every((name) => keys[name].top >= picture.bottom));
    }],
    ['the moving intro keeps the screen awake', async () => {
      await page.until('wakeLocks === 1 || wakeLockRefusals > 0');
      // WebKitGTK has no way to grant one: there the page can only ask.
      assert(await page.evaluate('wakeLocks === 1') || page.engine === 'webkit',
             'the browser refused the wake lock');
    }],
  ],
  marker: [
    ['a held "Down" runs the marker down several cells and stops when let go', async () => {
      const start = await marker(page);
      const down = await page.key('Down');
      await page.touch('touchStart', [{id: 1, x: down.x, y: down.y}]);
      // The first repeat after half a second, then ten a second: eight cells in 1.2 s.
      await sleep(1200);
      await page.touch('touchEnd', []);
      // The keys still queued take a step each.
      await afterTicks(page, kDrainTicks);
      const released = await marker(page);
      const cells = (released.y - start.y) / 11;
      assert(cells >= 4 && released.x === start.x, `the marker went ${cells} cells down`);
      await afterTicks(page, 9);
      assert.deepStrictEqual(await marker(page), released, 'the marker went on after the release');
    }],
    ['a tap while the page is held up for a second moves the marker one cell', async () => {
      // The page's thread is kept busy from just after the finger went down until well after it
      // came up, past the time the key would repeat: the program takes the tap's end late, and
      // may wake for its own wait first. Only where the browser queues a touch's events as
      // they come, whatever the page is doing, do they keep the finger's own times: Firefox's
      // WebDriver actions make the finger's end only after the page took its start (its time
      // stamp came a second after the start's), and a touch made by a script (WebKit) has the
      // script's time, so that there the finger really was down for the whole second.
      if (!page.touches.includes('touch emulation')) {
        console.log(`(skipped: touches by ${page.touches})`);
        return;
      }
      const before = await marker(page);
      await page.evaluate(`window.addEventListener('pointerdown', function hold() {
        window.removeEventListener('pointerdown', hold);
        const end = performance.now() + 1000;
        while (performance.now() < end) {}
      })`);
      const dx = before.x < 160 ? 11 : -11;
      await page.tap(dx > 0 ? 'Right' : 'Left');
      await afterTicks(page, kDrainTicks);
      const after = await marker(page);
      assert(after.x - before.x === dx && after.y === before.y,
             `the marker went from ${JSON.stringify(before)} to ${JSON.stringify(after)}`);
    }],
    ['turned to landscape, the page lays out again and the game goes on', async () => {
      await page.evaluate('window.sameRun = true');
      const before = await marker(page);
      await page.resize(844, 390);
      // By the next frame the canvas has its new place.
      const picture = await page.evaluate(`new Promise((resolve) => requestAnimationFrame(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        resolve({left: r.left, top: r.top, right: r.right, bottom: r.bottom});
      }))`);
      assert(picture.bottom - picture.top > 300, 'not laid out again: ' + JSON.stringify(picture));
      const {keys} = await checkLayout(page);
      assert(['Up', 'Down', 'Left', 'Right'].every((name) => keys[name].right <= picture.left),
             'the arrows are not left of the picture');
      assert(['Esc', 'Enter', '1'].every((name) => keys[name].left >= picture.right),
             'the other keys are not right of the picture');
      assert(await page.evaluate('window.sameRun === true && Module.flonk.ended === null'));
      await page.tap(before.x < 160 ? 'Right' : 'Left');
      await frameWhere(page, 'the marker a cell on', (f) => {
        const now = f.centre(kColour.yellow);
        return now && Math.abs(Math.abs(now.x - before.x) - 11) < 1 && now.y === before.y;
      });
    }],
  ],
}});
  // The menu's "3" ends the program while the finger that tapped it is still down, so the notice
  // of the end shows under the finger, and the tap's click goes to whatever lies there. A layout
  // may put "Noch einmal spielen" there (this one is put there); the click must not start anew.
  await step('"3" held ends the program; lifted on "Noch einmal spielen", it starts nothing',
             async () => {
    // A touch made by a script (WebKit) is followed by no click at all: there "3" only ends it.
    if (page.touches.includes('by script')) {
      console.log(`(no click to check: touches ${page.touches})`);
      await page.tap('3');
      await page.until('Module.flonk.ended === 0');
      return;
    }
    const three = await page.key('3');
    await page.evaluate(`window.clicks = 0;
      window.addEventListener('click', () => { window.clicks++; });
      Object.assign(document.getElementById('again').style, {
        position: 'fixed', left: '${three.left}px', top: '${three.top}px',
        width: '${three.right - three.left}px', height: '${three.bottom - three.top}px'})`);
    await page.touch('touchStart', [{id: 0, x: three.x, y: three.y}]);
    await page.until('Module.flonk.ended === 0');
    await page.touch('touchEnd', []);
    await page.until('window.clicks > 0');
    // A reload asked for in the click would be under way by the next frames.
    await page.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
    assert(await page.evaluate(
        `window.sameRun === true && !document.getElementById('ended').hidden`),
           'the click on the notice started the game again');
  });
  await step('the ended program lets the screen sleep', () => page.until('wakeLocks === 0'));
});
