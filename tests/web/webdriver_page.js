// What the drivers of the page in Firefox (WebDriver BiDi) and in WebKit (W3C WebDriver) share:
// both take input as WebDriver's actions, and the rest goes through script in the page, so a
// driver adds only how it starts its browser, runs script and sends actions. The methods and
// their promises are those of `Page` in page_driver.js, the driver for Chromium.
'use strict';
const {Frame, sleep} = require('./page_driver.js');

// The keys the tests press, as WebDriver names those that type nothing.
const kKeyValues = {
  Escape: '\uE00C', Enter: '\uE006', Backspace: '\uE003', ArrowUp: '\uE013',
  ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014', Alt: '\uE00A',
  Control: '\uE009', Shift: '\uE008',
};

// The picture on the canvas, sampled at the middle of each of the game's 320x200 pixels, as
// one 0xRRGGBB number a pixel in base 36. It is read through the page's context: a canvas handed
// to an offscreen canvas has none of its own.
const kReadFrame = `(() => {
  const canvas = Module.flonk.context.canvas;
  const data = Module.flonk.context.getImageData(0, 0, canvas.width, canvas.height).data;
  const out = [];
  for (let y = 0; y < 200; y++) {
    const row = Math.floor((y + 0.5) * canvas.height / 200) * canvas.width;
    for (let x = 0; x < 320; x++) {
      const i = (row + Math.floor((x + 0.5) * canvas.width / 320)) * 4;
      out.push(((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]).toString(36));
    }
  }
  return out.join(',');
})()`;

// The box of an element, in CSS pixels of the viewport, as a function of the element.
const kBoxOf = `function(e) {
  if (!e || !e.getClientRects().length) return null;
  const r = e.getBoundingClientRect();
  return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
          x: r.left + r.width / 2, y: r.top + r.height / 2};
}`;

class WebDriverPage {
  constructor() {
    // The fingers on the screen, by the ids the tests give them: {x, y}.
    this.fingers = new Map();
  }

  // Waits until the expression is true in the page; fails after `timeout` ms.
  async until(expression, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
      try {
        if (await this.evaluate(expression)) return;
      } catch (error) {
        // The page is still loading.
      }
      if (Date.now() > end) throw new Error('timed out waiting for ' + expression);
      await sleep(20);
    }
  }

  // A key going down and up again; with `held` ('Alt' or 'Control'), that key goes down before
  // it and up after it. The held key is down in WebDriver's own keyboard meanwhile, which sets
  // the modifier of the key's events and keeps it from typing.
  async press(key, held = null) {
    if (held) await this.keyDown(held);
    await this.keyDown(key);
    await this.keyUp(key);
    if (held) await this.keyUp(held);
  }

  // `modifiers` is there for the Chromium driver's sake: here a modifier is a key held down.
  async keyDown(key, modifiers = 0) {
    await this.actions([{type: 'key', id: 'keyboard',
                         actions: [{type: 'keyDown', value: kKeyValues[key] || key}]}]);
  }

  async keyUp(key, modifiers = 0) {
    await this.actions([{type: 'key', id: 'keyboard',
                         actions: [{type: 'keyUp', value: kKeyValues[key] || key}]}]);
  }

  // The box of the element that `selector` finds; null when it is not shown.
  async box(selector) {
    return this.evaluate(`(${kBoxOf})(document.querySelector(${JSON.stringify(selector)}))`);
  }

  // Fingers on the touch screen: `points` is every finger still down afterwards, each
  // {id, x, y}; touchStart puts new ones down, touchMove moves them, touchEnd lifts the rest.
  // Each finger that comes, moves or goes is one action of its own: a second finger put down
  // in the same action as the first never reaches Firefox's page.
  async touch(type, points) {
    const now = new Map(points.map(({id, x, y}) => [id, {x: Math.round(x), y: Math.round(y)}]));
    const finger = (id, actions) => this.actions([{
      type: 'pointer', id: 'finger' + id, parameters: {pointerType: 'touch'}, actions,
    }]);
    for (const id of [...this.fingers.keys()].filter((id) => !now.has(id))) {
      await finger(id, [{type: 'pointerUp', button: 0}]);
      this.fingers.delete(id);
    }
    for (const [id, at] of now) {
      const before = this.fingers.get(id);
      if (before && before.x === at.x && before.y === at.y) continue;
      const move = {type: 'pointerMove', x: at.x, y: at.y, width: 16, height: 16};
      await finger(id, before ? [move] : [move, {type: 'pointerDown', button: 0}]);
      this.fingers.set(id, at);
    }
  }

  // A finger on the key named `name`, or on a point {x, y}; held for `ms`, then lifted.
  async tap(name, ms = 60) {
    const at = typeof name === 'string' ? await this.key(name) : name;
    await this.touch('touchStart', [{id: 0, x: at.x, y: at.y}]);
    await sleep(ms);
    await this.touch('touchEnd', []);
  }

  // A click of the left mouse button in the middle of the element that `selector` finds.
  async click(selector) {
    const {x, y} = await this.box(selector);
    await this.actions([{
      type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions: [
        {type: 'pointerMove', x: Math.round(x), y: Math.round(y)},
        {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0},
      ],
    }]);
  }

  async frame() {
    const text = await this.evaluate(kReadFrame);
    return new Frame(text.split(',').map((v) => parseInt(v, 36)));
  }
}

module.exports = {WebDriverPage, kBoxOf};
