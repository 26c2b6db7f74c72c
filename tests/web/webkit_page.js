// The page in WebKitGTK's MiniBrowser on a private Xvfb, served from a folder on localhost and
// driven by WebKitWebDriver, W3C WebDriver over HTTP with node's own http module.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const url = require('url');
const {serve, sleep} = require('./page_driver.js');
const {descendants, startSoundServer, startXvfb, stop} = require('./private_servers.js');
const {WebDriverPage, kBoxOf} = require('./webdriver_page.js');

const kMiniBrowser = ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']
    .map((folder) => path.join(folder, 'webkit2gtk-4.1/MiniBrowser')).find(fs.existsSync);

// How WebDriver names an element it hands over.
const kElement = 'element-6066-11e4-a52e-4f735466cecf';

// A touch as the page would see it from a touch screen, made by script: WebKitGTK builds no
// touch input for WebDriver and turns a touch action into the mouse. It is given the changes as
// WebDriverPage.changesTo makes them, and the fingers already down as their ids and then the
// elements they went down on: a finger's events go there, as a touch's do. It gives the fingers
// down afterwards the same way. Each touch event names only the finger that changed.
const kDispatchTouches = `function(changes, ids, ...elements) {
  const targets = new Map(ids.map((id, i) => [id, elements[i]]));
  for (const change of changes) {
    if (change.type === 'down') {
      targets.set(change.id, document.elementFromPoint(change.x, change.y) ||
                             document.documentElement);
    }
    const target = targets.get(change.id);
    if (change.type === 'up') targets.delete(change.id);
    const common = {bubbles: true, cancelable: true, composed: true, clientX: change.x,
                    clientY: change.y, screenX: change.x, screenY: change.y};
    const pointer = (type, extra = {}) => target.dispatchEvent(new PointerEvent(type, {
      ...common, pointerId: 2 + change.id, pointerType: 'touch', isPrimary: change.primary,
      width: 16, height: 16, pressure: change.type === 'up' ? 0 : 0.5,
      button: change.type === 'move' ? -1 : 0, buttons: change.type === 'up' ? 0 : 1, ...extra}));
    // WebKit's Touch is no constructor, but it still has the old way to make one.
    const touch = (type) => {
      let here;
      try {
        here = new Touch({identifier: change.id, target, clientX: change.x, clientY: change.y,
                          radiusX: 8, radiusY: 8});
      } catch (error) {
        here = document.createTouch(window, target, change.id, change.x, change.y, change.x,
                                    change.y);
      }
      const list = (...touches) => document.createTouchList ? document.createTouchList(...touches)
                                                            : touches;
      const touches = type === 'touchend' ? list() : list(here);
      target.dispatchEvent(new TouchEvent(type, {...common, touches, targetTouches: touches,
                                                 changedTouches: list(here)}));
    };
    const kinds = {
      down: () => { pointer('pointerover'); pointer('pointerenter', {bubbles: false});
                    pointer('pointerdown'); touch('touchstart'); },
      move: () => { pointer('pointermove'); touch('touchmove'); },
      up: () => { pointer('pointerup'); pointer('pointerout');
                  pointer('pointerleave', {bubbles: false}); touch('touchend'); },
    };
    kinds[change.type]();
  }
  return [[...targets.keys()], ...targets.values()];
}`;

// The uncaught exceptions and rejections of the page's scripts, kept where errors() reads them:
// in the tab's session storage, which a reload keeps, or where there is none, in the document.
const kErrorsKey = 'flonk-driver-errors';
const kRecordErrors = `(() => {
  const record = (text) => {
    try {
      const kept = JSON.parse(sessionStorage.getItem('${kErrorsKey}') || '[]');
      sessionStorage.setItem('${kErrorsKey}', JSON.stringify([...kept, text]));
    } catch (error) {
      (window.flonkDriverErrors = window.flonkDriverErrors || []).push(text);
    }
  };
  addEventListener('error', (e) => record(String(e.message)));
  addEventListener('unhandledrejection', (e) => record('in a promise: ' + String(e.reason)));
})();`;

// Said before the page's own script on a phone: a touch screen's pointer.
const kCoarsePointer = `(() => {
  const matchMedia = window.matchMedia.bind(window);
  const kPhone = {'(pointer: coarse)': true, '(pointer: fine)': false, '(hover: none)': true,
                  '(hover: hover)': false, '(any-pointer: coarse)': true};
  window.matchMedia = (query) => {
    const answer = kPhone[query.trim()];
    if (answer === undefined) return matchMedia(query);
    const list = matchMedia('all');
    Object.defineProperty(list, 'matches', {value: answer});
    Object.defineProperty(list, 'media', {value: query});
    return list;
  };
  Object.defineProperty(Navigator.prototype, 'maxTouchPoints', {get: () => 5});
})();`;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// `script` at the top of an HTML document's head: WebDriver has no way to run script before a
// page's own.
const withScript = (text, script) => text.replace('<head>', `<head><script>${script}</script>`);

// Serves the folder as serve() does, but with `script` in each HTML document.
async function serveWithScript(folder, script) {
  const server = await serve(folder);
  const [plain] = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(request.url.split('?')[0])));
    const file = name.endsWith(path.sep) ? path.join(name, 'index.html') : name;
    if (!file.endsWith('.html')) return plain(request, response);
    fs.readFile(file, 'utf8', (error, text) => {
      if (error) return plain(request, response);
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end(withScript(text, script));
    });
  });
  return server;
}

class WebKitPage extends WebDriverPage {
  // As ChromiumPage.open. There is no emulation in WebKit: the window is the viewport
  // (MiniBrowser full screen, without its toolbar, which would hold the window at 447 pixels or
  // wider), and a phone's three device pixels to a CSS pixel are GTK's scale. A page opened from
  // a file is a copy of it with the script that runs before the page's own, in a folder of its
  // own.
  static async open(where, {width = 960, height = 720, phone = false, before = null} = {}) {
    const page = new WebKitPage();
    page.targets = new Map();  // the elements the fingers went down on, by their ids
    page.engine = 'webkit';
    page.touches = 'pointer and touch events dispatched by script, the coarse pointer told';
    page.phone = phone;
    const scale = phone ? 3 : 1;
    page.work = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-webkit-'));
    try {
      const script = [kRecordErrors, phone ? kCoarsePointer : '', before || ''].join('\n');
      let address;
      if (fs.statSync(where).isFile()) {
        page.server = null;
        page.origin = null;
        const copy = path.join(page.work, 'page', path.basename(where));
        fs.mkdirSync(path.dirname(copy));
        fs.writeFileSync(copy, withScript(fs.readFileSync(where, 'utf8'), script));
        address = url.pathToFileURL(copy).href;
      } else {
        page.server = await serveWithScript(where, script);
        page.origin = `http://127.0.0.1:${page.server.address().port}`;
        address = page.origin + '/index.html';
      }
      // A phone turns within a screen that holds it either way.
      const side = Math.max(width, height) * scale;
      page.xvfb = await startXvfb(phone ? side : width, phone ? side : height);
      page.sound = await startSoundServer();
      page.port = await freePort();
      // Without a GPU, WebKit's accelerated compositing runs on Mesa's software GL, which
      // costs more than a whole core while the picture moves, four times what the page costs
      // without it: it is drawn without, as Chromium is told --disable-gpu.
      // WEBKIT_DISABLE_COMPOSITING_MODE=0 puts it back (bench/web_cpu.js --engine webkit).
      const env = {
        ...process.env, ...page.sound.env, DISPLAY: page.xvfb.display, GDK_SCALE: String(scale),
        WEBKIT_DISABLE_COMPOSITING_MODE: process.env.WEBKIT_DISABLE_COMPOSITING_MODE || '1',
        HOME: page.work, XDG_CONFIG_HOME: page.work, XDG_CACHE_HOME: page.work,
        XDG_DATA_HOME: page.work, XDG_RUNTIME_DIR: page.work, NO_AT_BRIDGE: '1',
      };
      delete env.WAYLAND_DISPLAY;
      page.log = '';
      page.browser = childProcess.spawn(process.env.WEBKIT_WEBDRIVER || 'WebKitWebDriver',
                                        ['--port=' + page.port],
                                        {env, stdio: ['ignore', 'pipe', 'pipe']});
      for (const stream of [page.browser.stdout, page.browser.stderr]) {
        stream.on('data', (d) => { page.log += d; });
      }
      const {sessionId, capabilities} = await page.newSession({
        'webkitgtk:browserOptions': {
          binary: process.env.MINIBROWSER || kMiniBrowser,
          args: ['--automation', '--full-screen', '--autoplay-policy=allow'],
        },
      });
      page.session = sessionId;
      page.version = capabilities.browserVersion;
      await page.resize(width, height);
      await page.navigate(address);
      await page.until('Module.flonk !== undefined && Module.flonk.paints > 0', 60000);
    } catch (error) {
      await page.close();
      throw error;
    }
    return page;
  }

  // One request to the driver; gives the answer's value.
  request(method, where, body) {
    const data = body === undefined ? undefined : JSON.stringify(body);
    return new Promise((resolve, reject) => {
      const request = http.request({
        host: '127.0.0.1', port: this.port, method, path: where,
        headers: data ? {'Content-Type': 'application/json',
                         'Content-Length': Buffer.byteLength(data)} : {},
      }, (response) => {
        let text = '';
        response.setEncoding('utf8');
        response.on('data', (chunk) => { text += chunk; });
        response.on('end', () => {
          let answer;
          try {
            answer = JSON.parse(text || '{}').value;
          } catch (error) {
            return reject(new Error(`${method} ${where}: ${text}`));
          }
          if (response.statusCode >= 400) {
            reject(new Error(`${method} ${where}: ${answer.error}: ${answer.message}`));
          } else {
            resolve(answer);
          }
        });
      });
      request.on('error', reject);
      if (data) request.write(data);
      request.end();
    });
  }

  command(method, where, body) {
    return this.request(method, `/session/${this.session}${where}`, body);
  }

  // The driver listens soon after it starts; until then a request finds no one.
  async newSession(options) {
    const end = Date.now() + 10000;
    for (;;) {
      try {
        return await this.request('POST', '/session', {capabilities: {alwaysMatch: options}});
      } catch (error) {
        if (error.code !== 'ECONNREFUSED' || Date.now() > end) {
          throw new Error(error.message + '\n' + this.log);
        }
      }
      await sleep(50);
    }
  }

  // The window, and with it the viewport, becomes width x height; a phone turns to the
  // orientation that gives.
  async resize(width, height) {
    await this.command('POST', '/window/rect', {x: 0, y: 0, width, height});
  }

  async navigate(address) {
    this.fingers.clear();
    this.targets.clear();
    await this.command('POST', '/url', {url: address});
  }

  // The value of an expression in the page; promises are awaited. `args` go to a function
  // expression as its arguments; elements come back as WebDriver's references.
  async evaluate(expression, args = null) {
    const {value, error} = await this.command('POST', '/execute/async', {
      script: `const done = arguments[arguments.length - 1];
        const args = [...arguments].slice(0, -1);
        Promise.resolve().then(() => {
          const value = (0, eval)(${JSON.stringify(args ? `(${expression})` : expression)});
          return ${args ? 'value(...args)' : 'value'};
        }).then((value) => done({value}),
                (error) => done({error: String(error) + ' ' + (error && error.stack)}));`,
      args: args || [],
    });
    if (error !== undefined) throw new Error(error + ': ' + expression);
    return value;
  }

  actions(sources) {
    return this.command('POST', '/actions', {actions: sources});
  }

  errors() {
    return this.evaluate(`(() => {
      let kept = [];
      try {
        kept = JSON.parse(sessionStorage.getItem('${kErrorsKey}') || '[]');
      } catch (error) {
        // No session storage here: the document's own list only.
      }
      return [...kept, ...(window.flonkDriverErrors || [])];
    })()`);
  }

  // The on-screen key that a keyboard calls `name`, as a screen reader finds it: a button
  // whose accessible name WebKit computes as `name`.
  async key(name) {
    const candidates = await this.command('POST', '/elements',
                                          {using: 'css selector', value: 'button, [role=button]'});
    // WebKit computes no role for an element that is not shown, and fails instead.
    const boxes = await this.evaluate(`(...elements) => elements.map(${kBoxOf})`, candidates);
    const found = [];
    for (const [i, element] of candidates.entries()) {
      if (!boxes[i]) continue;
      const id = element[kElement];
      if (await this.command('GET', `/element/${id}/computedlabel`) !== name) continue;
      const role = await this.command('GET', `/element/${id}/computedrole`);
      if (role === 'button') found.push(boxes[i]);
    }
    if (found.length !== 1) throw new Error(`${found.length} buttons named ${name}`);
    return found[0];
  }

  // The changes made into events by script, in one command. An element handed over within an
  // object is not one any more; as an argument of its own it is.
  async sendTouches(changes) {
    if (!changes.length) return;
    const [ids, ...elements] = await this.evaluate(kDispatchTouches, [
      changes, [...this.targets.keys()], ...this.targets.values()]);
    this.targets = new Map(ids.map((id, i) => [id, elements[i]]));
  }

  // The viewport as a PNG file, in device pixels.
  async screenshot(file, scale = 1) {
    if (scale !== 1) throw new Error('WebKit takes the viewport in its own device pixels only');
    fs.writeFileSync(file, Buffer.from(await this.command('GET', '/screenshot'), 'base64'));
  }

  async close() {
    // MiniBrowser's helpers outlive it for a moment; they are known while it still runs.
    const helpers = this.browser ? descendants(this.browser.pid) : [];
    if (this.session) await this.command('DELETE', '').catch(() => {});
    if (this.browser) await stop(this.browser, helpers);
    if (this.sound) await this.sound.stop();
    if (this.xvfb) await this.xvfb.stop();
    if (this.server) this.server.close();
    fs.rmSync(this.work, {recursive: true, force: true, maxRetries: 5});
  }
}

module.exports = {WebKitPage};
