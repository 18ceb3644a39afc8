// The calls into the WebAssembly module, for the page's worker and for the
// node tests. The module's files live in its memory: the input is written
// there, the result read back, and both removed again.
(function (root) {
  'use strict';

  const IN = '/input', OUT = '/output', ERR = '/errors', STDOUT = '/stdout', SAVED = '/saved';

  // Standard output and the saved file are character devices that collect
  // what is written to them and count its lines, for the progress shown.
  // vorlent-cli writes such a file directly, as it does a pipe; a regular file
  // would take the way of a temporary file and a rename, which needs /proc
  // and O_TMPFILE, neither of which the module's memory file system has.
  const collectors = new WeakMap();

  function collector(M, path) {
    let made = collectors.get(M);
    if (!made) collectors.set(M, made = {});
    if (!made[path]) {
      const c = { chunks: [], lines: 0, onLines: null };
      const device = M.FS.makedev(64, Object.keys(made).length);
      M.FS.registerDevice(device, {
        open() {},
        close() {},
        read() { return 0; },
        write(stream, buffer, offset, length) {
          const chunk = new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length).slice();
          c.chunks.push(chunk);
          if (c.onLines) {
            for (let i = chunk.indexOf(10); i >= 0; i = chunk.indexOf(10, i + 1)) c.lines++;
            c.onLines(c.lines);
          }
          return length;
        },
      });
      M.FS.mkdev(path, device);
      made[path] = c;
    }
    const c = made[path];
    c.chunks = [];
    c.lines = 0;
    c.onLines = null;
    return c;
  }

  function collected(c) {
    const bytes = new Uint8Array(c.chunks.reduce((n, chunk) => n + chunk.length, 0));
    let at = 0;
    for (const chunk of c.chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    c.chunks = [];
    return bytes;
  }

  function take(M, path) {
    const bytes = M.FS.readFile(path);
    M.FS.unlink(path);
    return bytes;
  }

  // vorlent-cli's arguments for one command and its choices.
  function argumentsOf(command, options, outputPath) {
    const args = [command, '--precision', String(options.precision ?? 2),
      '--divisor', options.divisor === 'n' ? 'n' : 'n-1'];
    if (command === 'pairs') {
      if (options.xName) args.push('--x-name', options.xName);
      if (options.yName) args.push('--y-name', options.yName);
    }
    if (command === 'sheet' && options.format) args.push('--format', options.format);
    if (command === 'sheet' && options.fixed) args.push('--fixed');
    if (command === 'sheet' && options.header) args.push('--header', options.header);
    if (command === 'sheet' && options.scores) args.push('--scores', options.scores);
    if (command === 'sheet') args.push('--hints', 'menu');
    if (outputPath) args.push('--output', outputPath);
    args.push(IN);
    return args;
  }

  function lineCount(bytes) {
    let n = 0;
    for (let i = bytes.indexOf(10); i >= 0; i = bytes.indexOf(10, i + 1)) n++;
    return n + (bytes.length && bytes[bytes.length - 1] !== 10 ? 1 : 0);
  }

  // Runs `command` (deviation, pairs, sheet) on the input bytes as
  // vorlent-cli would: { code, stdout (bytes), stderr (text) }. With
  // options.saved, also the bytes --output writes (savedFile), when complete.
  // With options.savedOnly, only the saved file's run: { code, stdout
  // (empty), stderr, savedFile }. onProgress, if given, hears the share done
  // (0 to 1) as lines are written: about as many as the input has, once, or
  // twice with the saved file.
  function run(M, command, input, options = {}, onProgress = null) {
    M.FS.writeFile(IN, input);
    const expected = Math.max(lineCount(input), 1);
    const runs = options.saved && !options.savedOnly ? 2 : 1;
    const call = (outputPath, part) => {
      const args = argumentsOf(command, options, outputPath);
      if (args.some((a) => a.includes('\n'))) throw new Error('a line break in an option');
      const out = collector(M, STDOUT);
      const written = outputPath ? collector(M, outputPath) : out;
      if (onProgress)
        written.onLines = (lines) => onProgress((part + Math.min(lines / expected, 1)) / runs);
      const code = M.ccall('vorlent_run', 'number', ['string', 'string', 'string'],
        [args.join('\n'), STDOUT, ERR]);
      const result = { code, stdout: collected(out), stderr: new TextDecoder().decode(take(M, ERR)) };
      if (outputPath) result.file = collected(written);
      return result;
    };
    try {
      if (options.savedOnly) {
        // A sheet with a column it could not compute is still saved (exit 1).
        const { file, ...saved } = call(SAVED, 0);
        if (saved.code === 0 || (saved.code === 1 && file.length)) saved.savedFile = file;
        return saved;
      }
      const result = call(null, 0);
      if (options.saved && result.code === 0) {
        const saved = call(SAVED, 1);
        if (saved.code === 0) result.savedFile = saved.file;
      }
      return result;
    } finally {
      M.FS.unlink(IN);
    }
  }

  const ENCODINGS = ['UTF-8', 'Shift-JIS', 'UTF-16LE', 'UTF-16BE'];

  // A text file's bytes as the windows open them: { text, encoding }, or
  // null when the bytes are not text.
  function decode(M, bytes) {
    M.FS.writeFile(IN, bytes);
    try {
      const encoding = M.ccall('vorlent_decode', 'number', ['string', 'string'], [IN, OUT]);
      if (encoding < 0) return null;
      return { text: new TextDecoder().decode(take(M, OUT)), encoding: ENCODINGS[encoding] };
    } finally {
      M.FS.unlink(IN);
    }
  }

  // The scatter chart of paired lines: { points: [x0, y0, ...], x, y (axis
  // scales), label, slope, intercept } or { error }; null when the pairs'
  // check fails.
  function chart(M, text, precision, width, height) {
    M.FS.writeFile(IN, new TextEncoder().encode(text));
    try {
      const code = M.ccall('vorlent_chart', 'number',
        ['string', 'number', 'number', 'number', 'number', 'string'],
        [IN, precision, width, height, 5, OUT]);
      if (code === 2 || code < 0) return null;
      return JSON.parse(new TextDecoder().decode(take(M, OUT)));
    } finally {
      M.FS.unlink(IN);
    }
  }

  // The frequency table (度数分布) of a class sheet's subject as the
  // distribution window shows it: { subjects, subject, start, width, end,
  // rows (its table, the 合計 row last), total, below, above } or with
  // rangeError; null when the text is no class sheet. range null: the
  // subject's default classes.
  function frequency(M, text, subject, range) {
    M.FS.writeFile(IN, new TextEncoder().encode(text));
    try {
      const code = M.ccall('vorlent_frequency', 'number',
        ['string', 'number', 'number', 'number', 'number', 'number', 'string'],
        [IN, subject, range ? 0 : 1, range ? range.start : 0, range ? range.width : 0, range ? range.end : 0, OUT]);
      if (code !== 0) return null;
      return JSON.parse(new TextDecoder().decode(take(M, OUT)));
    } finally {
      M.FS.unlink(IN);
    }
  }

  const api = { run, decode, chart, frequency };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.VorlentEngine = api;
})(this);
