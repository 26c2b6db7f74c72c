// The page in headless Firefox, served from a folder on localhost and driven over WebDriver
// BiDi through puppeteer-core, which tests/web/package.json names (`npm ci` in a folder of the
// build; FLONK_NODE_MODULES says which). No geckodriver: puppeteer speaks BiDi to Firefox's own
// remote agent.
'use strict';
const fs = require('fs');
const path = require('path');
const url = require('url');
const {serve} = require('./page_driver.js');
const {startSoundServer} = require('./private_servers.js');
const {WebDriverPage, kBoxOf} = require('./webdriver_page.js');

function puppeteer() {
  const folder = process.env.FLONK_NODE_MODULES;
  return require(folder ? require.resolve('puppeteer-core', {paths: [folder]}) : 'puppeteer-core');
}

// What Firefox is told at start: the page may sound without a click first, as Chromium is
// told too; a page left is gone, as the tests take it, instead of kept in the back-forward
// cache, where it would still hold on to its service worker and keep a new one waiting; and for
// a phone, a touch screen for its only pointer, so that the page's `(pointer: coarse)` holds and
// touches arrive as touch events as well as pointer events.
const kPreferences = {
  'media.autoplay.default': 0, 'media.autoplay.blocking_policy': 0,
  'browser.sessionhistory.max_total_viewers': 0,
};
const kPhonePreferences = {
  'dom.w3c_touch_events.enabled': 1, 'ui.primaryPointerCapabilities': 1,
  'ui.allPointerCapabilities': 1, 'dom.maxtouchpoints.testing.value': 5,
};

class FirefoxPage extends WebDriverPage {
  // As ChromiumPage.open: the folder served or the HTML file opened from the disk, a viewport of
  // width x height, a phone with three device pixels to a CSS pixel, and `before` run in each
  // document before the page's own script.
  static async open(where, {width = 960, height = 720, phone = false, before = null} = {}) {
    const page = new FirefoxPage();
    page.engine = 'firefox';
    page.touches = 'BiDi touch actions, as pointer events and touch events';
    page.phone = phone;
    const file = fs.statSync(where).isFile();
    page.server = file ? null : await serve(where);
    page.origin = file ? null : `http://127.0.0.1:${page.server.address().port}`;
    page.exceptions = [];
    try {
      page.sound = await startSoundServer();
      page.puppeteer = await puppeteer().launch({
        browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
        executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
        env: {...process.env, ...page.sound.env},
        extraPrefsFirefox: {...kPreferences, ...(phone ? kPhonePreferences : {})},
      });
      page.browser = page.puppeteer.process();
      page.version = (await page.puppeteer.version()).split('/').pop();
      // Firefox grants fullscreen only to a tab that has been brought to the front, and the
      // one it starts with never is under remote control.
      const [first] = await page.puppeteer.pages();
      page.tab = await page.puppeteer.newPage();
      await page.tab.bringToFront();
      await first.close();
      page.tab.on('pageerror', (error) => page.exceptions.push(String(error.message || error)));
      page.context = page.tab.mainFrame().browsingContext;
      await page.resize(width, height);
      if (before) await page.tab.evaluateOnNewDocument(before);
      await page.navigate(file ? url.pathToFileURL(path.resolve(where)).href
                               : page.origin + '/index.html');
      await page.until('Module.flonk !== undefined && Module.flonk.paints > 0', 60000);
    } catch (error) {
      await page.close();
      throw error;
    }
    return page;
  }

  // The viewport becomes width x height; a phone turns to the orientation that gives.
  async resize(width, height) {
    await this.context.setViewport({viewport: {width, height},
                                    devicePixelRatio: this.phone ? 3 : 1});
  }

  async navigate(address) {
    await this.tab.goto(address, {waitUntil: 'load'});
  }

  // The value of an expression in the page; promises are awaited.
  async evaluate(expression) {
    return this.tab.evaluate(expression);
  }

  actions(sources) {
    return this.context.performActions(sources);
  }

  errors() {
    return [...this.exceptions];
  }

  // The on-screen key that a keyboard calls `name`, as a screen reader finds it: a button of
  // that accessible name in Firefox's accessibility tree.
  async key(name) {
    const found = await this.tab.$$(`aria/${name}[role="button"]`);
    if (found.length !== 1) throw new Error(`${found.length} buttons named ${name}`);
    return found[0].evaluate(new Function('e', `return (${kBoxOf})(e);`));
  }

  // The viewport as a PNG file, in device pixels.
  async screenshot(file, scale = 1) {
    if (scale !== 1) throw new Error('Firefox takes the viewport in its own device pixels only');
    await this.tab.screenshot({path: file});
  }

  async close() {
    if (this.puppeteer) {
      const exited = this.browser.exitCode === null
          ? new Promise((resolve) => this.browser.once('exit', resolve)) : null;
      await this.puppeteer.close().catch(() => this.browser.kill('SIGKILL'));
      if (exited) await exited;
    }
    if (this.sound) await this.sound.stop();
    if (this.server) this.server.close();
  }
}

module.exports = {FirefoxPage};
