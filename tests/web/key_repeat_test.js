// When a key held on the screen repeats: the page's own timing, without a browser.
//   node key_repeat_test.js
'use strict';
const assert = require('assert');
const test = require('node:test');
const {nextRepeat} = require('../../web/page.js');

test('a held key repeats after half a second, then ten times a second', () => {
  const cases = [
    {name: 'just pressed', held: 0, next: 500},
    {name: 'a moment before the first repeat', held: 499.9, next: 500},
    {name: 'at the first repeat', held: 500, next: 600},
    {name: 'between the first and the second', held: 550, next: 600},
    {name: 'at the second', held: 600, next: 700},
    {name: 'after a second and more', held: 1234, next: 1300},
    // A timer that fires late skips the repeats it missed instead of bunching them.
    {name: 'a timer late by most of a second', held: 2050, next: 2100},
  ];
  for (const {name, held, next} of cases) assert.strictEqual(nextRepeat(held), next, name);
});
