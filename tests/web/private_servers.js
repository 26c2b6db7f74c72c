// The servers a browser with a window or a sound needs, each private to one run: an X server
// on a display number of its own and a sound server with a sink that plays to nowhere, both in a
// folder that is removed when they end.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until `ready` gives a true value, or fails naming `what` after `timeout` ms or when the
// process ends first.
async function waitFor(what, child, ready, log, timeout = 10000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = ready();
    if (value) return value;
    if (child.exitCode !== null || child.signalCode !== null || Date.now() > end) {
      child.kill('SIGKILL');
      throw new Error(`${what} did not start: ${fs.existsSync(log) ? fs.readFileSync(log) : ''}`);
    }
    await sleep(50);
  }
}

// The processes under `root`, from /proc: a browser's own helpers are its children.
function descendants(root) {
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
  const under = (pid) => pid && (parents.get(pid) === root || under(parents.get(pid)));
  return [...parents.keys()].filter(under);
}

const alive = (pid) => fs.existsSync(`/proc/${pid}`);

// Ends `child` and waits for it and for `helpers`, every process it had started, to be gone,
// so that nothing writes into a folder about to be removed.
async function stop(child, helpers = descendants(child.pid)) {
  await stopOne(child);
  const end = Date.now() + 5000;
  while (helpers.some(alive) && Date.now() < end) await sleep(50);
  for (const pid of helpers.filter(alive)) {
    try {
      process.kill(pid, 'SIGKILL');
    } catch (error) {
      // Gone meanwhile.
    }
  }
}

async function stopOne(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  if (await Promise.race([exited.then(() => true), sleep(3000)]) !== true) {
    child.kill('SIGKILL');
    await exited;
  }
}

// An Xvfb of width x height pixels; the server picks a free display number and says which.
// Gives {display, process, stop}.
async function startXvfb(width, height) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-xvfb-'));
  const log = path.join(folder, 'log');
  const xvfb = childProcess.spawn(
      'Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp',
               '-noreset'],
      {stdio: ['ignore', 'ignore', fs.openSync(log, 'w'), 'pipe']});
  let number = '';
  xvfb.stdio[3].on('data', (data) => { number += data; });
  await waitFor('Xvfb', xvfb, () => number.endsWith('\n'), log);
  return {
    display: ':' + number.trim(), process: xvfb,
    stop: async () => {
      await stop(xvfb);
      fs.rmSync(folder, {recursive: true, force: true});
    },
  };
}

// A PulseAudio of its own with one null sink. Without a sound server Firefox runs no
// AudioContext at all (its resume() never settles, and the page's beeps pile up unplayed);
// WebKit's would run on GStreamer's own fallback, but sounds into the same kind of server here.
// Gives {env, process, stop}, where env points a client at it.
async function startSoundServer() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-pulse-'));
  const runtime = path.join(folder, 'pulse');
  fs.mkdirSync(runtime, {mode: 0o700});
  const socket = path.join(runtime, 'native');
  const log = path.join(folder, 'log');
  // Its own home too: it keeps a cookie and state there, which would otherwise be root's.
  const env = {...process.env, HOME: folder, XDG_RUNTIME_DIR: folder, PULSE_RUNTIME_PATH: runtime,
               XDG_CONFIG_HOME: folder};
  delete env.DISPLAY;
  const pulse = childProcess.spawn('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=-1', '--disable-shm=yes', '--log-target=stderr',
    '-L', 'module-null-sink', '-L', `module-native-protocol-unix socket=${socket} auth-anonymous=1`,
  ], {env, stdio: ['ignore', 'ignore', fs.openSync(log, 'w')]});
  await waitFor('PulseAudio', pulse, () => fs.existsSync(socket), log);
  return {
    env: {PULSE_SERVER: 'unix:' + socket}, process: pulse,
    stop: async () => {
      await stop(pulse);
      fs.rmSync(folder, {recursive: true, force: true});
    },
  };
}

module.exports = {descendants, startSoundServer, startXvfb, stop};
