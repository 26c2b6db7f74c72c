// The page's replays: a run saved in a game, which the native build verifies as ended by a close
// at that moment, and a replay opened on the page, played to the end it recorded while the keys
// pressed meanwhile go nowhere; by default the one just saved, or the file given.
//   node replay_test.js path/to/build-web [--engine ENGINE] [--native path/to/flonk]
//                       [--replay FILE]
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {kColour} = require('./page_driver.js');
const {frameWhere, onPage, step, testArguments} = require('./steps.js');
const {keyboard, walk} = require('./walk.js');

const args = testArguments('[--native path/to/flonk] [--replay FILE]');
function option(name) {
  const at = args.rest.indexOf(name);
  return at >= 0 ? args.rest[at + 1] : null;
}
const native = option('--native');
const given = option('--replay');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-replay-'));

// What `flonk --verify` prints of the file, and its exit status.
function verify(file) {
  try {
    return {status: 0, out: execFileSync(native, ['--verify', file], {encoding: 'utf8'})};
  } catch (error) {
    return {status: error.status, out: `${error.stdout}${error.stderr}`};
  }
}

onPage(args, {}, async (page) => {
  await walk(page, keyboard, {until: 'marker'});
  const saved = path.join(work, 'page.flonkrun');
  await step('"Speichern" in a game downloads the run so far', async () => {
    await page.click('#save');
    await page.until('Module.flonk.saved !== undefined');
    const base64 = await page.evaluate(`(() => {
      let text = '';
      for (const byte of Module.flonk.saved) text += String.fromCharCode(byte);
      return btoa(text);
    })()`);
    const bytes = Buffer.from(base64, 'base64');
    assert.strictEqual(bytes.subarray(0, 8).toString(), 'FLONKRUN');
    fs.writeFileSync(saved, bytes);
    assert.strictEqual(await page.evaluate('Module.flonk.ended'), null, 'saving ended the run');
  });
  let expected = 0;
  if (native) {
    await step('the native build verifies it, ended by a close then', async () => {
      const {status, out} = verify(saved);
      assert.strictEqual(status, 0, out);
      assert.match(out, /^ended with status 0$/m);
    });
  }
  const replay = given || saved;
  if (given && native) expected = Number(/^ended with status (\d+)$/m.exec(verify(given).out)[1]);
  await step(`${given ? 'the replay given' : 'the run saved'} plays to its end, keys ignored`,
             async () => {
    const bytes = fs.readFileSync(replay).toString('base64');
    const why = await page.evaluate(`(() => {
      const text = atob('${bytes}');
      const data = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) data[i] = text.charCodeAt(i);
      return Module.flonk.openReplay(data.buffer);
    })()`);
    assert.strictEqual(why, '');
    // The replay starts with its banner; an Esc there would skip it if it reached the game.
    await frameWhere(page, 'the replay\'s banner', (f) => f.count(kColour.red) > 200);
    await page.press('Escape');
    await page.press('3');
    await page.until('Module.flonk.ended !== null', 120000);
    assert.deepStrictEqual(await page.evaluate('[Module.flonk.ended, Module.flonk.wentOff]'),
                           [expected, '']);
    assert(await page.evaluate('!document.getElementById("ended").hidden'),
           'the page does not say that the replay has ended');
  });
  await step('a file that is no replay is refused, and the page says why', async () => {
    const why = await page.evaluate('Module.flonk.openReplay(new Uint8Array([1, 2, 3]).buffer)');
    assert.notStrictEqual(why, '');
    assert.strictEqual(await page.evaluate('Module.flonk.ended'), expected);
  });
  assert.deepStrictEqual(await page.errors(), [], 'the page threw');
}).finally(() => fs.rmSync(work, {recursive: true, force: true}));
