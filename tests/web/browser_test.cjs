// The browser build in headless Chromium, driven by puppeteer-core, served by
// sandpiper-server: the autoplayer wins career level 1, the progress and the
// money are read back after a reload, and a frame of the kitchen drawn
// through WebGL is close to the native build's picture of the same frame.
//   node tests/web/browser_test.cjs PAGE_FOLDER SERVER NATIVE_SANDPIPER
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {spawn, execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(root, 'build/web-test/node_modules/puppeteer-core'));
const [pageFolder, serverBinary, nativeBinary] = process.argv.slice(2);
const kWinLine = 'Wow, You beat the level! :)';
const kViewport = {width: 1280, height: 720};

let server, browser, origin, profile;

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
function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn(serverBinary, ['--web', pageFolder, '--port', '0'], {stdio: ['ignore', 'pipe', 'inherit']});
    server.on('error', reject);
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /on (http:\/\/127\.0\.0\.1:\d+)/.exec(out);
      if (m) resolve(m[1]);
    });
  });
}

before(async () => {
  origin = await startServer();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sandpiper-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu',
    '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  // Chromium's sandbox cannot start as root; nobody else goes without it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({executablePath: chromium(), headless: true, userDataDir: profile,
    args, defaultViewport: kViewport});
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (profile) fs.rmSync(profile, {recursive: true, force: true});
});

// A page whose console lines are kept; `until(pattern)` waits for one. Pages
// of one browser context share its storage; each test starts a fresh one.
async function open(context, query, prepare) {
  const page = await context.newPage();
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
  await page.goto(origin + '/' + query);
  return page;
}

// A driver script for ?play-script=, as a data: address.
function scriptAddress(lines) {
  return 'data:text/plain,' + encodeURIComponent(lines.join('\n') + '\n');
}

const kDump = /^\{"effects"/;

test('the autoplayer wins level 1 and a reload finds the progress and the money', {timeout: 240000}, async () => {
  const context = await browser.createBrowserContext();
  const played = await open(context, '?autoplay&verbose');
  await played.until(new RegExp(kWinLine.replace(/[()]/g, '\\$&')), 180);
  const stored = await played.evaluate(() => ({
    advance: localStorage.getItem('sandpiper-bistro/userLevelAdvance'),
    money: localStorage.getItem('sandpiper-bistro/PlayerMoney'),
  }));
  assert.equal(stored.advance, 'i:1');
  assert.match(stored.money, /^i:[1-9]\d*$/);
  assert.equal(await played.evaluate(() => Module.ctx instanceof WebGLRenderingContext), true);

  // The page loaded again reads the store back: the game's own dump of its preferences.
  await played.goto(origin + '/?play-script=' + encodeURIComponent(scriptAddress(['dump'])));
  const dump = JSON.parse(await played.until(kDump, 60));
  assert.equal(dump.prefs.userLevelAdvance, 1);
  assert.equal(dump.prefs.PlayerMoney, Number(stored.money.slice(2)));
  await context.close();
});

test('a save the browser refuses changes nothing and is told to the player', {timeout: 60000}, async () => {
  const context = await browser.createBrowserContext();
  // A first start sets the save up; then the origin's storage is filled, from
  // a page of the same origin without the game.
  const first = await open(context, '?play-script=' + encodeURIComponent(scriptAddress(['dump'])));
  const before = JSON.parse(await first.until(kDump, 60)).prefs.PlayerMoney;
  await first.goto(origin + '/icon.svg');
  await first.evaluate(() => {
    for (let size = 1 << 20, i = 0; size >= 1;) {
      try {
        localStorage.setItem('filler-' + i++, 'x'.repeat(size));
      } catch (e) {
        size >>= 1;
      }
    }
  });
  const full = await open(context, '?verbose&play-script=' +
    encodeURIComponent(scriptAddress(['pref set PlayerMoney int 1234567890', 'dump'])));
  const dump = JSON.parse(await full.until(kDump, 60));
  assert.equal(dump.prefs.PlayerMoney, before);
  assert.ok(dump.effects.some((e) => e.kind === 'notice' && /storage for this page is full/.test(e.text)),
    JSON.stringify(dump.effects.filter((e) => e.kind === 'notice')));
  await full.until(/could not save "PlayerMoney" \(QuotaExceededError\)/, 10);
  await context.close();
});

// Mean difference per channel and the share of pixels off by more than 48 in
// any channel, between two pictures of the viewport's size; and how many
// colours the first one has (a blank or failed frame has a handful).
async function compare(page, first, second) {
  return page.evaluate(async (a, b, size) => {
    const pixels = async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      const canvas = new OffscreenCanvas(size.width, size.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, size.width, size.height).data;
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    let total = 0, off = 0;
    const colours = new Set();
    for (let i = 0; i < p.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(p[i + c] - q[i + c]);
        total += d;
        worst = Math.max(worst, d);
      }
      if (worst > 48) ++off;
      colours.add((p[i] << 16) | (p[i + 1] << 8) | p[i + 2]);
    }
    const count = p.length / 4;
    return {mean: total / (count * 3), off: off / count, colours: colours.size};
  }, first, second, kViewport);
}

test('a kitchen frame in the browser is close to the native picture of it', {timeout: 120000}, async () => {
  const frames = ['load Game-qz', 'step 2'];
  // The dump at the end stops the page's frames from inside the frame that
  // prints it, so the canvas keeps exactly that frame.
  const context = await browser.createBrowserContext();
  const page = await open(context, '?seed=1&play-script=' + encodeURIComponent(scriptAddress([...frames, 'dump'])),
    () => {
      const log = console.log;
      console.log = (...args) => {
        if (typeof args[0] === 'string' && args[0].startsWith('{"effects"')) Module.pauseMainLoop();
        log.apply(console, args);
      };
    });
  await page.until(kDump, 60);
  const browserShot = 'data:image/png;base64,' + await page.screenshot({encoding: 'base64'});

  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'sandpiper-shot-'));
  const script = path.join(folder, 'kitchen.txt');
  const nativeShot = path.join(folder, 'kitchen.png');
  // The window starts at the start-up scene, as `start` does headless, and
  // draws the frame that runs after the dump.
  fs.writeFileSync(script, ['start', ...frames, 'frames 1', 'shot ' + nativeShot, ''].join('\n'));
  execFileSync(nativeBinary, ['--headless', '--seed', '1', '--script', script]);
  const native = 'data:image/png;base64,' + fs.readFileSync(nativeShot).toString('base64');
  fs.rmSync(folder, {recursive: true, force: true});

  const result = await compare(page, browserShot, native);
  console.log('kitchen frame, browser beside native:', JSON.stringify(result));
  assert.ok(result.colours > 500, `the browser's frame has ${result.colours} colours: blank?`);
  // The two renderers place edges a little differently (about 0.6 % of the
  // pixels, 0.7 per channel on the mean); a missing button or another frame
  // shows well above these.
  assert.ok(result.mean < 3, `mean difference ${result.mean} per channel`);
  assert.ok(result.off < 0.01, `${(result.off * 100).toFixed(2)} % of the pixels differ by more than 48`);
  await context.close();
});

test('without WebGL the page says so in one line and starts nothing', {timeout: 60000}, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context, '', () => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : getContext.call(this, kind, ...rest);
    };
  });
  await page.waitForFunction(() => document.getElementById('message').style.display === 'block');
  assert.match(await page.$eval('#message', (m) => m.textContent), /WebGL/);
  assert.equal(await page.evaluate(() => typeof Module), 'undefined');
  await context.close();
});
