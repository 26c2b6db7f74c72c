// The page as an app: its manifest is valid and Chromium finds it installable, after one visit
// the page starts and plays with the server gone, at the folder and at index.html alike, and a
// new build, once the old page is closed, replaces all of the old one. Only Chromium is asked
// about the manifest: it asks the browser itself, and only Chromium installs a page.
//   node install_test.js path/to/build-web [--engine ENGINE]
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {serve, sleep} = require('./page_driver.js');
const {onPage, step, testArguments} = require('./steps.js');
const {taps, walk} = require('./walk.js');

const args = testArguments();
const {folder} = args;

onPage(args, {width: 390, height: 844, phone: true}, async (page) => {
  if (page.engine === 'chromium') await step('the manifest is valid and the page installable',
                                             async () => {
    const {url, errors, data} = await page.command('Page.getAppManifest');
    assert(url.endsWith('/manifest.webmanifest'), 'no manifest: ' + url);
    assert.deepStrictEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.strictEqual(manifest.name, 'Flonk zur Quapp');
    assert.strictEqual(manifest.display, 'fullscreen');
    const icons = await page.evaluate(`Promise.all(${JSON.stringify(manifest.icons)}.map(
        (icon) => new Promise((resolve) => {
          const image = new Image();
          image.onload = () => resolve([icon.sizes, icon.purpose, image.width, image.height]);
          image.onerror = () => resolve([icon.sizes, icon.purpose, 0, 0]);
          image.src = icon.src;
        })))`);
    assert.deepStrictEqual(icons, [['192x192', 'any', 192, 192], ['512x512', 'any', 512, 512],
                                   ['512x512', 'maskable', 512, 512]]);
    const {installabilityErrors} = await page.command('Page.getInstallabilityErrors');
    assert.deepStrictEqual(installabilityErrors, []);
  });
  await step('the service worker has kept the page\'s files', async () => {
    await page.until('navigator.serviceWorker.controller !== null', 60000);
    const cached = await page.evaluate(`caches.keys().then((names) => caches.open(names[0]))
        .then((cache) => cache.keys()).then((requests) => requests.length)`);
    assert(cached >= 5, `only ${cached} files in the cache`);
  });
  page.server.closeAllConnections();
  await new Promise((resolve) => page.server.close(resolve));
  for (const where of ['/', '/index.html']) {
    await step(`without the server, the game starts at ${where}`, async () => {
      await page.navigate(page.origin + where);
      await page.until('window.Module !== undefined && Module.flonk !== undefined && ' +
                       'Module.flonk.paints > 0', 60000);
    });
    await walk(page, taps, {until: 'title'});
  }
  await step('a new build replaces the old one whole once the old page is closed', async () => {
    // The same files but for index.html, and the service worker made again as the build
    // makes it.
    const build = fs.mkdtempSync(path.join(os.tmpdir(), 'flonk-build-'));
    fs.cpSync(folder, build, {recursive: true});
    const index = path.join(build, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>',
                                                                    '<!-- the next build --></body>'));
    const worker = fs.readFileSync(path.join(folder, 'service-worker.js'), 'utf8');
    const files = JSON.parse(worker.match(/const kFiles = (\[.*\]);/)[1].replace(/'/g, '"'));
    // The release, then the hash of the files.
    const version = (text) => text.match(/const kVersion = '([\w.-]+)'/)[1];
    const release = version(worker).replace(/-\w+$/, '');
    childProcess.execFileSync('cmake', [
      `-DFOLDER=${build}`, `-DFILES=${files.join('|')}`, `-DRELEASE=${release}`,
      `-DTEMPLATE=${path.join(__dirname, '../../web/service-worker.js')}`,
      '-P', path.join(__dirname, '../../cmake/web_version.cmake')]);
    const next = version(fs.readFileSync(path.join(build, 'service-worker.js'), 'utf8'));
    assert.notStrictEqual(next, version(worker), 'a changed file left the version as it was');
    page.server = await serve(build, Number(new URL(page.origin).port));
    try {
      // The open page looks for a new worker; it waits until no page of the old one is open.
      await page.navigate(page.origin + '/');
      await page.until(`navigator.serviceWorker.getRegistration().then((r) => r.update())
          .then(() => caches.keys()).then((names) => names.includes('flonk-${next}'))`, 60000);
      // Closed, the old page lets the new worker take over, which leaves only its own cache.
      const onlyNext = `caches.keys().then((names) => names.join() === 'flonk-${next}')`;
      for (let attempt = 0; ; attempt++) {
        await page.navigate('about:blank');
        await sleep(500);
        await page.navigate(page.origin + '/');
        await page.until('Module.flonk !== undefined', 60000);
        if (await page.evaluate(onlyNext)) break;
        assert(attempt < 10, 'the old build stays: ' + await page.evaluate('caches.keys()'));
      }
      assert(await page.evaluate('document.documentElement.outerHTML.includes("next build")'),
             'the old page is still served');
    } finally {
      fs.rmSync(build, {recursive: true, force: true});
    }
  });
});
