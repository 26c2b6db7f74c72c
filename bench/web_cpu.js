// CPU of the page in headless Chromium (the whole browser process tree, from /proc) in each
// part of the program, the wasm's own time per tick, and the time from an Esc on the intro to
// the title on the canvas; with a path to the native game, the same parts in its SDL window
// under Xvfb, in the same run.
//   node bench/web_cpu.js [--pixelated] build-web [build/flonk]
//   node bench/web_cpu.js --engine chromium,firefox,webkit [--rounds N] build-web [build/flonk]
// --engine measures the same parts in each browser given, in turn, and gives them side by side,
// with the CPU of the servers a browser needs beside its own: the X server of WebKit's window and
// the sound server of Firefox and WebKit; --rounds measures them so many times, in turn, and
// gives the medians. Firefox needs FLONK_NODE_MODULES (see tests/web/firefox_page.js).
// The modes below take the first engine --engine names (Chromium without it).
//   node bench/web_cpu.js --esc RUNS build-web [other-build-web ...]
//   node bench/web_cpu.js --compare ROUNDS old-build-web new-build-web [newer-build-web ...]
// --esc also times a tap on the on-screen Esc of an emulated phone, where the page has one.
//   node bench/web_cpu.js --same old-build-web new-build-web
// --same compares the two pages' canvases pixel for pixel on the title and the prompt.
// --compare measures the pages in turn, ROUNDS times each, and gives the medians side by side,
// each with its ratio to the first; a page with keys on the screen is measured at the title with
// them shown too.
// --pixelated measures the other way to scale: the canvas at 320x200, enlarged by the browser
// with nearest pixels (cheaper perhaps, but its rows are of unequal height at most sizes).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const {sleep} = require('../tests/web/page_driver.js');
const {openPage} = require('../tests/web/steps.js');

const kTickMillis = 65536 / 1193180 * 1000;
const kSeconds = 10;
// The intro is measured from so long after the page opened: in the first seconds a page that
// keeps itself for offline play fills its cache, and the browser does work of its own, the same
// for any build of the page (Chromium's renderer, about 55 ms of a core around 8 s). Either, in
// a short window, draws two builds' ratio towards 1: over the vertical ripple one build measured
// 0.71 of an older one in seconds 1 to 5 and 0.70 in 4 to 8, but 0.64 in the seconds between.
const kIntroFrom = 9;

// Nanoseconds on a CPU of each thread of the process tree of `root`, by thread id, from
// schedstat: /proc's utime and stime count whole 10 ms ticks, which at 5 % of a core are 20 in
// 4 s, and one tick either way was 5 % of a figure.
function runTimes(root) {
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      parents.set(Number(name), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]));
    } catch (error) {
      // Gone meanwhile.
    }
  }
  const times = new Map();
  for (const pid of parents.keys()) {
    let p = pid;
    while (p && p !== root) p = parents.get(p);
    if (!p) continue;
    try {
      for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
        const schedstat = fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8');
        times.set(Number(tid), Number(schedstat.split(' ')[0]));
      }
    } catch (error) {
      // Gone meanwhile.
    }
  }
  return times;
}

// Percent of one core over `seconds`, of each process tree: what each thread ran meanwhile,
// a thread that ended before the end uncounted.
async function measureEach(pids, seconds) {
  const start = pids.map(runTimes);
  const t0 = Date.now();
  await sleep(seconds * 1000);
  const wall = (Date.now() - t0) / 1000;
  return pids.map(runTimes).map((end, i) => {
    let ran = 0;
    for (const [tid, time] of end) ran += time - (start[i].get(tid) || 0);
    return (100 * ran / 1e9) / wall;
  });
}

// The time from an Esc on the intro, pressed on the keyboard or tapped on the screen (`tap`), to
// the end of the first paint after it. It counts from the event's own time stamp, when the
// browser took the key or the touch, so that its way to the page counts too.
async function escToTitle(page, tap = false) {
  await page.evaluate(`(() => {
    const page = Module.flonk, paint = page.paint;
    page.paintTimes = [];
    // The intro's frames have the banner's red text; the title has but a few letters' worth.
    page.paint = function() {
      paint.apply(this, arguments);
      const data = page.pixels.data;
      let red = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] === 0xAA && data[i + 1] === 0 && data[i + 2] === 0) red++;
      }
      page.paintTimes.push([performance.now(), red]);
    };
    for (const name of ['keydown', 'pointerdown']) {
      window.addEventListener(name, (e) => { page.keyTime = e.timeStamp; }, true);
    }
  })()`);
  await sleep(200);
  if (tap) await page.tap('Esc');
  else await page.press('Escape');
  await sleep(500);
  const [keyTime, paints] = await page.evaluate('[Module.flonk.keyTime, Module.flonk.paintTimes]');
  const painted = paints.find(([t, red]) => t >= keyTime && red < 200)?.[0];
  if (painted === undefined) throw new Error(`no paint after the key at ${keyTime}: ${paints}`);
  return painted - keyTime;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const half = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2;
};

// Only the key to screen, `runs` times on a fresh page each, the Esc at a random moment of the
// intro's tick; with `tap`, on an emulated phone's screen.
async function escFigures(engine, folder, runs, tap = false) {
  const times = [];
  for (let run = 0; run < runs; run++) {
    const page = await openPage(engine, folder, tap ? {width: 390, height: 844, phone: true} : {});
    try {
      await sleep(1000 + Math.random() * kTickMillis);
      times.push(await escToTitle(page, tap));
    } finally {
      await page.close();
    }
  }
  times.sort((a, b) => a - b);
  return {times, median: median(times)};
}

// The processes of the servers the page's browser needs besides itself, by name.
function serversOf(page) {
  return [['Xvfb', page.xvfb], ['PulseAudio', page.sound]].filter(([, server]) => server)
      .map(([name, server]) => ({name, pid: server.process.pid}));
}

async function webFigures(engine, folder, pixelated) {
  const opened = Date.now();
  const page = await openPage(engine, folder);
  if (pixelated) {
    await page.evaluate(`(() => {
      const page = Module.flonk;
      page.width = 320;
      page.height = 200;
      if (page.resizeDisplay) page.resizeDisplay(320, 200, 1, 1);
      else page.canvas.width = 320, page.canvas.height = 200;
      page.canvas.style.imageRendering = 'pixelated';
    })()`);
  }
  const servers = serversOf(page);
  const pids = [page.browser.pid, ...servers.map(({pid}) => pid)];
  const measure = async (seconds = kSeconds) => {
    const [browser, ...others] = await measureEach(pids, seconds);
    return {browser, servers: others.reduce((sum, cpu) => sum + cpu, 0)};
  };
  const figures = {version: page.version, servers: servers.map(({name}) => name).join(' and '),
                   parts: {}};
  const busy = async (what, run) => {
    const before = await page.evaluate('[Module.flonk.busy, performance.now()]');
    const {browser, servers: theirs} = await run();
    const figure = figures.parts[what] = {cpu: browser, servers: theirs};
    const after = await page.evaluate('[Module.flonk.busy, performance.now()]');
    const ticks = (after[1] - before[1]) / kTickMillis;
    figure.wasmPerTick = (after[0] - before[0]) / ticks;
  };
  try {
    // A page that keeps itself for offline play fetches its files once more at the first visit;
    // that is over before the intro is measured.
    await page.evaluate('navigator.serviceWorker.getRegistration().then((r) => r && ' +
                        'navigator.serviceWorker.ready)');
    await sleep(Math.max(kIntroFrom * 1000 - (Date.now() - opened), 0));
    await busy('intro', () => measure());
    figures.escToTitle = await escToTitle(page);
    await busy('title waiting for a key', () => measure());
    if (await page.evaluate('document.querySelector("button[data-key]") !== null')) {
      await page.evaluate('document.documentElement.classList.add("touch")');
      await sleep(500);
      await busy('title waiting, keys shown', () => measure());
      await page.evaluate('document.documentElement.classList.remove("touch")');
      await sleep(500);
    }
    await page.press('a');
    await busy('title letters', () => measure());
    await page.press('Escape');
    await sleep(2500);
    await busy('menu', () => measure());
    for (const key of ['1', '9', 'Enter']) await page.press(key);
    await sleep(4000);
    await busy('game (no key pressed)', () => measure());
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
  const started = Date.now();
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
    await sleep(Math.max(kIntroFrom * 1000 - (Date.now() - started), 0));
    figures.intro = await both();
    key('Escape');
    await sleep(500);
    figures['title waiting for a key'] = await both();
    key('a');
    figures['title letters'] = await both();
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

// The value of `--name VALUE`, taken out of the arguments, or null.
function option(args, name) {
  const at = args.indexOf(name);
  return at < 0 ? null : args.splice(at, 2)[1];
}

const serversNamed = (run) => run.servers !== '';

// The median of each figure over the runs of one engine.
function medians(runs) {
  const parts = {};
  for (const what of Object.keys(runs[0].parts)) {
    const of = (key) => median(runs.map((run) => run.parts[what][key]));
    parts[what] = {cpu: of('cpu'), servers: of('servers'), wasmPerTick: of('wasmPerTick')};
  }
  return {version: runs[0].version, escToTitle: median(runs.map((run) => run.escToTitle)), parts};
}

(async () => {
  const args = process.argv.slice(2);
  const engines = (option(args, '--engine') || 'chromium').split(',');
  const rounds = Number(option(args, '--rounds') || 1);
  const engine = engines[0];
  if (args[0] === '--esc') {
    // --esc RUNS build-web [another-build-web ...]: the key to screen of each page, side by side.
    const runs = Number(args[1]);
    for (const folder of args.slice(2)) {
      const hasKeys = fs.readFileSync(`${folder}/index.html`, 'utf8').includes('data-key');
      for (const tap of hasKeys ? [false, true] : [false]) {
        const {times, median: middle} = await escFigures(engine, folder, runs, tap);
        console.log(`${folder}: Esc ${tap ? 'tapped on the screen' : 'on the keyboard'} on the ` +
                    `intro to the title painted, ${runs} runs: min ${times[0].toFixed(1)} ` +
                    `median ${middle.toFixed(1)} max ${times[times.length - 1].toFixed(1)} ms ` +
                    `(${times.map((t) => t.toFixed(1))})`);
      }
    }
    return;
  }
  if (args[0] === '--same') {
    // --same old new: every device pixel of the canvas alike on screens that wait, the menu's
    // blinking entry left out.
    const pictures = [];
    for (const folder of args.slice(1, 3)) {
      const page = await openPage(engine, folder);
      const canvas = async () => page.evaluate(`(() => {
        const context = Module.flonk.context, {width, height} = context.canvas;
        const data = context.getImageData(0, 0, width, height).data;
        const top = Math.floor(56 * height / 200), bottom = Math.ceil(64 * height / 200);
        const kept = [...data].filter((v, i) => {
          const y = Math.floor(i / 4 / width);
          return y < top || y >= bottom;
        });
        return width + 'x' + height + ':' + kept.join(',');
      })()`);
      try {
        await sleep(1000);
        await page.press('Escape');
        await sleep(1500);
        const title = await canvas();
        await page.press('a');
        await sleep(300);
        await page.press('Escape');
        await sleep(2500);
        await page.press('1');
        await sleep(1000);
        pictures.push([title, await canvas()]);
      } finally {
        await page.close();
      }
    }
    ['title', 'prompt'].forEach((what, i) => {
      const [a, b] = [pictures[0][i], pictures[1][i]];
      console.log(`${what}: ${a.split(':')[0]} ${a === b ? 'identical' : 'DIFFERENT'}`);
    });
    return;
  }
  if (args[0] === '--compare') {
    // --compare ROUNDS old new...: the pages in turn, the medians of each part side by side, each
    // with its ratio to the first.
    const [rounds, folders] = [Number(args[1]), args.slice(2)];
    const runs = folders.map(() => []);
    for (let round = 0; round < rounds; round++) {
      for (const [i, folder] of folders.entries()) runs[i].push(await webFigures(engine, folder));
    }
    const cpu = (i, what) => {
      const values = runs[i].map((r) => r.parts[what]?.cpu).filter((v) => v !== undefined);
      return values.length ? median(values) : undefined;
    };
    console.log(`median of ${rounds} runs each, browser CPU in % of one core, and / the first`);
    folders.forEach((folder, i) => console.log(`  ${i + 1}: ${folder}`));
    console.log('part'.padEnd(28) + folders.map((f, i) => `${i + 1}`.padStart(8) +
                                                 (i ? '  /1'.padEnd(7) : '')).join(''));
    for (const what of Object.keys(runs[runs.length - 1][0].parts)) {
      const first = cpu(0, what);
      const cells = folders.map((folder, i) => {
        const value = cpu(i, what);
        const text = (value === undefined ? '-' : value.toFixed(1)).padStart(8);
        if (!i) return text;
        return text + `  ${first && value !== undefined ? (value / first).toFixed(2) : '-'}`
            .padEnd(7);
      });
      console.log(what.padEnd(28) + cells.join(''));
    }
    return;
  }
  const pixelated = args[0] === '--pixelated';
  if (pixelated) args.shift();
  const runs = Object.fromEntries(engines.map((name) => [name, []]));
  for (let round = 0; round < rounds; round++) {
    for (const name of engines) runs[name].push(await webFigures(name, args[0], pixelated));
  }
  const web = Object.fromEntries(engines.map((name) => [name, medians(runs[name])]));
  const native = args[1] ? await nativeFigures(args[1]) : {};
  console.log('Esc on the intro to the title painted: ' +
              engines.map((name) => `${name} ${web[name].escToTitle.toFixed(1)} ms`).join(', ') +
              ` (one tick ${kTickMillis.toFixed(1)} ms + one display frame 16.7 ms)`);
  console.log(`${rounds > 1 ? `median of ${rounds} runs each: ` : ''}browser CPU in % of one ` +
              'core, + that of the servers it needs; the wasm\'s own ms per tick');
  const kColumn = 26;
  console.log('part'.padEnd(28) +
              engines.map((name) => `${name} ${web[name].version}`.padStart(kColumn)).join('') +
              (args[1] ? 'SDL game + Xvfb CPU'.padStart(22) : ''));
  for (const what of Object.keys(web[engine].parts)) {
    const cells = engines.map((name) => {
      const {cpu, servers, wasmPerTick} = web[name].parts[what];
      const extra = serversNamed(runs[name][0]) ? ` +${servers.toFixed(1)}` : '';
      return `${cpu.toFixed(1)}${extra} %  ${wasmPerTick.toFixed(3)} ms`.padStart(kColumn);
    });
    const sdl = native[what]
        ? `${native[what].cpu.toFixed(1)} % + ${native[what].server.toFixed(1)} %` : '';
    console.log(what.padEnd(28) + cells.join('') + sdl.padStart(args[1] ? 22 : 0));
  }
  for (const name of engines) {
    if (serversNamed(runs[name][0])) console.log(`${name}'s servers: ${runs[name][0].servers}`);
  }
})();
