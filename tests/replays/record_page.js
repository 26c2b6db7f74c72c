// Records page-game.flonkrun of this folder from a real run of the page in headless Chromium: a
// game played with the keyboard from the banner to a win and the menu's quit, then saved with the
// notice's "Lauf speichern"; writes beside it what `--verify` prints for it as
// page-game.expected. Run it again when the game or the replay format changes on purpose, and
// commit both.
//   node tests/replays/record_page.js path/to/build-web [--native path/to/flonk]
// The verifier is the native game when given, else the build's wasm_verify under node.
'use strict';
const {execFileSync} = require('child_process');
const fs = require('fs');
const path = require('path');
const {onPage, savedReplay, step} = require('../web/steps.js');
const {keyboard, walk} = require('../web/walk.js');

const [folder, flag, native] = process.argv.slice(2);
if (!folder || (flag && (flag !== '--native' || !native))) {
  throw new Error('usage: node record_page.js path/to/build-web [--native path/to/flonk]');
}
const verifier = native ? [native]
                        : [process.execPath, '--no-experimental-fetch',
                           path.join(folder, 'tests', 'wasm_verify.js')];
const replay = path.join(__dirname, 'page-game.flonkrun');
const expected = path.join(__dirname, 'page-game.expected');

onPage({script: 'record_page', folder, engine: 'chromium', rest: []}, {}, async (page) => {
  await walk(page, keyboard);
  await step('"Lauf speichern" on the notice downloads the run', async () => {
    await page.click('#save-ended');
    fs.writeFileSync(replay, await savedReplay(page));
  });
  await step('the replay verifies', async () => {
    // --verify ends with status 0 only for a run played as recorded; what it prints is kept.
    const out = execFileSync(verifier[0], [...verifier.slice(1), '--verify', replay],
                             {encoding: 'utf8'});
    fs.writeFileSync(expected, out);
  });
  console.log(`page-game: ${fs.statSync(replay).size} bytes`);
});
