// The percentage cells of an .xlsx's first sheet as the texts a spreadsheet
// shows (95%, 92.5%), as vorlent-cli reads them: read-excel-file gives only
// their numbers, which would count as scores. The archive opened with
// fflate, its parts read with the browser's DOMParser.
(function (root) {
  'use strict';

  const MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
  const RELATIONSHIPS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
  const PACKAGE_RELATIONSHIPS = 'http://schemas.openxmlformats.org/package/2006/relationships';

  // Decimal places of a percentage format code ("0%" 0, "0.0%" 1), or null
  // for any other format. Only the first section counts; literal text,
  // escaped characters and bracketed parts hold no % of the format's own.
  function percentDecimals(code) {
    let percent = false, afterPoint = false, decimals = 0;
    for (let i = 0; i < code.length; i++) {
      const c = code[i];
      if (c === ';') break;
      if (c === '"') {
        const close = code.indexOf('"', i + 1);
        i = close < 0 ? code.length : close;
      } else if (c === '\\' || c === '_' || c === '*') {
        i++;
      } else if (c === '[') {
        const close = code.indexOf(']', i + 1);
        i = close < 0 ? code.length : close;
      } else if (c === '%') {
        percent = true;
      } else if (c === '.') {
        afterPoint = true;
      } else if (afterPoint && (c === '0' || c === '#' || c === '?')) {
        decimals++;
      }
    }
    return percent ? decimals : null;
  }

  const BUILT_IN_PERCENT = new Map([[9, 0], [10, 2]]);

  // value × 100 with `decimals` places and a %, rounded as C's printf rounds
  // the double's exact value: to nearest, an exact half to the even digit.
  function percentText(value, decimals) {
    const shown = value * 100;
    const sign = shown < 0 || Object.is(shown, -0) ? '-' : '';
    const magnitude = Math.abs(shown);
    const places = Math.min(decimals, 100);
    if (magnitude >= 1e21) {
      const whole = BigInt(magnitude).toString();
      return sign + whole + (places > 0 ? '.' + '0'.repeat(places) : '') + '%';
    }
    // Every double below 10^21 that a percentage can hold writes out exactly in 100 places.
    const exact = magnitude.toFixed(100);
    const point = exact.indexOf('.');
    const digits = exact.slice(0, point) + exact.slice(point + 1);
    const keep = point + places;
    const rest = digits.slice(keep);
    const kept = digits.slice(0, keep).split('').map(Number);
    const up = rest[0] > '5' || (rest[0] === '5' && (/[1-9]/.test(rest.slice(1)) || kept[kept.length - 1] % 2 === 1));
    if (up) {
      let i = kept.length - 1;
      for (; i >= 0 && kept[i] === 9; i--) kept[i] = 0;
      if (i >= 0) kept[i]++;
      else kept.unshift(1);
    }
    const text = kept.join('');
    const wholeLength = text.length - places;
    const whole = text.slice(0, wholeLength).replace(/^0+(?=\d)/, '');
    return sign + whole + (places > 0 ? '.' + text.slice(wholeLength) : '') + '%';
  }

  function partXml(files, name) {
    const part = files[name];
    if (!part) return null;
    const xml = new DOMParser().parseFromString(new TextDecoder('utf-8').decode(part), 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) throw new Error(name + ' を読めません');
    return xml;
  }

  // The first sheet's part, as the workbook lists its sheets.
  function firstSheetName(files) {
    const workbook = partXml(files, 'xl/workbook.xml');
    const relations = partXml(files, 'xl/_rels/workbook.xml.rels');
    if (!workbook || !relations) return null;
    const sheet = workbook.getElementsByTagNameNS(MAIN, 'sheet')[0];
    if (!sheet) return null;
    const id = sheet.getAttributeNS(RELATIONSHIPS, 'id');
    for (const relation of relations.getElementsByTagNameNS(PACKAGE_RELATIONSHIPS, 'Relationship')) {
      if (relation.getAttribute('Id') !== id) continue;
      const target = relation.getAttribute('Target') || '';
      return target.startsWith('/') ? target.slice(1) : 'xl/' + target;
    }
    return null;
  }

  // Decimal places of each cell format (by its index) that shows a percentage.
  function percentFormats(files) {
    const styles = partXml(files, 'xl/styles.xml');
    const byFormat = new Map(BUILT_IN_PERCENT);
    const found = new Map();
    if (!styles) return found;
    for (const format of styles.getElementsByTagNameNS(MAIN, 'numFmt')) {
      const id = Number(format.getAttribute('numFmtId'));
      const decimals = percentDecimals(format.getAttribute('formatCode') || '');
      if (decimals === null) byFormat.delete(id);
      else byFormat.set(id, decimals);
    }
    const cellFormats = styles.getElementsByTagNameNS(MAIN, 'cellXfs')[0];
    if (!cellFormats) return found;
    let index = 0;
    for (const format of cellFormats.children) {
      if (format.namespaceURI !== MAIN || format.localName !== 'xf') continue;
      const decimals = byFormat.get(Number(format.getAttribute('numFmtId') || 0));
      if (decimals !== undefined) found.set(index, decimals);
      index++;
    }
    return found;
  }

  // "C3" as [2, 2]; null for anything else.
  function cellPlace(reference) {
    const match = /^([A-Z]{1,3})(\d+)$/.exec(reference || '');
    if (!match) return null;
    let column = 0;
    for (const letter of match[1]) column = column * 26 + letter.charCodeAt(0) - 64;
    return [Number(match[2]) - 1, column - 1];
  }

  // [row, column, text] for each number cell of the first sheet whose
  // format shows a percentage, rows and columns counted from 0.
  function percentCells(bytes) {
    const unzipped = (names) => fflate.unzipSync(bytes, { filter: (file) => names.includes(file.name) });
    const files = unzipped(['xl/styles.xml', 'xl/workbook.xml', 'xl/_rels/workbook.xml.rels']);
    const formats = percentFormats(files);
    if (formats.size === 0) return [];
    const name = firstSheetName(files);
    const sheet = name && partXml(unzipped([name]), name);
    if (!sheet) return [];
    const cells = [];
    let row = -1;
    for (const rowNode of sheet.getElementsByTagNameNS(MAIN, 'row')) {
      const number = Number(rowNode.getAttribute('r'));
      row = number > 0 ? number - 1 : row + 1;
      let column = -1;
      for (const cell of rowNode.children) {
        if (cell.namespaceURI !== MAIN || cell.localName !== 'c') continue;
        const place = cellPlace(cell.getAttribute('r'));
        column = place ? place[1] : column + 1;
        const type = cell.getAttribute('t');
        if (type !== null && type !== 'n') continue;
        // Format 0 is the sheet's plain one.
        const decimals = formats.get(Number(cell.getAttribute('s') || 0) || -1);
        const value = cell.getElementsByTagNameNS(MAIN, 'v')[0];
        if (decimals === undefined || !value || value.textContent.trim() === '') continue;
        const number = Number(value.textContent);
        if (Number.isFinite(number)) cells.push([place ? place[0] : row, column, percentText(number, decimals)]);
      }
    }
    return cells;
  }

  root.VorlentXlsx = { percentCells, percentText, percentDecimals };
})(this);
