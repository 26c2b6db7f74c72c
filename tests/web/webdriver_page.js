// What the drivers of the page in Firefox (WebDriver BiDi) and in WebKit (W3C WebDriver) share:
// both take input as WebDriver's actions, and the rest goes through script in the page, so a
// driver adds only how it starts its browser, runs script and sends actions. The methods and
// their promises are those told at the top of page_driver.js.
'use strict';
const {Frame, sleep, until} = require('./page_driver.js');

// The keys the tests press, as WebDriver names those that type nothing.
const kKeyValues = {
  Escape: '\uE00C', Enter: '\uE006', Backspace: '\uE003', ArrowUp: '\uE013',
  ArrowDown: '\uE015', ArrowLeft: '\uE012', ArrowRight: '\uE014', Alt: '\uE00A',
  Control: '\uE009', Shift: '\uE008',
};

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

  until(expression, timeout = 30000) {
    return until(this, expression, timeout);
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
  async touch(type, points) {
    await this.sendTouches(this.changesTo(points));
  }

  // What the fingers do to be where `points` says: each finger that goes, then each that comes
  // or moves, as {id, type ('down', 'move', 'up'), x, y, primary}, a touch screen's first
  // finger down being the primary one.
  changesTo(points) {
    const now = new Map(points.map(({id, x, y}) => [id, {x: Math.round(x), y: Math.round(y)}]));
    const changes = [];
    for (const [id, finger] of this.fingers) {
      if (now.has(id)) continue;
      changes.push({...finger, id, type: 'up'});
      this.fingers.delete(id);
    }
    for (const [id, {x, y}] of now) {
      const before = this.fingers.get(id);
      if (before && before.x === x && before.y === y) continue;
      const finger = {x, y, primary: before ? before.primary : this.fingers.size === 0};
      changes.push({...finger, id, type: before ? 'move' : 'down'});
      this.fingers.set(id, finger);
    }
    return changes;
  }

  // The changes as WebDriver's touch actions, in one command, one after the other: each source
  // pauses while another acts, as a second finger put down in the same tick as the first never
  // reaches Firefox's page.
  async sendTouches(changes) {
    const steps = [];
    for (const {id, type, x, y} of changes) {
      const move = {type: 'pointerMove', x, y, width: 16, height: 16};
      const actions = {down: [move, {type: 'pointerDown', button: 0}], move: [move],
                       up: [{type: 'pointerUp', button: 0}]}[type];
      for (const action of actions) steps.push({id, action});
    }
    if (!steps.length) return;
    const ids = [...new Set(steps.map(({id}) => id))];
    await this.actions(ids.map((id) => ({
      type: 'pointer', id: 'finger' + id, parameters: {pointerType: 'touch'},
      actions: steps.map((step) => (step.id === id ? step.action : {type: 'pause'})),
    })));
  }

  // A finger on the key named `name`, or on a point {x, y}, held for `ms`, then lifted; `times`
  // over. Taps held for no time are sent at once, as fast as the engine takes them.
  async tap(name, ms = 60, times = 1) {
    const at = typeof name === 'string' ? await this.key(name) : name;
    const down = [{id: 0, x: at.x, y: at.y}];
    if (!ms) {
      const changes = [];
      for (let i = 0; i < times; i++) changes.push(...this.changesTo(down), ...this.changesTo([]));
      return this.sendTouches(changes);
    }
    for (let i = 0; i < times; i++) {
      await this.touch('touchStart', down);
      await sleep(ms);
      await this.touch('touchEnd', []);
    }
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

  frame() {
    return Frame.read(this);
  }
}

module.exports = {WebDriverPage, kBoxOf};
