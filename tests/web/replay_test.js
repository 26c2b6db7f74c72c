// The page's replays: a run saved in a game, which the game verifies as ended by a close at
// that moment; a replay recorded by the window, opened through the page's file picker, played to
// the end it recorded with the lines `flonk --verify` prints for it, while the keys pressed
// meanwhile go nowhere; the saved run dropped on the page, played the same; a file that is no
// replay refused with one line. The game that verifies is the native one where the build has
// it, else the wasm verifier under node.
//   node replay_test.js path/to/build-web [--engine ENGINE] [--native path/to/flonk]
//                       [--wasm-verify path/to/wasm_verify.js]
'use strict';
const assert = require('assert');
const {execFileSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {kColour} = require('./page_driver.js');
const {frameWhere, onPage, savedReplay, step, testArguments} = require('./steps.js');
const {keyboard, walk} = require('./walk.js');

const args = testArguments('[--native path/to/flonk] [--wasm-verify path/to/wasm_verify.js]');
function option(name) {
  const at = args.rest.indexOf(name);
  return at >= 0 ? args.rest[at + 1] : null;
}
const verifier = option('--native') ? [option('--native')]
                                    : [process.execPath, '--no-experimental-fetch',
                                       option('--wasm-verify')];
if (!verifier[verifier.length - 1]) throw new Error('no verifier: --native or --wasm-verify');
const kCorpus = path.join(__dirname, '..', 'replays');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-replay-'));

// What `--verify` prints of the file, and its exit status.
function verify(file) {
  try {
    const out = execFileSync(verifier[0], [...verifier.slice(1), '--verify', file],
                             {encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe']});
    return {status: 0, out};
  } catch (error) {
    return {status: error.status, out: `${error.stdout}${error.stderr}`};
  }
}

// The file's bytes handed to the page as a File `name` in a DataTransfer, as a picker or a drop
// gives it, then `deliver` (a function of the page's of dataTransfer) run on it.
function handOver(page, bytes, name, deliver) {
  return page.evaluate(`(() => {
    const text = atob('${bytes.toString('base64')}');
    const data = new Uint8Array(text.length);
    for (let i = 0; i < text.length; i++) data[i] = text.charCodeAt(i);
    const transfer = new DataTransfer();
    transfer.items.add(new File([data], ${JSON.stringify(name)}));
    (${deliver})(transfer);
    return true;
  })()`);
}

// Chosen in the file picker: the input's files, then its change.
const kPicked = `(transfer) => {
  const input = document.getElementById('replay-file');
  input.files = transfer.files;
  input.dispatchEvent(new Event('change', {bubbles: true}));
}`;
// Dropped on the page's picture.
const kDropped = `(transfer) => {
  const on = document.getElementById('screen');
  for (const type of ['dragenter', 'dragover', 'drop']) {
    on.dispatchEvent(new DragEvent(type, {bubbles: true, cancelable: true,
                                          dataTransfer: transfer}));
  }
}`;

// Plays a replay handed over and waits for its end: the page then says the lines `--verify`
// printed of it; the keys pressed at its banner would skip it and quit if they reached the game.
async function playsAsVerified(page, bytes, name, deliver, expected) {
  await handOver(page, bytes, name, deliver);
  await page.until('Module.flonk.replayLines === null');
  await frameWhere(page, 'the replay\'s banner', (f) => f.count(kColour.red) > 200);
  await page.press('Escape');
  await page.press('3');
  await page.until('Module.flonk.replayLines !== null', 120000);
  assert.strictEqual(await page.evaluate('Module.flonk.replayLines'), expected);
  assert.strictEqual(await page.evaluate('Module.flonk.wentOff'), '');
  const status = Number(/^ended with status (\d+)$/m.exec(expected)[1]);
  await page.until(`Module.flonk.ended === ${status}`);
  const shown = await page.evaluate(`(() => {
    const ended = document.getElementById('ended');
    return ended.hidden ? null : document.getElementById('replay-note').textContent;
  })()`);
  assert(shown !== null, 'the page does not say that the replay has ended');
  assert(shown.includes(expected), 'the page says ' + JSON.stringify(shown));
}

onPage(args, {}, async (page) => {
  await walk(page, keyboard, {until: 'marker'});
  const saved = path.join(work, 'page.flonkrun');
  let savedLines;
  await step('"Speichern" in a game downloads the run so far, which verifies', async () => {
    await page.click('#save');
    fs.writeFileSync(saved, await savedReplay(page));
    assert.strictEqual(await page.evaluate('Module.flonk.ended'), null, 'saving ended the run');
    const {status, out} = verify(saved);
    assert.strictEqual(status, 0, out);
    assert.match(out, /^ended with status 0$/m);
    savedLines = out;
  });
  await step('a replay of the window, picked, plays to its end as recorded', async () => {
    const expected = fs.readFileSync(path.join(kCorpus, 'won.expected'), 'utf8');
    await playsAsVerified(page, fs.readFileSync(path.join(kCorpus, 'won.flonkrun')),
                          'won.flonkrun', kPicked, expected);
  });
  await step('the run saved, dropped on the page, plays to its end as recorded', async () => {
    await playsAsVerified(page, fs.readFileSync(saved), 'page.flonkrun', kDropped, savedLines);
  });
  await step('a file that is no replay is refused with one line', async () => {
    await handOver(page, Buffer.from('no replay'), 'notes.txt', kPicked);
    await page.until('!document.getElementById("message").hidden');
    const line = await page.evaluate(`(() => {
      const message = document.getElementById('message');
      return {text: message.textContent, height: message.getBoundingClientRect().height,
              lineHeight: parseFloat(getComputedStyle(message).lineHeight) || 22};
    })()`);
    assert.match(line.text, /^Keine Aufzeichnung, die sich abspielen lässt: notes\.txt: \S/);
    assert(!line.text.includes('\n') && line.height < 2 * line.lineHeight + 8,
           'more than one line: ' + JSON.stringify(line));
    assert.strictEqual(await page.evaluate('Module.flonk.replayLines'), savedLines,
                       'the refused file changed what the page shows');
  });
  assert.deepStrictEqual(await page.errors(), [], 'the page threw');
}).finally(() => fs.rmSync(work, {recursive: true, force: true}));
