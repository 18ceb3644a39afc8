// Random data sets for comparing the module with vorlent-cli: columns of
// whole and decimal numbers (negative ones, repeats, long texts), pairs and
// class tables with names and gaps, with random precision and divisor.
function generator(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function randomCases(count, seed) {
  const random = generator(seed);
  const int = (n) => Math.floor(random() * n);
  const number = () => {
    const kind = int(5);
    if (kind === 0) return String(int(101));
    if (kind === 1) return (random() * 200 - 100).toFixed(int(6));
    if (kind === 2) return String(int(10) * 10 ** int(12));
    if (kind === 3) return (random() * 1e-3).toFixed(8);
    return (int(2000) / 8).toString();
  };
  const cases = [];
  for (let i = 0; i < count; i++) {
    const options = { precision: int(6), divisor: int(2) ? 'n' : 'n-1' };
    const rows = 1 + int(40);
    const command = ['deviation', 'pairs', 'sheet'][i % 3];
    let input = '';
    if (command === 'deviation') {
      for (let r = 0; r < rows; r++) input += number() + '\n';
    } else if (command === 'pairs') {
      for (let r = 0; r < rows; r++) input += number() + ',' + number() + '\n';
    } else {
      const columns = 1 + int(4);
      input = '名前' + Array.from({ length: columns }, (_, c) => ',科目' + (c + 1)).join('') + '\n';
      for (let r = 0; r < rows; r++) {
        input += '生徒' + r;
        for (let c = 0; c < columns; c++) input += ',' + (int(12) === 0 ? '欠' : String(int(101)));
        input += '\n';
      }
      if (int(2)) options.format = 'csv';
    }
    cases.push({ command, input, options });
  }
  return cases;
}

module.exports = { randomCases };
