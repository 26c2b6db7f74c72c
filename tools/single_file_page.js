// Makes the page one file that plays from the disk: every file the page names is put inside it,
// scripts as scripts, pictures as data: addresses, a text as a section of the page that its link
// shows. Each file the page names has to be given, so that a file added to the page later
// cannot be left outside; one given as nothing is left out with the element that names it.
//   node single_file_page.js INDEX.html OUT.html NAME=PATH... [NAME=]
'use strict';
const fs = require('fs');
const path = require('path');

const [index, out, ...given] = process.argv.slice(2);
if (!index || !out) {
  throw new Error('usage: node single_file_page.js INDEX.html OUT.html NAME=PATH... [NAME=]');
}
const files = new Map(given.map((pair) => {
  const at = pair.indexOf('=');
  return [pair.slice(0, at), pair.slice(at + 1)];
}));

function content(name) {
  if (!files.has(name)) throw new Error(`the page names ${name}, which was not given`);
  return fs.readFileSync(files.get(name));
}

// A text in an HTML element, where it can end nothing early.
const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
// A script inside <script>: "</script" would end the element, "<!--" change how it is read.
const escapeScript = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');

// The texts shown inside the page, each at the address #its-id.
const sections = [];
const sectionId = (name) => name.replace(/[^A-Za-z0-9]+/g, '-').toLowerCase();

// What becomes of an address in an attribute, by the kind of file.
const kInline = {
  '.png': (name) => 'data:image/png;base64,' + content(name).toString('base64'),
  '.txt': (name) => {
    sections.push(`<section id="${sectionId(name)}" class="inlined-text" hidden>` +
                  `<p><a href="#">&#x2715;</a></p><pre>${escapeHtml(content(name).toString())}</pre>` +
                  '</section>');
    return '#' + sectionId(name);
  },
};

let html = fs.readFileSync(index, 'utf8');
// An element whose file is given as nothing goes, with the line it stands on.
html = html.replace(/^[ \t]*<[^>]*\b(?:src|href)="([^":#]+)"[^>]*>(?:<\/script>)?[ \t]*\n/gm,
                    (element, name) => files.get(name) === '' ? '' : element);
html = html.replace(/<script src="([^":#]+)"><\/script>/g,
                    (element, name) => `<script>\n${escapeScript(content(name).toString())}\n</script>`);
html = html.replace(/\b(src|href)="([^":#]+)"/g, (attribute, key, name) => {
  const inline = kInline[path.extname(name)];
  if (!inline) throw new Error(`the page names ${name}, which cannot be put inside it`);
  return `${key}="${inline(name)}"`;
});
if (sections.length) {
  const style = '<style>.inlined-text:target { display: block; position: fixed; inset: 0; ' +
                'overflow: auto; margin: 0; padding: 8px 16px; background: #000; color: #ddd; ' +
                'user-select: text; -webkit-user-select: text; z-index: 1; } ' +
                '.inlined-text a { color: #ddd; }</style>\n';
  html = html.replace('</head>', style + '</head>').replace('</body>', sections.join('\n') + '\n</body>');
}
fs.writeFileSync(out + '.part', html);
fs.renameSync(out + '.part', out);
