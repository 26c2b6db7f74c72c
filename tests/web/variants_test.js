// The walk of the page in a browser that lacks something the page uses where it has it: each
// variant takes it away with a script that runs before the page's own, and checks what the page
// does instead.
//   node variants_test.js path/to/build-web [--engine ENGINE] VARIANT
'use strict';
const assert = require('assert');
const {kBlinkingRow, onPage, testArguments} = require('./steps.js');
const {keyboard, taps, walk} = require('./walk.js');

const kPhone = {width: 390, height: 844, phone: true};

// A digest of the whole picture on the display, every device pixel, with the display's rows of
// the game's pixel rows `skip` = {top, bottom} blacked out when given, and a device row more on
// either side, where a smoothed picture blends them with their neighbours.
function pictureDigest(page, skip) {
  return page.evaluate(`(async () => {
    const context = Module.flonk.context, {width, height} = context.canvas;
    const data = context.getImageData(0, 0, width, height).data;
    const skip = ${JSON.stringify(skip)};
    if (skip) {
      const row = (y) => Math.floor(y * height / 200) * width * 4;
      data.fill(0, Math.max(row(skip.top) - width * 4, 0), row(skip.bottom + 1) + width * 4);
    }
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
    const hex = [...digest].map((byte) => byte.toString(16).padStart(2, '0')).join('');
    return width + 'x' + height + ' ' + hex;
  })()`);
}

// The screens that wait whose pictures are compared, each with the rows its blinking leaves out.
const kSettled = {title: null, menu: kBlinkingRow};

// Steps after each of the walk's screens in kSettled, which hand its picture to `use`.
function atSettled(page, says, use) {
  return Object.fromEntries(Object.entries(kSettled).map(([id, skip]) => [id, [[
    says(id), async () => use(id, await pictureDigest(page, skip)),
  ]]]));
}

// An AudioContext as a phone's browser has it: it is made suspended, and resume() does anything
// only inside a handler of a touch or a click (one given to addEventListener, as the page gives
// them), after which the context may run.
const kGestureAudio = `(() => {
  const kGestures = new Set(['touchstart', 'touchend', 'pointerdown', 'pointerup', 'mousedown',
                             'mouseup', 'click']);
  let inGesture = 0;
  const wrapped = new WeakMap();
  const add = EventTarget.prototype.addEventListener;
  const remove = EventTarget.prototype.removeEventListener;
  EventTarget.prototype.addEventListener = function(type, listener, options) {
    if (!kGestures.has(type) || typeof listener !== 'function') {
      return add.call(this, type, listener, options);
    }
    if (!wrapped.has(listener)) {
      wrapped.set(listener, function(event) {
        inGesture++;
        try {
          return listener.call(this, event);
        } finally {
          inGesture--;
        }
      });
    }
    return add.call(this, type, wrapped.get(listener), options);
  };
  EventTarget.prototype.removeEventListener = function(type, listener, options) {
    return remove.call(this, type, wrapped.get(listener) || listener, options);
  };
  const Real = window.AudioContext;
  window.audioContexts = [];
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      this.allowed = inGesture > 0;
      this.ran = false;
      if (!this.allowed) super.suspend();
      add.call(this, 'statechange', () => {
        if (this.state === 'running' && this.allowed) this.ran = true;
      });
      audioContexts.push(this);
    }
    resume() {
      if (inGesture > 0) this.allowed = true;
      return this.allowed ? super.resume() : Promise.resolve();
    }
  };
  delete window.webkitAudioContext;
})();`;

// Each variant: what the page lacks, the script that takes it away, the input and the viewport
// of the walk, and the steps of its own after the walk's, given the page and what `prepare` gave.
const kVariants = {
  'no-offscreen-canvas': {
    lacks: 'OffscreenCanvas',
    before: 'delete window.OffscreenCanvas;',
    input: keyboard,
    options: {},
    // The pictures of the same screens painted through the offscreen canvas, in a page of its
    // own first.
    prepare: async (args) => {
      const offscreen = {};
      const passed = await onPage(args, {}, (page) => walk(page, keyboard, {
        until: 'menu',
        also: atSettled(page, (id) => `the ${id} painted through OffscreenCanvas`,
                        (id, digest) => { offscreen[id] = digest; }),
      }));
      if (!passed) throw new Error('the page with OffscreenCanvas failed');
      return offscreen;
    },
    also: (page, offscreen) => ({
      banner: [['the page draws on its canvas itself', async () => {
        assert(await page.evaluate('!("OffscreenCanvas" in window) && ' +
                                   'document.getElementById("screen").getContext("2d") !== null'));
      }]],
      ...atSettled(page, (id) => `the ${id} pixel for pixel as through OffscreenCanvas`,
                   (id, digest) => assert.strictEqual(digest, offscreen[id], `the ${id} differs`)),
    }),
  },
  'no-fullscreen': {
    lacks: 'fullscreen for an element, as on an iPhone',
    before: `for (const name of ['requestFullscreen', 'webkitRequestFullscreen',
                                 'webkitRequestFullScreen']) {
               delete Element.prototype[name];
             }
             for (const name of ['exitFullscreen', 'webkitExitFullscreen', 'fullscreenEnabled',
                                 'webkitFullscreenEnabled']) {
               delete Document.prototype[name];
             }`,
    input: taps,
    options: kPhone,
    also: (page) => ({
      banner: [['no "Vollbild" button where it could do nothing', async () => {
        assert(await page.evaluate('!document.documentElement.requestFullscreen'));
        assert.strictEqual(await page.box('#fullscreen'), null);
      }]],
    }),
  },
  'no-vibrate': {
    lacks: 'navigator.vibrate',
    before: 'delete Navigator.prototype.vibrate;',
    input: taps,
    options: kPhone,
    also: (page) => ({
      banner: [['nothing to vibrate with', async () => {
        assert(await page.evaluate('!("vibrate" in navigator)'));
      }]],
    }),
  },
  'gesture-audio': {
    lacks: 'sound before a touch or a click',
    before: kGestureAudio,
    input: taps,
    options: kPhone,
    also: (page) => ({
      banner: [['no sound before the first tap', async () => {
        assert(await page.evaluate('audioContexts.length > 0 && ' +
                                   'audioContexts.every((context) => !context.ran)'));
      }]],
      flood: [['the beep\'s audio context runs, let start by a tap', async () => {
        await page.until('audioContexts.some((context) => context.ran)');
      }]],
    }),
  },
};

const args = testArguments(`VARIANT (${Object.keys(kVariants).join(', ')})`);
const variant = kVariants[args.rest[0]];
if (!variant) throw new Error(`no variant ${args.rest[0]}; there are ${Object.keys(kVariants)}`);

(async () => {
  const given = variant.prepare ? await variant.prepare(args) : null;
  console.log(`without ${variant.lacks}:`);
  await onPage(args, {...variant.options, before: variant.before}, (page) =>
    walk(page, variant.input, {also: variant.also(page, given)}));
})().catch((error) => {
  console.error(error.message);
  process.exitCode = 1;
});
