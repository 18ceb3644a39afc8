// Runs the module off the page's thread, so the page stays usable while a
// large input is computed. Messages: { id, call, args } in; { id, result }
// or { id, error } out, and before that { id, progress } (whole percents)
// while a command writes its lines.
importScripts('vorlent.js', 'engine.js');

const ready = VorlentModule();
const WITH_PROGRESS = new Set(['lines', 'resultFile']);

self.onmessage = async (event) => {
  const { id, call, args } = event.data;
  try {
    const M = await ready;
    let shown = -1;
    const progress = (share) => {
      const percent = Math.floor(share * 100);
      if (percent !== shown) self.postMessage({ id, progress: shown = percent });
    };
    const result = WITH_PROGRESS.has(call)
      ? VorlentEngine[call](M, ...args, progress)
      : VorlentEngine[call](M, ...args);
    self.postMessage({ id, result }, result instanceof Uint8Array ? [result.buffer] : []);
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message || error) });
  }
};
