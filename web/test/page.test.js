// The page in Debian's headless chromium, driven by puppeteer-core: the
// results equal vorlent-cli's bytes, files open, the chart has its line,
// each download has the right bytes, no request leaves the page's own files,
// and screenshots at phone, tablet and desktop sizes (build-web/screenshots).
//   node --no-experimental-fetch --test web/test/page.test.js
// Needs web/dist (web/build.sh), and vorlent-cli and its import program in
// VORLENT_BUILD (default build/).
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { start } = require('../serve.js');
const worked = require('./worked-cases.js');
const { randomCases } = require('./random-cases.js');
const { sheetParts } = require('./table-text.js');

const root = path.join(__dirname, '..', '..');
const build = process.env.VORLENT_BUILD || path.join(root, 'build');
const cli = process.env.VORLENT_CLI || path.join(build, 'src', 'cli', 'vorlent-cli');
const cliEnv = { ...process.env, LC_ALL: 'C.UTF-8',
  VORLENT_IMPORT_PROGRAM: path.join(build, 'src', 'spreadsheet', 'vorlent-import') };
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlent-page-'));
const downloads = path.join(scratch, 'downloads');
fs.mkdirSync(downloads);

function native(args, input) {
  const r = spawnSync(cli, [...args, '-'], { input, env: cliEnv });
  return { code: r.status, stdout: r.stdout.toString(), stderr: r.stderr.toString() };
}
function nativeFile(args, input) {
  const file = path.join(scratch, 'native-output');
  spawnSync(cli, [...args, '--output', file, '-'], { input, env: cliEnv });
  const bytes = fs.readFileSync(file);
  fs.rmSync(file);
  return bytes;
}
function choices(options = {}) {
  return ['--precision', String(options.precision ?? 2), '--divisor', options.divisor === 'n' ? 'n' : 'n-1'];
}

let server, browser, page, origin;
const requests = [];

test.before(async () => {
  server = await start(0);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(scratch, 'profile'),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
  page = await browser.newPage();
  page.on('request', (r) => requests.push({ url: r.url(), method: r.method(), body: r.postData() }));
  const session = await page.createCDPSession();
  await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.goto(origin + '/');
  await page.waitForSelector('body[data-ready=true]');
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

// Types the data and the choices into the page and presses the command's button.
async function compute(command, input, options = {}) {
  await page.evaluate((text, o) => {
    document.getElementById('data').value = text;
    document.querySelector(`input[name=precision][value="${o.precision ?? 2}"]`).checked = true;
    document.getElementById('divisor').value = o.divisor === 'n' ? 'n' : 'n-1';
    document.getElementById('x-name').value = o.xName || '';
    document.getElementById('y-name').value = o.yName || '';
    document.body.dataset.done = '';
  }, input, options);
  await page.click('#' + command);
  await page.waitForFunction(() => document.getElementById('busy').hidden);
}

const shownTable = () => page.$$eval('#sheet-table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));

// The page's table against vorlent-cli's sheet of the same table text or
// file, in the report's form, with vorlent-cli's defaults.
async function assertSheetAsNative(args, input, what) {
  await page.click('input[name=precision][value="2"]');
  await page.select('#divisor', 'n-1');
  await page.click('#sheet');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  const want = spawnSync(cli, ['sheet', '--fixed', ...args], { input, env: cliEnv });
  assert.ok(want.status === 0 || want.status === 1, what + ': ' + want.stderr.toString());
  const shown = sheetParts(want.stdout.toString());
  const rows = await shownTable();
  assert.deepStrictEqual(rows[0], shown.header, what);
  assert.deepStrictEqual(rows.slice(1), [...shown.body, ...shown.summary], what);
}

const shownLines = () => page.$$eval('#result-lines li', (items) => items.map((li) => li.textContent + '\n').join(''));
const shownMessage = () => page.$eval('#message', (m) => m.textContent);

async function downloaded(name, click) {
  const file = path.join(downloads, name);
  fs.rmSync(file, { force: true });
  await page.click(click);
  // Chromium may show the file before its bytes are in: wait until it has some and they stop growing.
  let last = -1;
  for (let i = 0; i < 100; i++) {
    const size = fs.existsSync(file) ? fs.statSync(file).size : -1;
    if (size > 0 && size === last) break;
    last = size;
    await new Promise((r) => setTimeout(r, 50));
  }
  return fs.readFileSync(file);
}

test('results and saved files equal vorlent-cli', async () => {
  const cases = [...worked.filter((c) => c.command !== 'sheet' && typeof c.input === 'string'
    && !c.input.startsWith('\uFEFF')), ...randomCases(30, 7).filter((c) => c.command !== 'sheet')];
  for (const c of cases) {
    const o = c.options || {};
    const args = [c.command, ...choices(o)];
    if (c.command === 'pairs') {
      if (o.xName) args.push('--x-name', o.xName);
      if (o.yName) args.push('--y-name', o.yName);
    }
    await compute(c.command, c.input, o);
    const want = native(args, c.input);
    const what = `${c.command} ${JSON.stringify(o)} ${JSON.stringify(c.input.slice(0, 60))}`;
    assert.strictEqual(await shownLines(), want.stdout, what);
    assert.strictEqual(await shownMessage(), want.stderr.trim(), what);
    if (want.code === 0) {
      assert.deepStrictEqual(await downloaded('結果.txt', '#save-result'), nativeFile(args, c.input), what);
    } else {
      assert.ok(await page.$eval('#save-result', (b) => b.disabled), what);
    }
  }
});

test('the class sheet: table, sorting, CSV download', async () => {
  const input = '名前,国語,数学\n佐藤,80,72\n鈴木,70,欠\n高橋,９０,80\n';
  await compute('sheet', input, { precision: 3 });
  // The window's report form: 50.000, 90 for ９０.
  const want = native(['sheet', ...choices({ precision: 3 }), '--fixed'], input);
  const rows = await shownTable();
  const shown = sheetParts(want.stdout);
  assert.deepStrictEqual(rows, [shown.header, ...shown.body, ...shown.summary]);
  assert.match(await page.$eval('#sheet-notices', (u) => u.textContent), /数学「欠」/);
  assert.match(await page.$eval('#sheet-caption', (p) => p.textContent), /^3人、2科目。/);
  await page.click('#sheet-table thead th:nth-child(2) button');  // 国語, highest first
  const names = await page.$$eval('#sheet-table tbody tr', (trs) => trs.slice(0, 3).map((tr) => tr.cells[0].textContent));
  assert.deepStrictEqual(names, ['高橋', '佐藤', '鈴木']);
  assert.deepStrictEqual(await downloaded('成績表.csv', '#save-sheet'),
    nativeFile(['sheet', ...choices({ precision: 3 }), '--format', 'csv'], input));
  // 表をコピー: the window's copy, in input order whatever the sorting.
  await page.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await page.click('#copy-sheet');
  await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== '');
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()),
    native(['sheet', ...choices({ precision: 3 })], input).stdout);
});

// Opens a file in the page as the user does, and waits until it is in the box.
async function openFile(name, bytes) {
  const file = path.join(scratch, name);
  if (bytes !== undefined) fs.writeFileSync(file, bytes);
  const input = await page.$('#file');
  await input.uploadFile(file);
  await page.waitForFunction((n) => document.getElementById('file-status').textContent.includes(n), {}, name);
  return page.$eval('#data', (d) => d.value);
}

test('opening a TSV, a Shift-JIS CSV, and workbooks as vorlent-cli reads them', async () => {
  assert.strictEqual(await openFile('scores.tsv', '名前\t点\r\nA\t50\r\n'), '名前\t点\nA\t50\n');
  // 名前,点 / A,５０ in code page 932
  const sjis = Buffer.from([0x96, 0xbc, 0x91, 0x4f, 0x2c, 0x93, 0x5f, 0x0d, 0x0a, 0x41, 0x2c, 0x82, 0x54, 0x82, 0x4f, 0x0d, 0x0a]);
  assert.strictEqual(await openFile('class.csv', sjis), '名前,点\nA,５０\n');

  // A workbook vorlent-cli wrote, then workbooks written by Debian's openpyxl:
  // each cell's text and the sheet of them as vorlent-cli has them.
  const made = path.join(scratch, 'made.xlsx');
  const written = spawnSync(cli, ['sheet', '--format', 'xlsx', '--output', made, '-'],
    { input: '名前,国語\n佐藤,72.5\n鈴木,80\n', env: cliEnv });
  assert.strictEqual(written.status, 0, written.stderr.toString());
  assert.match(await openFile('made.xlsx'), /^名前\t国語\t国語偏差値\t国語順位\n佐藤\t72\.5\t/);
  await assertSheetAsNative([made], undefined, 'made.xlsx');
  const workbooks = [
    // Date cells: text in the cell format's shape (openpyxl's has the time).
    ['dated.xlsx', `book = openpyxl.Workbook()
sheet = book.active
sheet.append(['名前', '日付', '国語'])
sheet.append(['佐藤', datetime.datetime(2026, 12, 15), 80])
sheet.append(['鈴木', datetime.datetime(2026, 12, 16, 8, 30), 70])`],
    // Percentages as their texts (an exact half to the even digit, as C's printf rounds);
    // a "%" in a format's quoted text makes no percentage.
    ['percent.xlsx', `book = openpyxl.Workbook()
sheet = book.active
sheet.append(['名前', '出席率', '正答率', '国語', '得点'])
sheet.append(['佐藤', 0.95, 0.925, 80, 0.5])
sheet.append(['鈴木', 0.125, 1, 70, 0.25])
for row in (2, 3):
    sheet.cell(row, 2).number_format = '0%'
    sheet.cell(row, 3).number_format = '0.0%'
    sheet.cell(row, 5).number_format = '0"%"'`],
    // Times (seconds where the format has them), not dates of 1899; a number format with decimals stays a number.
    ['timed.xlsx', `book = openpyxl.Workbook()
sheet = book.active
sheet.append(['名前', '開始', '終了', '日', '国語', '体重'])
sheet.append(['佐藤', datetime.time(8, 30), datetime.time(9, 45, 10), datetime.datetime(2026, 1, 5), 80, 52.25])
sheet.append(['鈴木', datetime.time(9, 0), datetime.time(10, 0), datetime.datetime(2026, 1, 6), 70, 48])
sheet.cell(2, 2).number_format = 'h:mm'
sheet.cell(2, 4).number_format = 'm"月"d"日"'
sheet.cell(2, 6).number_format = '#,##0.00"kg"'`],
    // Dates written as ISO text (t="d").
    ['iso.xlsx', `book = openpyxl.Workbook(iso_dates=True)
sheet = book.active
sheet.append(['名前', '日', '国語'])
sheet.append(['佐藤', datetime.datetime(2026, 12, 16, 8, 30), 80])
sheet.append(['鈴木', datetime.date(2026, 1, 5), 70])`],
    // Numbers plain from 0.00001 to below 10^16, booleans as TRUE and FALSE.
    ['numbers.xlsx', `book = openpyxl.Workbook()
sheet = book.active
sheet.append(['名前', '小', '大', '提出', '国語'])
sheet.append(['佐藤', 0.000001, 1e16, True, 80])
sheet.append(['鈴木', -0.0, 1.5e20, False, 70])`],
    // A formula's error as it shows (openpyxl writes the texts as error cells, t="e").
    ['errors.xlsx', `book = openpyxl.Workbook()
sheet = book.active
sheet.append(['名前', '国語', '数学'])
sheet.append(['佐藤', '#DIV/0!', 70])
sheet.append(['鈴木', 80, '#N/A'])
sheet.append(['高橋', 75, 65])`],
    // Dates of the 1904 system as they show, not four years and a day early.
    ['date-1904.xlsx', `book = openpyxl.Workbook()
book.epoch = openpyxl.utils.datetime.CALENDAR_MAC_1904
sheet = book.active
sheet.append(['名前', '日付', '国語'])
sheet.append(['佐藤', datetime.datetime(2026, 12, 15), 80])
sheet.append(['鈴木', datetime.datetime(2026, 12, 16), 70])`],
    // The sheet the book opens on, not the hidden first one.
    ['hidden-first.xlsx', `book = openpyxl.Workbook()
book.active.title = '設定'
book.active.append(['係数', 3])
book.active.sheet_state = 'hidden'
for name, score in (('1組', 80), ('2組', 60)):
    book.create_sheet(name).append(['名前', '国語'])
    book[name].append(['佐藤', score])
    book[name].append(['鈴木', score - 10])
book.active = 1`],
  ];
  for (const [name, body] of workbooks) {
    const file = path.join(scratch, name);
    const made = spawnSync('/usr/bin/python3', ['-c', `import sys, datetime, openpyxl\n${body}\nbook.save(sys.argv[1])`, file]);
    assert.strictEqual(made.status, 0, made.stderr.toString());
    await openFile(name);
    await assertSheetAsNative([file], undefined, name);
  }
  // Workbooks of the fixtures, written by LibreOffice and by openpyxl.
  const fixtures = path.join(root, 'tests', 'spreadsheet', 'data');
  for (const name of ['interop/libreoffice.xlsx', 'interop/openpyxl.xlsx', 'date-1904.xlsx', 'booleans.xlsx']) {
    await openFile(path.basename(name), fs.readFileSync(path.join(fixtures, name)));
    await assertSheetAsNative([path.join(fixtures, name)], undefined, name);
  }
});

test('opening an .ods: numbers, texts, repeated and spanned cells, a million empty rows', async () => {
  // As a spreadsheet program writes it: the sheet's empty rows and cells repeated.
  const content = `<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0" office:version="1.2">
<office:body><office:spreadsheet><table:table table:name="成績">
<table:table-row><table:table-cell office:value-type="string"><text:p>名前</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>国語</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="1024"/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>佐藤<text:s text:c="2"/>花子</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="72.5"><text:p>72.50</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="2"><table:table-cell/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>鈴木</text:p></table:table-cell>
<table:table-cell office:value-type="percentage" office:value="0.1"><text:p>10%</text:p></table:table-cell>
<table:covered-table-cell/><table:table-cell office:value-type="string"><text:p>=1+1</text:p></table:table-cell>
<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>真</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="0.000001"><text:p>0.000001</text:p></table:table-cell>
<table:table-cell office:value-type="time" office:time-value="PT09H45M10.5S"/>
<table:table-cell table:formula="of:=1/0" office:value-type="float" office:value="0" calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>高橋</text:p></table:table-cell>
<table:table-cell office:value-type="float" office:value="60"><text:p>60</text:p></table:table-cell></table:table-row>
<table:table-row table:number-rows-repeated="1048569"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
</table:table><table:table table:name="二枚目"><table:table-row><table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>`;
  const ods = path.join(scratch, 'made.ods');
  const made = spawnSync('python3', ['-c', `import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo('mimetype'), 'application/vnd.oasis.opendocument.spreadsheet')
    z.writestr('content.xml', sys.stdin.read())`, ods], { input: content });
  assert.strictEqual(made.status, 0, made.stderr.toString());
  await openFile('made.ods');
  await assertSheetAsNative([ods], undefined, 'made.ods');

  // A damaged archive is refused with a message, and the box keeps its text.
  const damaged = fs.readFileSync(ods);
  damaged.fill(0x41, 40, 120);
  fs.writeFileSync(path.join(scratch, 'damaged.ods'), damaged);
  await (await page.$('#file')).uploadFile(path.join(scratch, 'damaged.ods'));
  await page.waitForFunction(() => document.getElementById('file-status').textContent === 'damaged.ods を読み込めませんでした。');
  assert.match(await page.$eval('#data', (d) => d.value), /^名前\t国語\n/);

  // A plain sheet, written as the benchmarks write theirs.
  const plain = path.join(scratch, 'plain.ods');
  fs.writeFileSync(path.join(scratch, 'plain.tsv'), '名前\t国語\t数学\n佐藤\t72.5\t60\n鈴木\t80\t\n高橋\t0.1\t45\n');
  assert.strictEqual(spawnSync('python3', [path.join(root, 'bench', 'tsv_to_ods.py'), path.join(scratch, 'plain.tsv'), plain]).status, 0);
  await openFile('plain.ods');
  await assertSheetAsNative([plain], undefined, 'plain.ods');

  // The fixtures: the sheet the file opens on, not the hidden first one;
  // booleans in each form an .ods holds them; percentages with and without
  // their text; LibreOffice's own file.
  const fixtures = path.join(root, 'tests', 'spreadsheet', 'data');
  for (const name of ['hidden-first.ods', 'booleans.ods', 'percent.ods', 'repeated.ods', 'spaces.ods',
    'interop/libreoffice.ods']) {
    await openFile(path.basename(name), fs.readFileSync(path.join(fixtures, name)));
    await assertSheetAsNative([path.join(fixtures, name)], undefined, name);
  }
});

test('a quoted name with a line break is one row of the sheet', async () => {
  const input = '名前,国語\n"佐藤\n花子",80\n鈴木,70\n高橋,75\n';
  await compute('sheet', input);
  const rows = await shownTable();
  assert.deepStrictEqual(rows[1].slice(0, 2), ['佐藤\n花子', '80']);
  assert.match(await page.$eval('#sheet-caption', (p) => p.textContent), /^3人、1科目。/);
  await assertSheetAsNative(['-'], input, 'line break');
});

test('度数分布: the window\'s table for each subject, classes set by hand', async () => {
  const input = '名前,国語,数学\n' + [[45, 60], [100, 0], [95, 72], [10, 33], [0, 81], [55, 50], [61, 62], [70, 71]]
    .map(([a, b], i) => `s${i},${a},${b}\n`).join('');
  await compute('sheet', input);
  // A new table keeps the subject chosen for the one before: the first here.
  await page.select('#subject', '0');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  const table = () => page.$$eval('#distribution-table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  let rows = await table();
  assert.deepStrictEqual(rows[0], ['階級', '階級値', '度数', '相対度数', '累積度数', '累積相対度数']);
  assert.deepStrictEqual(rows[1], ['0以上10未満', '5', '1', '0.13', '1', '0.13']);
  assert.deepStrictEqual(rows.at(-1), ['合計', '', '8', '1.00', '', '']);
  assert.strictEqual(await page.$eval('#distribution-outside', (p) => p.textContent), '全体：8人');

  await page.select('#subject', '2');  // 合計
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  assert.deepStrictEqual(await page.$eval('#class-end', (i) => i.value), '170');
  await page.select('#subject', '0');
  await page.$eval('#class-start', (i) => { i.value = '50'; });
  await page.$eval('#class-width', (i) => { i.value = '25'; });
  await page.$eval('#class-end', (i) => { i.value = '90'; i.dispatchEvent(new Event('change')); });
  await page.waitForFunction(() => document.querySelectorAll('#distribution-table tr').length === 4);
  rows = await table();
  assert.deepStrictEqual(rows.slice(1).map((r) => r[0]), ['50以上75未満', '75以上90以下', '合計']);
  assert.strictEqual(await page.$eval('#distribution-outside', (p) => p.textContent), '全体：8人　下限未満：3人　上限超：2人');
  // Its copy: the window's table text, header and 合計 row included.
  await page.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.click('#copy-distribution');
  await page.waitForFunction(async () => (await navigator.clipboard.readText()).includes('50以上75未満'));
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()),
    '階級\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n50以上75未満\t62.5\t3\t0.38\t3\t0.38\n' +
    '75以上90以下\t82.5\t0\t0.00\t3\t0.38\n合計\t\t3\t0.38\t\t\n');
  // The subject keeps its classes when the user comes back to it.
  await page.select('#subject', '1');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  await page.select('#subject', '0');
  await page.waitForFunction(() => document.getElementById('class-width').value === '25');
});

test('a long computation shows its progress in percent', async () => {
  await page.evaluate(() => {
    window.progressSeen = [];
    new MutationObserver(() => window.progressSeen.push(document.getElementById('busy-text').textContent))
      .observe(document.getElementById('busy-text'), { childList: true, characterData: true, subtree: true });
  });
  const input = Array.from({ length: 300000 }, (_, i) => String(i % 1000)).join('\n') + '\n';
  await compute('deviation', input);
  const seen = await page.evaluate(() => window.progressSeen);
  assert.ok(seen.some((t) => /^計算中… ([1-9]|[1-9][0-9])%$/.test(t)), JSON.stringify(seen.slice(0, 8)));
  assert.strictEqual(await page.$eval('#result-lines', (box) => box.dataset.lines), String(300000 + 7));
  // Only the lines in view are drawn; scrolled to the end, the last summary line shows.
  assert.ok(await page.$$eval('#result-lines li', (items) => items.length) < 100);
  await page.$eval('#result-lines', (box) => { box.scrollTop = box.scrollHeight; });
  await page.waitForFunction(() => [...document.querySelectorAll('#result-lines li')].some((li) => li.textContent.startsWith('標準偏差')));
});

test('the chart: every point, the line and its label; PNG and SVG downloads', async () => {
  await compute('chart', '2,3\n4,5\n6,4\n8,9\n10,8\n', { xName: '重さ', yName: '長さ' });
  assert.strictEqual(await page.$$eval('#chart-box circle', (c) => c.length), 5);
  assert.ok(await page.$('#chart-box line.fit'));
  assert.strictEqual(await page.$eval('#chart-box .line-label', (t) => t.textContent), 'y = 0.700x + 1.600　r = 0.855');
  const svg = (await downloaded('散布図.svg', '#save-svg')).toString();
  assert.match(svg, /^<svg xmlns="http:\/\/www.w3.org\/2000\/svg"/);
  assert.strictEqual(svg.match(/<circle/g).length, 5);
  const png = await downloaded('散布図.png', '#save-png');
  assert.deepStrictEqual(png.subarray(0, 8), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1280, 960]);
});

// The 箱ひげ図 as drawn: each tick's place and label give the axis's scale,
// and from it the values at which the boxes, whiskers and circles stand.
async function drawnBoxes() {
  return page.$eval('#box-plot-box svg', (svg) => {
    const ticks = [...svg.querySelectorAll('g.tick')].map((g) => ({
      x: Number(g.querySelector('line').getAttribute('x1')), value: Number(g.querySelector('text').textContent) }));
    const [a, b] = [ticks[0], ticks.at(-1)];
    const value = (x) => a.value + ((Number(x) - a.x) / (b.x - a.x)) * (b.value - a.value);
    // Places are written to a hundredth of a pixel.
    const slack = 0.02 * Math.abs((b.value - a.value) / (b.x - a.x));
    return [...svg.querySelectorAll('g.box-plot')].map((g) => {
      const box = g.querySelector('rect.box');
      const x = Number(box.getAttribute('x'));
      return { name: g.querySelector('text').textContent, slack, q1: value(x), q3: value(x + Number(box.getAttribute('width'))),
        median: value(g.querySelector('line.median').getAttribute('x1')),
        whiskerEnds: [...g.querySelectorAll('line.whisker-end')].map((l) => value(l.getAttribute('x1'))),
        outliers: [...g.querySelectorAll('circle.outlier')].map((c) => value(c.getAttribute('cx'))) };
    });
  });
}
const boxTable = () => page.$$eval('#box-table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
const near = (got, want, slack, what) => assert.ok(Math.abs(got - want) <= slack, `${what}: ${got} ≠ ${want}`);

test('箱ひげ図 of the class sheet: the boxes on the drawn axis, outliers apart, the table and its files', async () => {
  // 国語: Q1 70, Q3 78, 20 below the fence at 58; 数学: Q1 68, Q3 72, 99 above the fence at 78.
  const input = '名前,国語,数学\nA,80,72\nB,70,65\nC,75,70\nD,72,68\nE,78,71\nF,20,69\nG,74,99\n';
  await compute('sheet', input);
  assert.strictEqual(await page.$eval('#box-plot-section', (s) => s.hidden), false);
  // The table: the sheet's summary rows (as typed) under each subject.
  const { header, summary } = sheetParts(native(['sheet', ...choices()], input).stdout);
  const figure = (label, subject) => summary.find((r) => r[0] === label)[header.indexOf(subject)];
  const rows = await boxTable();
  assert.deepStrictEqual(rows[0], ['科目', '人数', '最小値', '第1四分位数', '中央値', '第3四分位数', '最大値', '平均値']);
  assert.deepStrictEqual(rows.slice(1), ['国語', '数学'].map((subject) => [subject,
    ...['人数', '最低点', '第1四分位数', '中央値', '第3四分位数', '最高点', '平均値'].map((l) => figure(l, subject))]));
  assert.strictEqual(await page.$eval('#box-plot-box svg', (svg) => svg.getAttribute('aria-label')),
    '箱ひげ図。国語：最小値 20、第1四分位数 70、中央値 74、第3四分位数 78、最大値 80。' +
    '数学：最小値 65、第1四分位数 68、中央値 70、第3四分位数 72、最大値 99');

  const check = async (outliers, whiskerEnds) => {
    const boxes = await drawnBoxes();
    assert.deepStrictEqual(boxes.map((b) => b.name), ['国語', '数学']);
    boxes.forEach((box, i) => {
      const [q1, median, q3] = [3, 4, 5].map((c) => Number(rows[i + 1][c]));
      near(box.q1, q1, box.slack, `${box.name} Q1`);
      near(box.q3, q3, box.slack, `${box.name} Q3`);
      near(box.median, median, box.slack, `${box.name} 中央値`);
      box.whiskerEnds.forEach((end, k) => near(end, whiskerEnds[i][k], box.slack, `${box.name} whisker`));
      assert.strictEqual(box.outliers.length, outliers[i].length, box.name);
      box.outliers.forEach((at, k) => near(at, outliers[i][k], box.slack, `${box.name} outlier`));
    });
  };
  await check([[], []], [[20, 80], [65, 99]]);
  // 外れ値を分ける from the keyboard: the circles appear, the whiskers end inside the fences.
  await page.focus('#box-outliers');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.querySelectorAll('#box-plot-box circle.outlier').length === 2);
  await check([[20], [99]], [[70, 80], [65, 72]]);

  // 表をコピー, and the chart as SVG and as PNG at twice its size.
  await page.browserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await page.evaluate(() => navigator.clipboard.writeText(''));
  await page.click('#copy-box-table');
  await page.waitForFunction(async () => (await navigator.clipboard.readText()) !== '');
  assert.strictEqual(await page.evaluate(() => navigator.clipboard.readText()), rows.map((r) => r.join('\t') + '\n').join(''));
  const svg = (await downloaded('箱ひげ図.svg', '#save-box-svg')).toString();
  // The chart as shown.
  assert.ok(await page.evaluate((text) => {
    const xml = (node) => new XMLSerializer().serializeToString(node);
    return xml(new DOMParser().parseFromString(text, 'image/svg+xml').documentElement)
      === xml(document.querySelector('#box-plot-box svg'));
  }, svg));
  assert.strictEqual(svg.match(/<circle/g).length, 2);
  const [width, height] = await page.$eval('#box-plot-box svg', (s) => [s.width.baseVal.value, s.height.baseVal.value]);
  const png = await downloaded('箱ひげ図.png', '#save-box-png');
  assert.deepStrictEqual(png.subarray(0, 8), Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
  assert.deepStrictEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [width * 2, height * 2]);

  // On a phone the chart is drawn again at its box's width: within the page,
  // its text no smaller than 12 px, Q1 to Q3 still on the drawn axis.
  await page.setViewport({ width: 390, height: 844 });
  await page.waitForFunction((w) => document.querySelector('#box-plot-box svg').width.baseVal.value < w, {}, width);
  const smallest = await page.$$eval('#box-plot-box text', (texts) => Math.min(...texts.map((t) => t.getBoundingClientRect().height)));
  assert.ok(smallest >= 12, `text ${smallest} px high`);
  assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
  await check([[20], [99]], [[70, 80], [65, 72]]);
  await page.setViewport({ width: 800, height: 600 });
  await page.focus('#box-outliers');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.querySelectorAll('#box-plot-box circle.outlier').length === 0);
});

test('箱ひげ図 of the data lines: one box データ with the summary command\'s figures; a failed check as the deviation command\'s', async () => {
  const input = '55\n62\n48\n70\n81\n66\n59\n73\n90\n62\n';
  await compute('box-plot', input, { precision: 1 });
  const figures = new Map(native(['summary', '--precision', '1'], input).stdout.split('\n').filter(Boolean)
    .map((line) => line.split('：')).map(([label, value]) => [label.replace(/^\u3000+/, ''), value]));
  assert.deepStrictEqual((await boxTable())[1],
    ['データ', ...['標本数', '最小値', '第1四分位数', '中央値', '第3四分位数', '最大値', '平均'].map((l) => figures.get(l))]);
  const [box] = await drawnBoxes();
  near(box.q1, 59, box.slack, 'Q1');
  near(box.q3, 73, box.slack, 'Q3');
  // The check's message as the deviation command shows it; the chart stays.
  await compute('box-plot', '55\n6 2\n');
  assert.strictEqual(await shownMessage(), native(['deviation', ...choices()], '55\n6 2\n').stderr.trim());
  assert.deepStrictEqual((await boxTable())[1][0], 'データ');
  await compute('box-plot', '45\n1.2.3\n60\n');
  assert.strictEqual(await shownMessage(), native(['summary', ...choices().slice(0, 2)], '45\n1.2.3\n60\n').stderr.trim());
});

test('screenshots at phone, tablet and desktop sizes', async () => {
  const shots = path.join(root, 'build-web', 'screenshots');
  fs.mkdirSync(shots, { recursive: true });
  await compute('sheet', '名前,国語,数学\n佐藤,80,72\n鈴木,70,欠\n高橋,９０,80\n');
  await compute('chart', '2,3\n4,5\n6,4\n8,9\n10,8\n');
  await compute('deviation', '45\n60\n72\n38\n85\n');
  for (const [width, height] of [[390, 844], [820, 1180], [1366, 768]]) {
    await page.setViewport({ width, height });
    // The 箱ひげ図 drawn again at its box's width.
    await page.waitForFunction(() => {
      const svg = document.querySelector('#box-plot-box svg');
      const room = Math.min(document.getElementById('box-plot-box').clientWidth, window.VorlentBoxPlot.MAX_WIDTH);
      return svg && Math.abs(svg.width.baseVal.value - room) < 1 && document.getElementById('busy').hidden;
    });
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${width} px: the page is ${overflow} px wider than the window`);
    await page.screenshot({ path: path.join(shots, `page-${width}x${height}.png`), fullPage: true });
  }
});

// Last: everything the page asked for during the whole use above.
test('every request is for one of the page\'s own files, with no data', () => {
  const own = new Set(fs.readdirSync(path.join(root, 'web', 'dist')).map((f) => '/' + f).concat('/'));
  assert.ok(requests.length > 0);
  for (const r of requests) {
    if (r.url.startsWith('blob:') || r.url.startsWith('data:')) continue;
    const url = new URL(r.url);
    assert.strictEqual(url.origin, origin, r.url);
    assert.ok(own.has(url.pathname), r.url);
    assert.strictEqual(url.search, '', r.url);
    assert.strictEqual(r.method, 'GET', r.url);
    assert.strictEqual(r.body, undefined, r.url);
  }
});

test('once loaded, the page opens and computes with no network', async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.setOfflineMode(true);
  try {
    await page.reload();
    await page.waitForSelector('body[data-ready=true]');
    await compute('deviation', '45\n60\n72\n38\n85\n');
    assert.strictEqual(await shownLines(), native(['deviation', ...choices()], '45\n60\n72\n38\n85\n').stdout);
  } finally {
    await page.setOfflineMode(false);
  }
});

test('the class sheet: how the table was read, the header and the subjects chosen on the page', async () => {
  // The first student is absent in one subject: the first row is data.
  const input = '佐藤,80,欠,1\n鈴木,70,60,2\n高橋,90,75,3\n田中,65,80,4\n';
  await compute('sheet', input);
  const notices = () => page.$$eval('#sheet-notices li', (items) => items.map((li) => li.textContent));
  const guessed = await notices();
  assert.strictEqual(guessed[0], '科目：列2、列3（列4は計算しない）');
  assert.ok(guessed.includes('1行目をデータとしました'), guessed.join('\n'));
  // The page names its own choice, not the command line's option.
  assert.ok(guessed.some((n) => n.endsWith('（計算するには「科目として計算する」で選ぶ）')), guessed.join('\n'));
  assert.ok(!guessed.some((n) => n.includes('--scores')), guessed.join('\n'));
  assert.strictEqual(await page.$eval('#sheet-header', (b) => b.checked), false);
  const rowsShown = () => page.$$eval('#sheet-table tbody tr', (trs) => trs.length);
  const before = await rowsShown();

  await page.click('#sheet-header');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  assert.strictEqual(await page.$eval('#sheet-header', (b) => b.checked), true);
  assert.strictEqual(await rowsShown(), before - 1);
  await page.click('#sheet-header');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  assert.strictEqual(await rowsShown(), before);

  // 列4 made a subject, 列2 left out: the same sheet as --scores 列3,列4.
  await page.evaluate(() => { document.getElementById('sheet-subjects').open = true; });
  await page.click('#sheet-subject-list input[data-column="3"]');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  await page.click('#sheet-subject-list input[data-column="1"]');
  await page.waitForFunction(() => document.getElementById('busy').hidden);
  const want = native(['sheet', ...choices(), '--fixed', '--scores', '列3,列4'], input);
  const shown = sheetParts(want.stdout);
  assert.deepStrictEqual(await shownTable(), [shown.header, ...shown.body, ...shown.summary]);
  assert.strictEqual((await notices())[0], '科目：列3、列4（列2は計算しない）');
});
