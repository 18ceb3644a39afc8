// The WebAssembly module against the native vorlent-cli: the same standard
// output, messages, exit code and saved-file bytes for the worked cases and
// for random data, with both divisors and every precision.
//   node --no-experimental-fetch --test web/test/module.test.js
// Needs build-web (web/build.sh) and build/src/cli/vorlent-cli.
const test = require('node:test');
const assert = require('node:assert');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const root = path.join(__dirname, '..', '..');
const engine = require(path.join(root, 'web', 'src', 'engine.js'));
const createModule = require(path.join(root, 'build-web', 'web', 'module', 'vorlent.js'));
const cli = process.env.VORLENT_CLI || path.join(root, 'build', 'src', 'cli', 'vorlent-cli');
const worked = require('./worked-cases.js');
const { randomCases } = require('./random-cases.js');

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlent-web-'));
test.after(() => fs.rmSync(scratch, { recursive: true, force: true }));

function nativeArgs(command, options) {
  const args = [command, '--precision', String(options.precision ?? 2),
    '--divisor', options.divisor === 'n' ? 'n' : 'n-1'];
  if (command === 'pairs') {
    if (options.xName) args.push('--x-name', options.xName);
    if (options.yName) args.push('--y-name', options.yName);
  }
  if (command === 'sheet' && options.format) args.push('--format', options.format);
  return args;
}

function native(command, input, options) {
  const args = nativeArgs(command, options);
  const run = (extra) => spawnSync(cli, [...args, ...extra, '-'], { input, env: { ...process.env, LC_ALL: 'C.UTF-8' } });
  const plain = run([]);
  const result = { code: plain.status, stdout: plain.stdout, stderr: plain.stderr.toString() };
  if (plain.status === 0) {
    const file = path.join(scratch, 'saved');
    const saved = run(['--output', file]);
    if (saved.status === 0) result.savedFile = fs.readFileSync(file);
    fs.rmSync(file, { force: true });
  }
  return result;
}

function assertSame(M, c) {
  const input = typeof c.input === 'string' ? Buffer.from(c.input) : c.input;
  const options = c.options || {};
  const got = engine.run(M, c.command, input, { ...options, saved: true });
  const want = native(c.command, input, options);
  const what = `${c.command} ${JSON.stringify(options)} ${JSON.stringify(String(c.input).slice(0, 80))}`;
  assert.strictEqual(got.code, want.code, what);
  assert.deepStrictEqual(Buffer.from(got.stdout), want.stdout, what);
  assert.strictEqual(got.stderr, want.stderr, what);
  assert.deepStrictEqual(got.savedFile && Buffer.from(got.savedFile), want.savedFile, what);
}

test('the module gives vorlent-cli bytes', async (t) => {
  const M = await createModule();
  await t.test('worked cases', () => {
    for (const c of worked) assertSame(M, c);
  });
  await t.test('random data sets, both divisors, every precision', () => {
    for (const c of randomCases(200, 20261215)) assertSame(M, c);
  });
  await t.test('decoding: UTF-16 and Shift-JIS become UTF-8 text, a NUL is not text', () => {
    assert.deepStrictEqual(engine.decode(M, new Uint8Array([0xff, 0xfe, 0x31, 0, 0x0d, 0, 0x0a, 0])),
      { text: '1\n', encoding: 'UTF-16LE' });
    assert.deepStrictEqual(engine.decode(M, new Uint8Array([0x82, 0x54, 0x82, 0x4f, 0x0d])),
      { text: '５０\n', encoding: 'Shift-JIS' });
    assert.strictEqual(engine.decode(M, new Uint8Array([0x31, 0, 0x32])), null);
  });
  await t.test('chart data: points, axes and the line of the window', () => {
    const chart = engine.chart(M, '2,3\n4,5\n6,4\n8,9\n10,8\n', 2, 450, 300);
    assert.deepStrictEqual(chart.points, [2, 3, 4, 5, 6, 4, 8, 9, 10, 8]);
    assert.strictEqual(chart.label, 'y = 0.700x + 1.600　r = 0.855');
    assert.ok(chart.x.min <= 2 && chart.x.max >= 10 && chart.y.min <= 3 && chart.y.max >= 9);
    assert.strictEqual(engine.chart(M, '3,1\n3,2\n', 2, 450, 300).label, '回帰直線なし（x がすべて同じ値）');
    assert.strictEqual(engine.chart(M, '1,2\n', 2, 450, 300), null);
    assert.match(engine.chart(M, '1,2\n1.2.3,4\n', 2, 450, 300).error, /1\.2\.3/);
  });
});
