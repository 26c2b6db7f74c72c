// CPU of the page in headless Chromium (the whole browser process tree, from /proc) in each
// part of the program, the wasm's own time per tick, and the time from an Esc on the intro to
// the title on the canvas; with a path to the native game, the same parts in its SDL window
// under Xvfb, in the same run.
//   node bench/web_cpu.js [--pixelated] build-web [build/flonk]
//   node bench/web_cpu.js --esc RUNS build-web [other-build-web ...]
// --pixelated measures the other way to scale: the canvas at 320x200, enlarged by the browser
// with nearest pixels (cheaper perhaps, but its rows are of unequal height at most sizes).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const {Page, sleep} = require('../tests/web/page_driver.js');

const kTickMillis = 65536 / 1193180 * 1000;
const kClockTicks = 100;  // USER_HZ of /proc/<pid>/stat
const kSeconds = 10;

function cpuOfTree(root) {
  const parents = new Map();
  const times = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(name), Number(fields[1]));
      times.set(Number(name), Number(fields[11]) + Number(fields[12]));
    } catch (error) {
      // Gone meanwhile.
    }
  }
  let total = 0;
  for (const [pid, time] of times) {
    for (let p = pid; p; p = parents.get(p)) {
      if (p === root) {
        total += time;
        break;
      }
    }
  }
  return total / kClockTicks;
}

// Percent of one core over `seconds`, of each process tree.
async function measureEach(pids, seconds) {
  const start = pids.map(cpuOfTree);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const wall = (Date.now() - t0) / 1000;
  return pids.map((pid, i) => (100 * (cpuOfTree(pid) - start[i])) / wall);
}

async function measure(pid, seconds = kSeconds) {
  return (await measureEach([pid], seconds))[0];
}

// The time from an Esc on the intro to the end of the first paint after it. It counts from the
// event's own time stamp, when the browser took the key, so that its way to the page counts too.
async function escToTitle(page) {
  await page.evaluate(`(() => {
    const page = Module.flonk, paint = page.paint;
    page.paintTimes = [];
    // The intro's frames have the banner's red text; the title has but a few letters' worth.
    page.paint = function() {
      paint();
      const data = page.pixels.data;
      let red = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] === 0xAA && data[i + 1] === 0 && data[i + 2] === 0) red++;
      }
      page.paintTimes.push([performance.now(), red]);
    };
    window.addEventListener('keydown', (e) => { page.keyTime = e.timeStamp; }, true);
  })()`);
  await sleep(200);
  await page.press('Escape');
  await sleep(500);
  const [keyTime, paints] = await page.evaluate('[Module.flonk.keyTime, Module.flonk.paintTimes]');
  const painted = paints.find(([t, red]) => t >= keyTime && red < 200)?.[0];
  if (painted === undefined) throw new Error(`no paint after the key at ${keyTime}: ${paints}`);
  return painted - keyTime;
}

// Only the key to screen, `runs` times on a fresh page each, the Esc at a random moment of the
// intro's tick.
async function escFigures(folder, runs) {
  const times = [];
  for (let run = 0; run < runs; run++) {
    const page = await Page.open(folder);
    try {
      await sleep(1000 + Math.random() * kTickMillis);
      times.push(await escToTitle(page));
    } finally {
      await page.close();
    }
  }
  times.sort((a, b) => a - b);
  const median = times.length % 2 ? times[(times.length - 1) / 2]
                                   : (times[times.length / 2 - 1] + times[times.length / 2]) / 2;
  return {times, median};
}

async function webFigures(folder, pixelated) {
  const page = await Page.open(folder);
  if (pixelated) {
    await page.evaluate(`(() => {
      const page = Module.flonk;
      page.canvas.width = page.width = 320;
      page.canvas.height = page.height = 200;
      page.canvas.style.imageRendering = 'pixelated';
    })()`);
  }
  const pid = page.browser.pid;
  const figures = {};
  const busy = async (what, run) => {
    const before = await page.evaluate('[Module.flonk.busy, performance.now()]');
    figures[what] = {cpu: await run()};
    const after = await page.evaluate('[Module.flonk.busy, performance.now()]');
    const ticks = (after[1] - before[1]) / kTickMillis;
    figures[what].wasmPerTick = (after[0] - before[0]) / ticks;
  };
  try {
    await busy('intro (first 4 s)', () => measure(pid, 4));
    figures.escToTitle = await escToTitle(page);
    await busy('title waiting for a key', () => measure(pid));
    await page.press('a');
    await busy('title letters', () => measure(pid, 2));
    await page.press('Escape');
    await sleep(2500);
    await busy('menu', () => measure(pid));
    for (const key of ['1', '9', 'Enter']) await page.press(key);
    await sleep(4000);
    await busy('game (no key pressed)', () => measure(pid));
  } finally {
    await page.close();
  }
  return figures;
}

async function nativeFigures(game) {
  const display = ':' + (700 + Math.floor(Math.random() * 200));
  const xvfb = childProcess.spawn('Xvfb', [display, '-screen', '0', '1024x768x24', '-nolisten',
                                           'tcp'], {stdio: 'ignore'});
  await sleep(1000);
  const env = {...process.env, DISPLAY: display};
  const flonk = childProcess.spawn(game, ['--scale', '3'], {env, stdio: 'ignore'});
  const figures = {};
  try {
    const window = childProcess.execFileSync(
        'xdotool', ['search', '--sync', '--name', 'Flonk zur Quapp'], {env}).toString().trim();
    childProcess.execFileSync('xdotool', ['windowfocus', '--sync', window], {env});
    const key = (name) => childProcess.execFileSync('xdotool', ['key', name], {env});
    const both = async (seconds = kSeconds) => {
      const [game, server] = await measureEach([flonk.pid, xvfb.pid], seconds);
      return {cpu: game, server};
    };
    figures['intro (first 4 s)'] = await both(4);
    key('Escape');
    await sleep(500);
    figures['title waiting for a key'] = await both();
    key('a');
    figures['title letters'] = await both(2);
    key('Escape');
    await sleep(2500);
    figures.menu = await both();
    for (const name of ['1', '9', 'Return']) key(name);
    await sleep(4000);
    figures['game (no key pressed)'] = await both();
  } finally {
    flonk.kill();
    xvfb.kill();
  }
  return figures;
}

(async () => {
  const args = process.argv.slice(2);
  if (args[0] === '--esc') {
    // --esc RUNS build-web [another-build-web ...]: the key to screen of each page, side by side.
    const runs = Number(args[1]);
    for (const folder of args.slice(2)) {
      const {times, median} = await escFigures(folder, runs);
      console.log(`${folder}: Esc on the intro to the title painted, ${runs} runs: min ` +
                  `${times[0].toFixed(1)} median ${median.toFixed(1)} max ` +
                  `${times[times.length - 1].toFixed(1)} ms (${times.map((t) => t.toFixed(1))})`);
    }
    return;
  }
  const pixelated = args[0] === '--pixelated';
  if (pixelated) args.shift();
  const web = await webFigures(args[0], pixelated);
  const native = args[1] ? await nativeFigures(args[1]) : {};
  console.log(`Esc on the intro to the title painted: ${web.escToTitle.toFixed(1)} ms ` +
              `(one tick ${kTickMillis.toFixed(1)} ms + one display frame 16.7 ms)`);
  console.log('part                        browser CPU  wasm/tick   SDL game + Xvfb CPU');
  for (const [what, figure] of Object.entries(web)) {
    if (what === 'escToTitle') continue;
    const sdl = native[what]
        ? `${native[what].cpu.toFixed(1)} % + ${native[what].server.toFixed(1)} %` : '-';
    console.log(`${what.padEnd(28)}${(figure.cpu.toFixed(1) + ' %').padStart(9)}` +
                `${(figure.wasmPerTick.toFixed(3) + ' ms').padStart(12)}${sdl.padStart(20)}`);
  }
})();
