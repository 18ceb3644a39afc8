// The calls into the WebAssembly module, for the page's worker and for the
// node tests. The module's files live in its memory: the input is written
// there, the result read back, and both removed again.
(function (root) {
  'use strict';

  const IN = '/input', OUT = '/output', ERR = '/errors', SAVED = '/saved';

  // The saved file is a character device that collects what is written to it.
  // vorlent-cli writes such a file directly, as it does a pipe; a regular file
  // would take the way of a temporary file and a rename, which needs /proc
  // and O_TMPFILE, neither of which the module's memory file system has.
  const savedBytes = new WeakMap();

  function savedDevice(M) {
    if (!savedBytes.has(M)) {
      const chunks = [];
      const device = M.FS.makedev(64, 0);
      M.FS.registerDevice(device, {
        open() {},
        close() {},
        read() { return 0; },
        write(stream, buffer, offset, length) {
          chunks.push(new Uint8Array(buffer.buffer, buffer.byteOffset + offset, length).slice());
          return length;
        },
      });
      M.FS.mkdev(SAVED, device);
      savedBytes.set(M, chunks);
    }
    const chunks = savedBytes.get(M);
    chunks.length = 0;
    return chunks;
  }

  function joined(chunks) {
    const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) {
      bytes.set(c, at);
      at += c.length;
    }
    chunks.length = 0;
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
    if (outputPath) args.push('--output', outputPath);
    args.push(IN);
    return args;
  }

  // Runs `command` (deviation, pairs, sheet) on the input bytes as
  // vorlent-cli would: { code, stdout (bytes), stderr (text) }. With
  // options.saved, also the bytes --output writes (savedFile), when complete.
  function run(M, command, input, options = {}) {
    M.FS.writeFile(IN, input);
    const call = (outputPath) => {
      const args = argumentsOf(command, options, outputPath);
      if (args.some((a) => a.includes('\n'))) throw new Error('a line break in an option');
      const code = M.ccall('vorlent_run', 'number', ['string', 'string', 'string'],
        [args.join('\n'), OUT, ERR]);
      return { code, stdout: take(M, OUT), stderr: new TextDecoder().decode(take(M, ERR)) };
    };
    try {
      const result = call(null);
      if (options.saved && result.code === 0) {
        const chunks = savedDevice(M);
        const saved = call(SAVED);
        const bytes = joined(chunks);
        if (saved.code === 0) result.savedFile = bytes;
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

  const api = { run, decode, chart };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.VorlentEngine = api;
})(this);
