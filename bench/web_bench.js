// The browser page's timings in Debian's headless chromium (puppeteer-core),
// served by web/serve.js on the loopback address:
//   page ready    navigation to the module loaded in its worker, a fresh profile each run
//   class sheet   40 students × 5 subjects in the box, 成績表 pressed, to the table drawn
//   10^5, 10^6    scores (one or two decimals) in the box, 偏差値変換→ pressed, to the list drawn;
//                 with the longest task of the page's thread meanwhile (how long it stood still)
// Prints a Markdown table of the median and the slowest of several runs.
//   node bench/web_bench.js            (web/dist built by web/build.sh)
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require(path.join(__dirname, '..', 'web', 'node_modules', 'puppeteer-core'));
const { start } = require(path.join(__dirname, '..', 'web', 'serve.js'));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function main() {
  const server = await start(0);
  const origin = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), 'vorlent-bench-')),
    // gc(): the generated input's scraps are collected before the clock starts.
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--js-flags=--expose-gc'],
  });
  const rows = [];
  try {
    const ready = [];
    for (let i = 0; i < 5; i++) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const t0 = Date.now();
      await page.goto(origin);
      await page.waitForSelector('body[data-ready=true]', { polling: 'mutation' });
      ready.push(Date.now() - t0);
      await context.close();
    }
    rows.push(['page ready (fresh profile)', ready, '≤ 1000 ms', null]);

    const page = await browser.newPage();
    await page.goto(origin);
    await page.waitForSelector('body[data-ready=true]');
    await page.evaluate(() => {
      window.longest = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
      }).observe({ type: 'longtask' });
    });
    // Fills the box in the page, presses the button and waits for the
    // drawn result: { ms, longest task }.
    const timed = (button, kind, n) => page.evaluate((button, kind, n) => new Promise((resolve) => {
      let s = 12345;
      const random = () => (s = (s * 1103515245 + 12345) % 2147483648) / 2147483648;
      const score = () => (random() * 100).toFixed(1 + Math.floor(random() * 2));
      let text = '';
      if (kind === 'sheet') {
        text = '名前,国語,数学,英語,理科,社会\n';
        for (let r = 0; r < n; r++) text += `生徒${r + 1},` + Array.from({ length: 5 }, () => Math.floor(random() * 101)).join(',') + '\n';
      } else {
        const lines = new Array(n);
        for (let i = 0; i < n; i++) lines[i] = score();
        text = lines.join('\n') + '\n';
      }
      // The box laid out with its text first: that is the browser's work on a
      // paste, not the page's.
      document.getElementById('data').value = text;
      text = '';
      setTimeout(gc, 0);
      setTimeout(() => {
        window.longest = 0;
        const t0 = performance.now();
        document.getElementById(button).click();
        const check = () => {
          if (document.getElementById('busy').hidden) {
            const ms = performance.now() - t0;
            setTimeout(() => resolve({ ms, longest: window.longest }), 100);  // the last long task reported
          } else {
            requestAnimationFrame(check);
          }
        };
        requestAnimationFrame(check);
      }, 1500);
    }), button, kind, n);
    for (const [label, button, kind, n, runs, goal] of [
      ['40 × 5 class sheet, to the table', 'sheet', 'sheet', 40, 7, '≤ 50 ms'],
      ['10^5 values, deviation', 'deviation', 'values', 1e5, 5, '≤ 1000 ms'],
      ['10^6 values, deviation', 'deviation', 'values', 1e6, 3, '≤ 5000 ms'],
    ]) {
      const times = [], stalls = [];
      await timed(button, kind, n);  // warm: the module's first run of each command
      for (let i = 0; i < runs; i++) {
        const { ms, longest } = await timed(button, kind, n);
        times.push(ms);
        stalls.push(longest);
      }
      rows.push([label, times, goal, stalls]);
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log('| job | runs | median ms | slowest ms | goal | longest page-thread task ms (median) |');
  console.log('|---|---|---|---|---|---|');
  for (const [label, times, goal, stalls] of rows)
    console.log(`| ${label} | ${times.length} | ${Math.round(median(times))} | ${Math.round(Math.max(...times))} | ${goal} | ${stalls ? Math.round(median(stalls)) : '–'} |`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
