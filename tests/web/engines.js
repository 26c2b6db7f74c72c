// The page in each browser engine the tests know, behind one function: the drivers have the same
// methods and promises, and each says what it is (`engine`, `version`) and how its touches are
// made (`touches`).
//   const page = await openPage('firefox', folder, {width: 390, height: 844, phone: true});
'use strict';

const kDrivers = {
  chromium: () => require('./page_driver.js').Page,
  firefox: () => require('./firefox_page.js').FirefoxPage,
  webkit: () => require('./webkit_page.js').WebKitPage,
};
const kEngines = Object.keys(kDrivers);

function openPage(engine, folder, options = {}) {
  if (!kDrivers[engine]) throw new Error(`no engine ${engine}; there are ${kEngines.join(', ')}`);
  return kDrivers[engine]().open(folder, options);
}

module.exports = {kEngines, openPage};
