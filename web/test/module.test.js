// The WebAssembly module against the native vorlent-cli: the same standard
// output, messages, exit code and saved-file bytes for the worked cases and
// for random data, with both divisors and every precision.
//   node --no-experimental-fetch --test web/test/module.test.js
// Needs build-web (web/build.sh) and vorlent-cli (VORLENT_CLI, or
// src/cli/vorlent-cli in VORLENT_BUILD, default build/).
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.join(__dirname, '..', '..');
const engine = require(path.join(root, 'web', 'src', 'engine.js'));
const createModule = require(path.join(root, 'build-web', 'web', 'module', 'vorlent.js'));
const build = process.env.VORLENT_BUILD || path.join(root, 'build');
const cli = process.env.VORLENT_CLI || path.join(build, 'src', 'cli', 'vorlent-cli');
const worked = require('./worked-cases.js');
const { randomCases } = require('./random-cases.js');
const { sheetParts } = require('./table-text.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlent-web-'));
test.after(() => fs.rmSync(scratch, { recursive: true, force: true }));

function nativeArgs(command, options) {
  const args = [command, '--precision', String(options.precision ?? 2),
    '--divisor', options.divisor === 'n' ? 'n' : 'n-1'];
  if (command === 'pairs') {
    if (options.xName) args.push('--x-name', options.xName);
    if (options.yName) args.push('--y-name', options.yName);
  }
  if (command === 'sheet') args.push('--hints', 'menu');
  return args;
}

function native(args, input, withFile = false) {
  const run = (extra) => spawnSync(cli, [...args, ...extra, '-'], { input, env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  const plain = run([]);
  const result = { code: plain.status, stdout: plain.stdout, stderr: plain.stderr.toString() };
  if (withFile && (plain.status === 0 || plain.status === 1)) {
    const file = path.join(scratch, 'saved');
    const saved = run(['--output', file]);
    if ((saved.status === 0 || saved.status === 1) && fs.existsSync(file)) result.savedFile = fs.readFileSync(file);
    fs.rmSync(file, { force: true });
  }
  return result;
}

// The input as the page holds it: a file's bytes as it opens them.
function pageText(M, input) {
  return typeof input === 'string' ? input : engine.decode(M, input).text;
}

function assertSameLines(M, c) {
  const options = c.options || {};
  const text = pageText(M, c.input);
  const got = engine.lines(M, c.command, text, options);
  const want = native(nativeArgs(c.command, options), c.input, true);
  const what = `${c.command} ${JSON.stringify(options)} ${JSON.stringify(String(c.input).slice(0, 80))}`;
  assert.strictEqual(!got.checked ? 2 : got.complete ? 0 : 1, want.code, what);
  assert.deepStrictEqual(Buffer.from(got.text), want.stdout, what);
  assert.strictEqual(got.message ? got.message + '\n' : '', want.stderr, what);
  const saved = engine.resultFile(M, c.command, text, options);
  assert.deepStrictEqual(saved && Buffer.from(saved), want.code === 0 ? want.savedFile : null, what);
}

function assertSameSheet(M, c) {
  const options = c.options || {};
  const text = pageText(M, c.input);
  const args = nativeArgs('sheet', options);
  const want = native([...args, '--fixed'], c.input);
  const got = engine.sheet(M, text, options);
  const what = `sheet ${JSON.stringify(options)} ${JSON.stringify(String(c.input).slice(0, 80))}`;
  assert.strictEqual(got.failed, want.code !== 0 && want.code !== 1, what);
  if (got.failed) {
    assert.strictEqual(got.message, want.stderr.trim(), what);
    return;
  }
  assert.deepStrictEqual(got.notices, want.stderr.split('\n').filter(Boolean), what);
  const shown = sheetParts(want.stdout.toString());
  assert.deepStrictEqual(got.header, shown.header, what);
  assert.deepStrictEqual(got.body, shown.body, what);
  assert.deepStrictEqual(got.summary, shown.summary, what);
  assert.strictEqual(got.students, shown.body.length, what);
  // The copy and the saved CSV file.
  assert.strictEqual(engine.sheetCopyText(M, text, options), native(args, c.input).stdout.toString(), what);
  const csv = native([...args, '--format', 'csv'], c.input, true);
  assert.deepStrictEqual(Buffer.from(engine.sheetCsvFile(M, text, options)), csv.savedFile, what);
}

// The 箱ひげ図's table against vorlent-cli: for a class table, the sheet's
// summary rows (as typed) under each subject; for the data lines, the
// summary command's figures, or its check's messages and error.
const SHEET_FIGURES = ['人数', '最低点', '第1四分位数', '中央値', '第3四分位数', '最高点', '平均値'];
const SUMMARY_FIGURES = ['標本数', '最小値', '第1四分位数', '中央値', '第3四分位数', '最大値', '平均'];

function assertBoxTableOfSheet(M, c) {
  const options = c.options || {};
  const text = pageText(M, c.input);
  const want = native(nativeArgs('sheet', options), c.input);
  const what = `box plot of sheet ${JSON.stringify(options)} ${JSON.stringify(String(c.input).slice(0, 80))}`;
  const got = engine.boxPlotOfSheet(M, text, options, false, 500);
  if (want.code !== 0 && want.code !== 1) {
    assert.strictEqual(got.boxes, undefined, what);
    assert.strictEqual(got.message, want.stderr.trim(), what);
    return;
  }
  const { header, summary } = sheetParts(want.stdout.toString());
  const row = (label) => summary.find((r) => r[0] === label);
  // The subjects, each followed by its deviation values and ranks; 合計 has no box.
  const subjects = header.map((name, i) => i).filter((i) => header[i] !== '合計'
    && header[i + 1] === header[i] + '偏差値' && header[i + 2] === header[i] + '順位');
  assert.deepStrictEqual(got.boxes.map((b) => b.name), subjects.map((i) => header[i]), what);
  got.boxes.forEach((box, k) => {
    assert.deepStrictEqual(box.texts, SHEET_FIGURES.map((label) => row(label)[subjects[k]]), `${what} ${box.name}`);
  });
  assert.deepStrictEqual(got.headers, ['科目', '人数', '最小値', '第1四分位数', '中央値', '第3四分位数', '最大値', '平均値']);
  assert.strictEqual(got.copyText, [got.headers.join('\t'),
    ...got.boxes.map((b) => b.name + '\t' + b.texts.join('\t'))].join('\n') + '\n', what);
}

function assertBoxTableOfValues(M, c) {
  const options = c.options || {};
  const text = pageText(M, c.input);
  const want = native(['summary', '--precision', String(options.precision ?? 2)], c.input);
  const what = `box plot of values ${JSON.stringify(options)} ${JSON.stringify(String(c.input).slice(0, 80))}`;
  const got = engine.boxPlotOfValues(M, text, options, false, 500);
  if (want.code !== 0) {
    assert.strictEqual(got.checked, want.code !== 2, what);
    assert.strictEqual(got.message, want.stderr.trim(), what);
    return;
  }
  const figures = new Map(want.stdout.toString().split('\n').filter(Boolean).map((line) => {
    const [label, value] = line.split('：');
    return [label.replace(/^\u3000+/, ''), value];
  }));
  assert.deepStrictEqual(got.boxes.map((b) => b.name), ['データ'], what);
  assert.deepStrictEqual(got.boxes[0].texts, SUMMARY_FIGURES.map((label) => figures.get(label)), what);
}

function assertSame(M, c) {
  if (c.command === 'sheet') assertSameSheet(M, c);
  else assertSameLines(M, c);
}

test('the module gives vorlent-cli bytes', async (t) => {
  const M = await createModule();
  await t.test('worked cases', () => {
    for (const c of worked) assertSame(M, c);
  });
  await t.test('random data sets, both divisors, every precision', () => {
    for (const c of randomCases(200, 20261215)) assertSame(M, c);
  });
  await t.test('箱ひげ図: the table is the sheet\'s summary rows and the summary command\'s figures', () => {
    const cases = [...worked, ...randomCases(150, 20261218)];
    for (const c of cases.filter((c) => c.command === 'sheet')) assertBoxTableOfSheet(M, c);
    for (const c of cases.filter((c) => c.command === 'deviation')) assertBoxTableOfValues(M, c);
  });
  await t.test('箱ひげ図: the drawn figures, the outliers apart, the axis under every box', () => {
    const values = engine.boxPlotOfValues(M, '10\n11\n12\n13\n14\n15\n40\n', {}, false, 500);
    const apart = engine.boxPlotOfValues(M, '10\n11\n12\n13\n14\n15\n40\n', {}, true, 500);
    const figures = (b) => [b.min, b.q1, b.median, b.q3, b.max, b.whiskerLow, b.whiskerHigh];
    assert.deepStrictEqual(figures(values.boxes[0]), [10, 11, 13, 15, 40, 10, 40]);
    assert.deepStrictEqual(values.boxes[0].outliers, []);
    // 40 lies beyond Q3 + 1.5 × (Q3 − Q1) = 21: a circle, and the whisker ends at 15.
    assert.deepStrictEqual(figures(apart.boxes[0]), [10, 11, 13, 15, 40, 10, 15]);
    assert.deepStrictEqual(apart.boxes[0].outliers, [40]);
    assert.ok(Math.abs(apart.boxes[0].mean - 115 / 7) < 1e-12);
    assert.deepStrictEqual(apart.boxes[0].texts, values.boxes[0].texts);
    // Each tick labelled, both ends of the axis ticks, every value on it.
    for (const plot of [values, apart]) {
      const { min, max, ticks } = plot.axis;
      assert.strictEqual(ticks[0].value, min);
      assert.strictEqual(ticks.at(-1).value, max);
      assert.ok(ticks.every((t) => t.label === String(t.value)), JSON.stringify(ticks));
      assert.ok(min <= 10 && max >= 40);
    }
    // A narrow chart gets fewer ticks; a sheet's subjects share one axis.
    assert.ok(engine.boxPlotOfValues(M, '10\n40\n', {}, false, 150).axis.ticks.length
      < engine.boxPlotOfValues(M, '10\n40\n', {}, false, 600).axis.ticks.length);
    const sheet = engine.boxPlotOfSheet(M, '名前,国語,数学\nA,80,12\nB,70,30\nC,95,20\n', {}, false, 500);
    assert.ok(sheet.axis.min <= 12 && sheet.axis.max >= 95, JSON.stringify(sheet.axis));
    // The sheet's choices: the first row as data gives the columns' own names.
    const asData = engine.boxPlotOfSheet(M, '1,80,12\n2,70,30\n3,95,20\n', { header: 'no', subjects: [1, 2] }, false, 500);
    assert.deepStrictEqual(asData.boxes.map((b) => b.name), ['列2', '列3']);
  });
  await t.test('decoding: UTF-16 and Shift-JIS become UTF-8 text, a NUL is not text', () => {
    assert.deepStrictEqual(engine.decode(M, new Uint8Array([0xff, 0xfe, 0x31, 0, 0x0d, 0, 0x0a, 0])),
      { text: '1\n', encoding: 'UTF-16LE' });
    assert.deepStrictEqual(engine.decode(M, new Uint8Array([0x82, 0x54, 0x82, 0x4f, 0x0d])),
      { text: '５０\n', encoding: 'Shift-JIS' });
    assert.strictEqual(engine.decode(M, new Uint8Array([0x31, 0, 0x32])), null);
  });
  await t.test('frequency table: the distribution window\'s classes, figures and 合計 row', () => {
    // Eight students: 1/8 is written 0.13, as the window rounds a tie away from zero.
    const klass = '名前,国語,数学\n' + [[45, 60], [100, 0], [95, 72], [10, 33], [0, 81], [55, 50], [61, 62], [70, 71]]
      .map(([a, b], i) => `s${i},${a},${b}\n`).join('');
    const first = engine.frequency(M, klass, 0, null);
    assert.deepStrictEqual(first.subjects, ['国語', '数学', '合計']);
    assert.deepStrictEqual([first.start, first.width, first.end], [0, 10, 100]);
    assert.deepStrictEqual(first.rows[0], ['0以上10未満', '5', '1', '0.13', '1', '0.13']);
    assert.deepStrictEqual(first.rows[9], ['90以上100以下', '95', '2', '0.25', '8', '1.00']);
    assert.deepStrictEqual(first.rows[10], ['合計', '', '8', '1.00', '', '']);
    // The totals reach 170: the default classes follow the values.
    const totals = engine.frequency(M, klass, 2, null);
    assert.deepStrictEqual([totals.start, totals.width, totals.end], [40, 10, 170]);
    assert.deepStrictEqual(totals.rows.at(-2), ['160以上170以下', '165', '1', '0.13', '8', '1.00']);
    // Classes set by hand, values outside them counted apart.
    const set = engine.frequency(M, klass, 0, { start: 50, width: 25, end: 90 });
    assert.deepStrictEqual(set.rows.map((r) => r[0]), ['50以上75未満', '75以上90以下', '合計']);
    assert.deepStrictEqual([set.total, set.below, set.above], [8, 3, 2]);
    // Its copy: the window's table text, header and 合計 row included.
    assert.strictEqual(set.copyText, '階級\t階級値\t度数\t相対度数\t累積度数\t累積相対度数\n' +
      '50以上75未満\t62.5\t3\t0.38\t3\t0.38\n75以上90以下\t82.5\t0\t0.00\t3\t0.38\n合計\t\t3\t0.38\t\t\n');
    const wide = engine.frequency(M, '点\n278\n324\n434\n', 0, null);
    assert.deepStrictEqual([wide.start, wide.width, wide.end], [260, 20, 440]);
    assert.strictEqual(engine.frequency(M, klass, 0, { start: 10, width: 5, end: 10 }).rangeError, true);
    assert.strictEqual(engine.frequency(M, '名前\n佐藤\n', 0, null), null);
  });
  await t.test('progress: the share of lines written, to the end', () => {
    const shares = [];
    // Enough lines for more than one of standard output's 1 MB blocks.
    const input = Buffer.from(Array.from({ length: 200000 }, (_, i) => String(i % 997)).join('\n') + '\n');
    const r = engine.lines(M, 'deviation', input.toString(), {}, (share) => shares.push(share));
    assert.strictEqual(r.complete, true);
    assert.ok(shares.length > 2 && shares.some((s) => s > 0 && s < 1), JSON.stringify(shares.slice(0, 5)));
    assert.ok(shares.every((s, i) => s >= 0 && s <= 1 && (i === 0 || s >= shares[i - 1])));
    assert.strictEqual(shares.at(-1), 1);
  });
  await t.test('chart data: points, axes and the line of the window', () => {
    const chart = engine.chart(M, '2,3\n4,5\n6,4\n8,9\n10,8\n', 2, 450, 300);
    assert.deepStrictEqual(chart.points, [2, 3, 4, 5, 6, 4, 8, 9, 10, 8]);
    assert.strictEqual(chart.label, 'y = 0.700x + 1.600　r = 0.855');
    assert.ok(chart.x.min <= 2 && chart.x.max >= 10 && chart.y.min <= 3 && chart.y.max >= 9);
    assert.strictEqual(engine.chart(M, '3,1\n3,2\n', 2, 450, 300).label, '回帰直線なし（x がすべて同じ値）');
    assert.strictEqual(engine.chart(M, '1,2\n', 2, 450, 300), null);
    assert.match(engine.chart(M, '1,2\n1.2.3,4\n', 2, 450, 300).error, /1\.2\.3/);
    // The ticks' labels in the axis's format, from the lower end to the upper.
    const labels = chart.x.ticks.map((t) => t.label);
    assert.ok(labels.length >= 2 && labels.every((l) => /^-?\d+$/.test(l)), labels.join(' '));
    assert.strictEqual(chart.x.ticks[0].value, chart.x.min);
  });
});
