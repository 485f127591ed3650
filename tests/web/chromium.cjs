// The browser build's page in headless Chromium, for the browser test and the
// browser benchmark: sandpiper-server serving the page on a free port,
// Debian's chromium (on PATH, or CHROMIUM) driven by puppeteer-core, and pages
// whose console lines can be waited for.
'use strict';
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(root, 'build/web-test/node_modules/puppeteer-core'));
const kViewport = {width: 1280, height: 720};
const kDump = /^\{"effects"/;  // the driver's dump line

function chromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], {encoding: 'utf8'}).trim();
    } catch (e) {
      // not this one
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM to its path');
}

// sandpiper-server on any free port; its first line names the address.
function serve(serverBinary, pageFolder) {
  return new Promise((resolve, reject) => {
    const server = spawn(serverBinary, ['--web', pageFolder, '--port', '0'],
      {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (m) resolve({server, origin: m[1]});
    });
  });
}

// The server and a browser with a fresh profile; `close()` ends both.
async function start(serverBinary, pageFolder) {
  const {server, origin} = await serve(serverBinary, pageFolder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sandpiper-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root; nobody else goes without it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true,
    userDataDir: profile, args, defaultViewport: kViewport});
  return {
    browser,
    origin,
    async close() {
      await browser.close();
      server.kill();
      fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// A page whose console lines are kept; `until(pattern, seconds)` waits for
// one. Pages of one browser context share its storage. `prepare` runs in the
// page before its own scripts; `files` answers requests for those paths of
// the origin with those texts.
async function open(context, url, prepare, files) {
  const page = await context.newPage();
  if (files) {
    await page.setRequestInterception(true);
    page.on('request', (request) => {
      const text = files[new URL(request.url()).pathname];
      if (text === undefined) request.continue();
      else request.respond({contentType: 'text/plain', body: text});
    });
  }
  const lines = [];
  const waiting = [];
  page.on('console', (message) => {
    lines.push(message.text());
    for (const w of waiting) if (w.pattern.test(message.text())) w.resolve(message.text());
  });
  page.on('pageerror', (error) => lines.push('page error: ' + error.message));
  page.until = (pattern, seconds) => {
    const seen = lines.find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      waiting.push({pattern, resolve});
      setTimeout(() => reject(new Error(`no console line ${pattern} in ${seconds} s; last lines:\n` +
        lines.slice(-10).join('\n'))), seconds * 1000).unref();
    });
  };
  if (prepare) await page.evaluateOnNewDocument(prepare);
  await page.goto(url);
  return page;
}

// A driver script for the page's ?play-script=, as a data: address.
function scriptQuery(lines) {
  return '?play-script=' + encodeURIComponent('data:text/plain,' + encodeURIComponent(lines.join('\n') + '\n'));
}

module.exports = {start, open, scriptQuery, kDump, kViewport};
