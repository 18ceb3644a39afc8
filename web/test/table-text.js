// Table text as the sheet's reader reads it (quoted cells with separators,
// quotes and line breaks), for comparing the page's table with vorlent-cli's.
function readTableText(text, separator = '\t') {
  const rows = [];
  let row = [], cell = '', quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') {
        cell += '"';
        i++;
      } else if (c === '"') {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c === '"' && cell === '') {
      quoted = true;
    } else if (c === separator) {
      row.push(cell);
      cell = '';
    } else if (c === '\n') {
      row.push(cell);
      rows.push(row);
      row = [];
      cell = '';
    } else {
      cell += c;
    }
  }
  if (cell !== '' || row.length) rows.push([...row, cell]);
  return rows;
}

// vorlent-cli's sheet output as the page shows it: header, body rows and the
// summary after the empty row.
function sheetParts(text) {
  const rows = readTableText(text);
  const blank = rows.findIndex((r) => r.length === 1 && r[0] === '');
  return { header: rows[0], body: rows.slice(1, blank < 0 ? rows.length : blank),
    summary: blank < 0 ? [] : rows.slice(blank + 1) };
}

module.exports = { readTableText, sheetParts };
