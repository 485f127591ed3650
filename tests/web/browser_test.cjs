// The browser build in headless Chromium, driven by puppeteer-core, served by
// sandpiper-server: the autoplayer wins career level 1, the progress and the
// money are read back after a reload, and a frame of the kitchen drawn
// through WebGL is close to the native build's picture of the same frame.
//   node tests/web/browser_test.cjs PAGE_FOLDER SERVER NATIVE_SANDPIPER
'use strict';
const {test, before, after} = require('node:test');
const assert = require('node:assert/strict');
const {execFileSync} = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {start, open: openUrl, scriptQuery, kDump, kViewport} = require('./chromium.cjs');

const [pageFolder, serverBinary, nativeBinary] = process.argv.slice(2);
const kWinLine = 'Wow, You beat the level! :)';

let chromium, browser, origin;

before(async () => {
  chromium = await start(serverBinary, pageFolder);
  ({browser, origin} = chromium);
});

after(async () => {
  await chromium?.close();
});

// Each test starts a fresh browser context: storage of its own.
function open(context, query, prepare) {
  return openUrl(context, origin + '/' + query, prepare);
}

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
  await played.goto(origin + '/' + scriptQuery(['dump']));
  const dump = JSON.parse(await played.until(kDump, 60));
  assert.equal(dump.prefs.userLevelAdvance, 1);
  assert.equal(dump.prefs.PlayerMoney, Number(stored.money.slice(2)));
  await context.close();
});

test('a save the browser refuses changes nothing and is told to the player', {timeout: 60000}, async () => {
  const context = await browser.createBrowserContext();
  // A first start sets the save up; then the origin's storage is filled, from
  // a page of the same origin without the game.
  const first = await open(context, scriptQuery(['dump']));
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
  const full = await open(context, scriptQuery(['pref set PlayerMoney int 1234567890', 'dump']) + '&verbose');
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
  const page = await open(context, scriptQuery([...frames, 'dump']) + '&seed=1',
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

test('an address the game opens comes up in a new tab', {timeout: 60000}, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context, '?verbose');
  await page.until(/^window: SignInPage: shown /, 60);
  // The sign-in page's Terms of Use, on the page's own server as the game's
  // server is.
  const terms = origin + '/bistro/terms-of-use.html';
  const opened = context.waitForTarget((target) => target.url() === terms, {timeout: 20000});
  let found = null;
  opened.then((target) => (found = target), () => {});
  for (let tries = 0; tries < 20 && !found; ++tries) {
    await page.mouse.click(452, 345, {delay: 60});
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  assert.equal((await opened).url(), terms);
  await context.close();
});

test('a click on the letterboxed page reaches the button under it', {timeout: 60000}, async () => {
  const context = await browser.createBrowserContext();
  const page = await open(context, '?verbose');
  // 600x1000 shows the game 600 wide between tall bars: the sign-in page's
  // Accept, at (640, 468) of the game's 1280x720, is here. (Stretched over
  // the whole page, that point would fall 72 game pixels higher, above it.)
  await page.setViewport({width: 600, height: 1000});
  const scale = 600 / 1280, top = (1000 - 720 * scale) / 2;
  await page.until(/^window: SignInPage: shown /, 60);
  const accepted = () => localStorage.getItem('sandpiper-bistro/IsPrivacyAccept') === 't:true';
  for (let tries = 0; tries < 20 && !(await page.evaluate(accepted)); ++tries) {
    await page.mouse.click(640 * scale, top + 468 * scale, {delay: 60});
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  assert.equal(await page.evaluate(accepted), true);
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
