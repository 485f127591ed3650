// The browser build on the player's path, in headless Chromium (software
// WebGL): the page opened to the game's first frame, a durable preference
// write through the page's localStorage, and the sizes a player downloads.
//   node bench/browser_bench.cjs PAGE_FOLDER SERVER
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {start, open, kDump} = require('../tests/web/chromium.cjs');

const [pageFolder, serverBinary] = process.argv.slice(2);
const kRuns = Number(process.env.RUNS || 5);
const kWrites = 2000;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The page's clock at each dump line, read inside the page as it is printed.
function stampDumps() {
  const log = console.log;
  window.dumpTimes = [];
  console.log = (...args) => {
    if (typeof args[0] === 'string' && args[0].startsWith('{"effects"')) dumpTimes.push(performance.now());
    log.apply(console, args);
  };
}

async function firstFrame(chromium) {
  const context = await chromium.browser.createBrowserContext();
  const page = await open(context, chromium.origin + '/?verbose');
  const line = await page.until(/^window: first frame after \d+ ms/, 60);
  const shown = await page.evaluate(() => performance.now());
  await context.close();
  return {page: shown, game: Number(/after (\d+) ms/.exec(line)[1])};
}

// Two dumps with `writes` preference writes between them, all in one frame.
async function writesBetweenDumps(chromium, writes) {
  const lines = ['dump'];
  for (let i = 0; i < writes; ++i) lines.push(`pref set benchKey${i % 50} int ${i}`);
  lines.push('dump');
  const context = await chromium.browser.createBrowserContext();
  // Too long for an address: the script is served beside the page.
  const page = await open(context, chromium.origin + '/?play-script=writes.txt', stampDumps,
    {'/writes.txt': lines.join('\n') + '\n'});
  await page.until(kDump, 60);
  await page.waitForFunction(() => dumpTimes.length === 2);
  const [a, b] = await page.evaluate(() => dumpTimes);
  await context.close();
  return b - a;
}

(async () => {
  const chromium = await start(serverBinary, pageFolder);
  const starts = [];
  for (let i = 0; i < kRuns; ++i) starts.push(await firstFrame(chromium));
  const empty = [], full = [];
  for (let i = 0; i < kRuns; ++i) {
    empty.push(await writesBetweenDumps(chromium, 0));
    full.push(await writesBetweenDumps(chromium, kWrites));
  }
  await chromium.close();
  const write = (median(full) - median(empty)) / kWrites;
  console.log(`page opened to the first frame: ${median(starts.map((s) => s.page)).toFixed(0)} ms ` +
    `(the game's own start to it: ${median(starts.map((s) => s.game))} ms), median of ${kRuns}`);
  console.log(`durable preference write (localStorage): ${(write * 1000).toFixed(1)} µs, ` +
    `median of ${kRuns} runs of ${kWrites}`);
  for (const file of ['sandpiper.wasm', 'sandpiper.data', 'sandpiper.js']) {
    const bytes = fs.readFileSync(path.join(pageFolder, file));
    console.log(`${file}: ${(bytes.length / 1e6).toFixed(2)} MB, ` +
      `${(zlib.gzipSync(bytes).length / 1e6).toFixed(2)} MB gzipped`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
