// Runs the module off the page's thread, so the page stays usable while a
// large input is computed. Messages: { id, call, args } in; { id, result }
// or { id, error } out, and before that { id, progress } (whole percents)
// while a run writes its lines.
importScripts('vorlent.js', 'engine.js');

const ready = VorlentModule();

self.onmessage = async (event) => {
  const { id, call, args } = event.data;
  try {
    const M = await ready;
    let shown = -1;
    const progress = (share) => {
      const percent = Math.floor(share * 100);
      if (percent !== shown) self.postMessage({ id, progress: shown = percent });
    };
    const result = call === 'run'
      ? VorlentEngine.run(M, args[0], args[1], args[2] || {}, progress)
      : VorlentEngine[call](M, ...args);
    const transfer = [];
    if (result && result.stdout) transfer.push(result.stdout.buffer);
    if (result && result.savedFile) transfer.push(result.savedFile.buffer);
    self.postMessage({ id, result }, transfer);
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message || error) });
  }
};
