// The page of a build in a browser, played from outside as a user would: served from a folder on
// localhost, keys pressed and fingers put down through the browser's own input, the picture read
// from the canvas. This file holds what every engine shares and the page in headless Chromium,
// driven through the DevTools protocol over a pipe with node's own modules; another engine is a
// class of its own file with the same interface, and a line in the table of `openPage`
// (steps.js), by which the tests open the page in the engine they are given.
//
// A page, in any engine, has:
//   engine, version, touches  the engine's name ('chromium'), its version, and how a finger
//                         reaches the page: the browser's touch emulation, which makes touch and
//                         pointer events as a touch screen would, or pointer events made by a
//                         script in the page
//   static open(where, {width, height, phone, before})
//                         the browser started on the index.html of the folder `where`, served
//                         on localhost, or on the HTML file `where` opened from the disk (no
//                         `origin` then), with a viewport of
//                         width x height CSS pixels (960x720), as a desktop browser or, with
//                         `phone`, a phone with a touch screen and three device pixels to a CSS
//                         pixel; `before` is a script run before the page's own at every load.
//                         Resolves once the program has painted.
//   evaluate(expression)  the expression's value in the page as JSON would carry it; a promise
//                         is awaited; an exception in the page rejects
//   until(expression, ms) resolves once the expression is true in the page, polling; rejects
//                         after ms (30 s)
//   press(key, held)      the key down and up, named as KeyboardEvent.key names it ('Escape',
//                         'Shift', 'ArrowUp', '9', 'x'); with `held` ('Alt' or 'Control') that
//                         key down around it, and then it types no text
//   touch(type, points)   fingers on the touch screen: `points` is every finger down afterwards,
//                         {id, x, y} in CSS pixels; 'touchStart' puts the new ones down,
//                         'touchMove' moves them, 'touchEnd' lifts those not in `points`
//   tap(at, ms, times)    a finger on `at`, the accessible name of an on-screen key ('Esc',
//                         'Up', '9') or a point {x, y}, for ms (60), then lifted; `times` (1)
//                         taps one after the other as fast as the engine takes them
//   key(name)             the box of the on-screen key of that accessible name, as a screen
//                         reader finds it; rejects unless exactly one button has it
//   box(selector)         the box of the element, or null when it is not shown
//   click(selector)       the left mouse button pressed and let go in the middle of the element
//   resize(width, height) the viewport in CSS pixels; a phone turns to the orientation it gives
//   navigate(url)         the tab goes to the address, as if typed in; resolves once the browser
//                         has taken it, or in an engine that waits for it, once it has loaded
//   frame()               the picture on the canvas as a Frame: each of the game's 320x200
//                         pixels, sampled in its middle, as 0xRRGGBB
//   errors()              the uncaught exceptions of the page's scripts since open, as texts,
//                         or a promise of them
//   screenshot(file, scale)  the viewport as a PNG file, in device pixels times scale (1)
//   close()               the browser ended, the server closed, nothing left behind
// A box is {left, top, right, bottom, x, y} in CSS pixels of the viewport, x and y its middle.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const url = require('url');

const kTypes = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};

// Serves the folder on localhost, at `port` or at any free one.
function serve(folder, port = 0) {
  const server = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(request.url.split('?')[0])));
    const file = name.endsWith(path.sep) ? path.join(name, 'index.html') : name;
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, {'Content-Type': kTypes[path.extname(file)] || 'text/plain'});
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve(server)));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The keys the tests press, as a keyboard with the US layout sends them.
const kKeys = {
  Escape: {code: 'Escape', keyCode: 27},
  Enter: {code: 'Enter', keyCode: 13},
  ArrowUp: {code: 'ArrowUp', keyCode: 38},
  ArrowDown: {code: 'ArrowDown', keyCode: 40},
  ArrowLeft: {code: 'ArrowLeft', keyCode: 37},
  ArrowRight: {code: 'ArrowRight', keyCode: 39},
  Backspace: {code: 'Backspace', keyCode: 8},
  Shift: {code: 'ShiftLeft', keyCode: 16},
  Alt: {code: 'AltLeft', keyCode: 18},
  Control: {code: 'ControlLeft', keyCode: 17},
};

// The modifier bits of the protocol's key events.
const kModifiers = {Alt: 1, Control: 2};

function keyEvent(key) {
  if (kKeys[key]) return {key, ...kKeys[key]};
  const upper = key.toUpperCase();
  const code = /[0-9]/.test(key) ? 'Digit' + key : /[a-z]/i.test(key) ? 'Key' + upper : '';
  return {key, code, keyCode: upper.charCodeAt(0), text: key};
}

// Waits until the expression is true in the page, for a page of any engine; fails after
// `timeout` ms.
async function until(page, expression, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await page.evaluate(expression)) return;
    } catch (error) {
      // The page is still loading.
    }
    if (Date.now() > end) throw new Error('timed out waiting for ' + expression);
    await sleep(20);
  }
}

class ChromiumPage {
  static async open(where, {width = 960, height = 720, phone = false, before = null} = {}) {
    const page = new ChromiumPage();
    page.engine = 'chromium';
    page.touches = 'touch emulation (DevTools Input.dispatchTouchEvent)';
    const file = fs.statSync(where).isFile();
    page.server = file ? null : await serve(where);
    page.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-chromium-'));
    const flags = [
      '--headless', '--disable-gpu', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run',
      '--user-data-dir=' + page.profile, '--remote-debugging-pipe',
      `--window-size=${width},${height}`, '--autoplay-policy=no-user-gesture-required',
    ];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    page.browser = childProcess.spawn(process.env.CHROMIUM || 'chromium', [...flags, 'about:blank'],
                                      {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    page.browser.stderr.on('data', (d) => { page.log += d; });
    page.log = '';
    page.nextId = 1;
    page.waiting = new Map();
    page.listeners = new Map();
    let pending = '';
    page.browser.stdio[4].on('data', (chunk) => {
      pending += chunk.toString();
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        const message = JSON.parse(pending.slice(0, end));
        pending = pending.slice(end + 1);
        if (message.method) {
          for (const listener of page.listeners.get(message.method) || []) listener(message.params);
        }
        const waiter = page.waiting.get(message.id);
        if (!waiter) continue;
        page.waiting.delete(message.id);
        if (message.error) waiter.reject(new Error(JSON.stringify(message.error)));
        else waiter.resolve(message.result);
      }
    });
    page.version = (await page.send('Browser.getVersion')).product.split('/').pop();
    const {targetInfos} = await page.send('Target.getTargets');
    const target = targetInfos.find((t) => t.type === 'page');
    ({sessionId: page.session} = await page.send('Target.attachToTarget',
                                                 {targetId: target.targetId, flatten: true}));
    page.exceptions = [];
    page.on('Runtime.exceptionThrown', ({exceptionDetails: e}) => page.exceptions.push(
        e.text + (e.exception ? ': ' + e.exception.description : '')));
    await page.command('Runtime.enable');
    page.phone = phone;
    await page.resize(width, height);
    if (phone) await page.command('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
    page.origin = file ? null : `http://127.0.0.1:${page.server.address().port}`;
    if (before) {
      await page.command('Page.enable');
      await page.command('Page.addScriptToEvaluateOnNewDocument', {source: before});
    }
    // A page from a file has no origin to grant anything to.
    if (!file) {
      await page.command('Browser.grantPermissions',
                         {origin: page.origin, permissions: ['wakeLockScreen']});
    }
    await page.command('Page.navigate', {
      url: file ? url.pathToFileURL(path.resolve(where)).href : page.origin + '/index.html',
    });
    await page.until('Module.flonk !== undefined && Module.flonk.paints > 0', 60000);
    return page;
  }

  async resize(width, height) {
    const screenOrientation = width > height ? {type: 'landscapePrimary', angle: 90}
                                             : {type: 'portraitPrimary', angle: 0};
    await this.command('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: this.phone ? 3 : 1, mobile: this.phone, screenOrientation,
    });
  }

  async navigate(address) {
    await this.command('Page.navigate', {url: address});
  }

  // For Chromium's own tests: `listener` is called with the parameters of each event `method`
  // of the protocol, and `command` sends one to the page.
  on(method, listener) {
    this.listeners.set(method, [...(this.listeners.get(method) || []), listener]);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = JSON.stringify({id, method, params, sessionId});
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject});
      this.browser.stdio[3].write(message + '\0');
    });
  }

  command(method, params = {}) {
    return this.send(method, params, this.session);
  }

  async evaluate(expression) {
    const {result, exceptionDetails} = await this.command(
        'Runtime.evaluate', {expression, awaitPromise: true, returnByValue: true});
    if (exceptionDetails) throw new Error(exceptionDetails.text + ': ' + expression);
    return result.value;
  }

  until(expression, timeout = 30000) {
    return until(this, expression, timeout);
  }

  async press(key, held = null) {
    if (held) await this.keyDown(held, kModifiers[held]);
    await this.keyDown(key, held ? kModifiers[held] : 0);
    await this.keyUp(key, held ? kModifiers[held] : 0);
    if (held) await this.keyUp(held, 0);
  }

  async keyDown(key, modifiers) {
    const event = keyEvent(key);
    const text = modifiers ? undefined : event.text;
    await this.command('Input.dispatchKeyEvent', {
      type: text ? 'keyDown' : 'rawKeyDown', text, modifiers, key: event.key, code: event.code,
      windowsVirtualKeyCode: event.keyCode,
    });
  }

  async keyUp(key, modifiers) {
    const event = keyEvent(key);
    await this.command('Input.dispatchKeyEvent', {
      type: 'keyUp', modifiers, key: event.key, code: event.code,
      windowsVirtualKeyCode: event.keyCode,
    });
  }

  async box(selector) {
    return this.evaluate(`(() => {
      const e = document.querySelector(${JSON.stringify(selector)});
      if (!e || !e.getClientRects().length) return null;
      const r = e.getBoundingClientRect();
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
              x: r.left + r.width / 2, y: r.top + r.height / 2};
    })()`);
  }

  async key(name) {
    const {nodes} = await this.command('Accessibility.queryAXTree', {
      backendNodeId: await this.documentNode(), accessibleName: name, role: 'button',
    });
    if (nodes.length !== 1) throw new Error(`${nodes.length} buttons named ${name}`);
    const {object} = await this.command('DOM.resolveNode', {backendNodeId: nodes[0].backendDOMNodeId});
    const {result} = await this.command('Runtime.callFunctionOn', {
      objectId: object.objectId, returnByValue: true, functionDeclaration: `function() {
        const r = this.getBoundingClientRect();
        return {left: r.left, top: r.top, right: r.right, bottom: r.bottom,
                x: r.left + r.width / 2, y: r.top + r.height / 2};
      }`,
    });
    return result.value;
  }

  async documentNode() {
    const {root} = await this.command('DOM.getDocument', {depth: 0});
    return root.backendNodeId;
  }

  async touch(type, points) {
    await this.command('Input.dispatchTouchEvent', {
      type, touchPoints: points.map(({id, x, y}) => ({id, x, y, radiusX: 8, radiusY: 8})),
    });
  }

  // The touches are sent without waiting for the browser to take each one, which it does only
  // at its next frame: taps that each waited would be too slow to outrun the game.
  async tap(name, ms = 60, times = 1) {
    const at = typeof name === 'string' ? await this.key(name) : name;
    const sent = [];
    for (let i = 0; i < times; i++) {
      sent.push(this.touch('touchStart', [{id: 0, x: at.x, y: at.y}]));
      if (ms) await sleep(ms);
      sent.push(this.touch('touchEnd', []));
    }
    await Promise.all(sent);
  }

  async click(selector) {
    const {x, y} = await this.box(selector);
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.command('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
    }
  }

  async frame() {
    return Frame.read(this);
  }

  errors() {
    return [...this.exceptions];
  }

  async screenshot(file, scale = 1) {
    const clip = scale === 1 ? undefined : await this.evaluate(
        `({x: 0, y: 0, width: innerWidth, height: innerHeight, scale: ${scale}})`);
    const {data} = await this.command('Page.captureScreenshot', {format: 'png', clip});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }

  async close() {
    const exited = new Promise((resolve) => this.browser.once('exit', resolve));
    if (this.browser.exitCode === null && this.browser.signalCode === null) {
      this.send('Browser.close').catch(() => {});
      if (await Promise.race([exited.then(() => true), sleep(5000)]) !== true) {
        this.browser.kill('SIGKILL');
        await exited;
      }
    }
    if (this.server) this.server.close();
    fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 5});
  }
}

// The picture on the canvas, sampled at the middle of each of the game's 320x200 pixels, as
// one 0xRRGGBB number a pixel in base 36. It is read through the page's context: a canvas handed
// to an offscreen canvas has none of its own.
const kReadCanvas = `() => {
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
}`;

// The frame on the canvas now, and the one the page paints next, read as soon as it is painted;
// only the first where nothing is painted for kStillMillis. A piece that stands still blinks,
// shown at one tick and gone at the next: a look every so often may fall on the same phase of
// the blink every time (a look each 100 ms that takes 10 ms comes every two ticks), where two
// paints one after the other show both. The page's paint is wrapped for it once a page.
const kStillMillis = 300;
const kReadTwoFrames = `(() => {
  const read = ${kReadCanvas};
  const page = Module.flonk;
  if (!page.afterPaint) {
    page.afterPaint = [];
    const paint = page.paint;
    page.paint = function(...args) {
      paint(...args);
      const waiting = page.afterPaint;
      page.afterPaint = [];
      for (const then of waiting) then();
    };
  }
  const now = read();
  return new Promise((resolve) => {
    const still = setTimeout(() => resolve([now]), ${kStillMillis});
    page.afterPaint.push(() => {
      clearTimeout(still);
      resolve([now, read()]);
    });
  });
})()`;

const parseFrame = (text) => new Frame(text.split(',').map((v) => parseInt(v, 36)));

class Frame {
  // The frame on the canvas of a page of any engine.
  static async read(page) {
    return parseFrame(await page.evaluate(`(${kReadCanvas})()`));
  }

  // The frame on the canvas and the next one painted, or only the first on a still screen.
  static async readTwo(page) {
    return (await page.evaluate(kReadTwoFrames)).map(parseFrame);
  }

  constructor(pixels) { this.pixels = pixels; }
  at(x, y) { return this.pixels[y * 320 + x]; }
  count(colour) { return this.pixels.filter((p) => p === colour).length; }
  lit() { return this.pixels.filter((p) => p !== 0).length; }
  // Pixels that differ, leaving out the rows `skip` = {top, bottom} when given.
  differences(other, skip = null) {
    const kept = (i) => !skip || i < skip.top * 320 || i >= (skip.bottom + 1) * 320;
    return this.pixels.filter((p, i) => kept(i) && p !== other.pixels[i]).length;
  }
  // The leftmost and rightmost lit pixel of text row `row` (8 pixel rows from 8 * row), or
  // null when the row is black.
  litColumns(row) {
    let left = 320, right = -1;
    for (let y = 8 * row; y < 8 * row + 8; y++) {
      for (let x = 0; x < 320; x++) {
        if (this.at(x, y) === 0) continue;
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
    return right < 0 ? null : {left, right};
  }
  // The lowest text row with a lit pixel.
  lastTextRow() {
    for (let row = 24; row >= 0; row--) if (this.litColumns(row)) return row;
    return -1;
  }
  // The middle of the pixels of one colour, or null when there are none.
  centre(colour) {
    let sx = 0, sy = 0, n = 0;
    this.pixels.forEach((p, i) => {
      if (p === colour) { sx += i % 320; sy += Math.floor(i / 320); n++; }
    });
    return n ? {x: sx / n, y: sy / n} : null;
  }
}

// Colours of the VGA palette the checks look for.
const kColour = {red: 0xAA0000, lightBlue: 0x5555FF, lightGreen: 0x55FF55, yellow: 0xFFFF55,
                 brightRed: 0xFF0000};

module.exports = {ChromiumPage, Frame, kColour, serve, sleep, until};
