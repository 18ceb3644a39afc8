// Runs the module off the page's thread, so the page stays usable while a
// large input is computed. Messages: { id, call, args } in, { id, result }
// or { id, error } out.
importScripts('vorlent.js', 'engine.js');

const ready = VorlentModule();

self.onmessage = async (event) => {
  const { id, call, args } = event.data;
  try {
    const M = await ready;
    const result = VorlentEngine[call](M, ...args);
    const transfer = [];
    if (result && result.stdout) transfer.push(result.stdout.buffer);
    if (result && result.savedFile) transfer.push(result.savedFile.buffer);
    self.postMessage({ id, result }, transfer);
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message || error) });
  }
};
