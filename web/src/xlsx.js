// The shaped number cells of an .xlsx's chosen sheet (percentages, dates,
// times), its ISO date cells and its error cells as the texts a
// spreadsheet shows and vorlent-cli reads: 95%, 92.5%, 2026/12/15, 08:30,
// #DIV/0!. read-excel-file gives a percentage only its number, which would
// count as a score, and a time as a date of 1899. The archive opened with
// fflate, its parts read with the browser's DOMParser.
(function (root) {
  'use strict';

  const MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
  const RELATIONSHIPS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
  const PACKAGE_RELATIONSHIPS = 'http://schemas.openxmlformats.org/package/2006/relationships';

  const PLAIN = { kind: 'plain', decimals: 0, seconds: false };

  // The shape of a number format code, as Excel and LibreOffice write them:
  // "0%", "0.00%" a percentage; "yyyy/mm/dd", "ge.m.d", "[$-411]m月d日" a
  // date; "h:mm", "[h]:mm:ss" a time; "yyyy/m/d h:mm" both; "General",
  // "0.00", "#,##0", "\"年\"0" plain. Only the first section counts.
  function numberShape(code) {
    let date = false, time = false, seconds = false, percent = false, afterPoint = false, decimals = 0;
    for (let i = 0; i < code.length; i++) {
      const c = code[i];
      if (c === ';') break;
      if (c === '"') {
        const close = code.indexOf('"', i + 1);
        i = close < 0 ? code.length : close;
      } else if (c === '\\' || c === '_' || c === '*') {
        i++;
      } else if (c === '[') {  // a colour, a locale, a condition, or elapsed time [h] [mm] [ss]
        const close = code.indexOf(']', i + 1);
        const inside = close < 0 ? '' : code.slice(i + 1, close);
        if (/^[hHmMsS]+$/.test(inside)) {
          time = true;
          seconds = seconds || /[sS]/.test(inside);
        }
        i = close < 0 ? code.length : close;
      } else if (c === '%') {
        percent = true;
      } else if (c === '.') {
        afterPoint = true;
      } else if (c === '0' || c === '#' || c === '?') {
        if (afterPoint) decimals++;
      } else if ('yYdD'.includes(c)) {
        date = true;  // e and g (era years) only beside these; "0.00E+00" has them as exponent
      } else if ('hHsS'.includes(c)) {
        time = true;
        if (c === 's' || c === 'S') seconds = true;
      } else if (c === 'm' || c === 'M') {
        // Minutes after an hour or before a colon (mm:ss), otherwise a month.
        let next = i;
        while (next < code.length && (code[next] === 'm' || code[next] === 'M')) next++;
        if (!time && code[next] !== ':') date = true;
      }
    }
    if (percent) return { kind: 'percent', decimals, seconds: false };
    if (date || time) return { kind: date && time ? 'datetime' : date ? 'date' : 'time', decimals: 0, seconds };
    return PLAIN;
  }

  // Excel's built-in number formats (14 a date, 9 a percentage).
  function builtInShape(id) {
    const within = (low, high) => id >= low && id <= high;
    if (id === 9 || id === 10) return { kind: 'percent', decimals: id === 10 ? 2 : 0, seconds: false };
    if (within(14, 17) || within(27, 31) || within(34, 36) || within(50, 58))
      return { kind: 'date', decimals: 0, seconds: false };
    if (id === 22) return { kind: 'datetime', decimals: 0, seconds: false };
    if (within(18, 21) || id === 32 || id === 33 || within(45, 47))
      return { kind: 'time', decimals: 0, seconds: id === 19 || id === 21 || id === 33 || id >= 45 };
    return PLAIN;
  }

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

  const DAY = 86400000;

  // A date serial number as a spreadsheet shows it: "2026/12/15",
  // "2026/12/15 08:30", "08:30" (":45" more when the format shows seconds).
  // Excel's day 60 of 1900 (a 29 February that never was) shows as
  // 1900/02/28, as days before 1 March 1900 count from 1899/12/31. null for
  // a serial out of the years 1–9999.
  function serialDateText(serial, shape, date1904) {
    if (!Number.isFinite(serial) || serial < 0 || serial > 3000000) return null;
    let whole = Math.floor(serial);
    let secondsOfDay = Math.round((serial - whole) * 86400);
    if (secondsOfDay === 86400) {
      whole += 1;
      secondsOfDay = 0;
    }
    let base = date1904 ? Date.UTC(1904, 0, 1) : Date.UTC(1899, 11, 30);
    if (!date1904 && whole < 61) base += DAY;
    const day = new Date(base + whole * DAY);
    const year = day.getUTCFullYear();
    if (year < 1 || year > 9999) return null;
    const two = (n) => String(n).padStart(2, '0');
    const clock = two(Math.floor(secondsOfDay / 3600)) + ':' + two(Math.floor(secondsOfDay / 60) % 60) +
      (shape.seconds ? ':' + two(secondsOfDay % 60) : '');
    const date = `${String(year).padStart(4, '0')}/${two(day.getUTCMonth() + 1)}/${two(day.getUTCDate())}`;
    return shape.kind === 'time' ? clock : shape.kind === 'datetime' ? date + ' ' + clock : date;
  }

  function partXml(files, name) {
    const part = files[name];
    if (!part) return null;
    const xml = new DOMParser().parseFromString(new TextDecoder('utf-8').decode(part), 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) throw new Error(name + ' を読めません');
    return xml;
  }

  // The sheet vorlent-cli reads by default: the one the workbook opens on
  // (the first view's activeTab), unless it is hidden (state="hidden" or
  // "veryHidden"): then the first sheet shown. { index, name, element }, or
  // null for a workbook without sheets.
  function defaultSheet(workbook) {
    const sheets = [...workbook.getElementsByTagNameNS(MAIN, 'sheet')];
    if (!sheets.length) return null;
    const hidden = (sheet) => /^(hidden|veryHidden)$/.test(sheet.getAttribute('state') || '');
    const view = workbook.getElementsByTagNameNS(MAIN, 'workbookView')[0];
    const tab = view && /^\d+$/.test(view.getAttribute('activeTab') || '') ? Number(view.getAttribute('activeTab')) : 0;
    let index = tab < sheets.length ? tab : 0;
    if (hidden(sheets[index])) {
      const shown = sheets.findIndex((sheet) => !hidden(sheet));
      index = shown < 0 ? 0 : shown;
    }
    return { index, name: sheets[index].getAttribute('name') || '', element: sheets[index] };
  }

  // The chosen sheet of the .xlsx `bytes` (defaultSheet), for the reader of its cells.
  function chosenSheet(bytes) {
    const files = fflate.unzipSync(bytes, { filter: (file) => file.name === 'xl/workbook.xml' });
    const workbook = partXml(files, 'xl/workbook.xml');
    const sheet = workbook && defaultSheet(workbook);
    return sheet ? { index: sheet.index, name: sheet.name } : { index: 0, name: '' };
  }

  // The chosen sheet's part, as the workbook lists its sheets.
  function chosenSheetPart(files) {
    const workbook = partXml(files, 'xl/workbook.xml');
    const relations = partXml(files, 'xl/_rels/workbook.xml.rels');
    if (!workbook || !relations) return null;
    const chosen = defaultSheet(workbook);
    if (!chosen) return null;
    const id = chosen.element.getAttributeNS(RELATIONSHIPS, 'id');
    for (const relation of relations.getElementsByTagNameNS(PACKAGE_RELATIONSHIPS, 'Relationship')) {
      if (relation.getAttribute('Id') !== id) continue;
      const target = relation.getAttribute('Target') || '';
      return target.startsWith('/') ? target.slice(1) : 'xl/' + target;
    }
    return null;
  }

  // The shape of each cell format (by its index) that is not plain.
  function cellFormatShapes(styles) {
    const shapes = new Map();
    if (!styles) return shapes;
    const custom = new Map();
    for (const format of styles.getElementsByTagNameNS(MAIN, 'numFmt'))
      custom.set(Number(format.getAttribute('numFmtId')), numberShape(format.getAttribute('formatCode') || ''));
    const cellFormats = styles.getElementsByTagNameNS(MAIN, 'cellXfs')[0];
    if (!cellFormats) return shapes;
    let index = 0;
    for (const format of cellFormats.children) {
      if (format.namespaceURI !== MAIN || format.localName !== 'xf') continue;
      const id = Number(format.getAttribute('numFmtId') || 0);
      const shape = custom.has(id) ? custom.get(id) : builtInShape(id);
      if (shape.kind !== 'plain') shapes.set(index, shape);
      index++;
    }
    return shapes;
  }

  // "C3" as [2, 2]; null for anything else.
  function cellPlace(reference) {
    const match = /^([A-Z]{1,3})(\d+)$/.exec(reference || '');
    if (!match) return null;
    let column = 0;
    for (const letter of match[1]) column = column * 26 + letter.charCodeAt(0) - 64;
    return [Number(match[2]) - 1, column - 1];
  }

  // A date cell written as ISO 8601 text (t="d"), as vorlent-cli writes
  // dates: 2026-12-15 -> 2026/12/15, 2026-12-16T08:30:00 -> 2026/12/16
  // 08:30:00; null for any other text.
  function isoDateText(text) {
    const match = /^(\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2})(?::(\d{2})(?:[.Z+-].*)?)?)?$/.exec(text);
    if (!match) return null;
    const [year, month, day, hour, minute, second] = match.slice(1).map((part) => Number(part || 0));
    const date = new Date(Date.UTC(2000, month - 1, day));
    date.setUTCFullYear(year);
    if (year === 0 || date.getUTCMonth() !== month - 1 || date.getUTCDate() !== day || hour > 23 || minute > 59 ||
        second > 59)
      return null;
    const two = (n) => String(n).padStart(2, '0');
    const dayText = `${String(year).padStart(4, '0')}/${two(month)}/${two(day)}`;
    return hour === 0 && minute === 0 && second === 0 ? dayText : `${dayText} ${two(hour)}:${two(minute)}:${two(second)}`;
  }

  // [row, column, text] for each number cell of the chosen sheet whose
  // format shapes it, each ISO date cell and each error cell, rows and
  // columns counted from 0.
  function shapedCells(bytes) {
    const unzipped = (names) => fflate.unzipSync(bytes, { filter: (file) => names.includes(file.name) });
    const files = unzipped(['xl/styles.xml', 'xl/workbook.xml', 'xl/_rels/workbook.xml.rels']);
    const shapes = cellFormatShapes(partXml(files, 'xl/styles.xml'));
    const workbook = partXml(files, 'xl/workbook.xml');
    const settings = workbook && workbook.getElementsByTagNameNS(MAIN, 'workbookPr')[0];
    const date1904 = !!settings && /^(1|true)$/.test(settings.getAttribute('date1904') || '');
    const name = chosenSheetPart(files);
    const sheetFiles = name ? unzipped([name]) : {};
    // A sheet without shaped formats is parsed only when it has date or error cells.
    if (shapes.size === 0 && !(sheetFiles[name] && /t=["'][de]["']/.test(new TextDecoder('utf-8').decode(sheetFiles[name]))))
      return [];
    const sheet = name && partXml(sheetFiles, name);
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
        if (type === 'd' || type === 'e') {
          const value = cell.getElementsByTagNameNS(MAIN, 'v')[0];
          // A formula's error as the spreadsheet shows it (#DIV/0!).
          const text = value && (type === 'd' ? isoDateText(value.textContent) : value.textContent);
          if (text) cells.push([place ? place[0] : row, column, text]);
          continue;
        }
        if (type !== null && type !== 'n') continue;
        // Format 0 is the sheet's plain one, whatever it says.
        const styleIndex = Number(cell.getAttribute('s') || 0);
        const shape = styleIndex > 0 ? shapes.get(styleIndex) : undefined;
        const value = cell.getElementsByTagNameNS(MAIN, 'v')[0];
        if (!shape || !value || value.textContent.trim() === '') continue;
        const serial = Number(value.textContent);
        const text = shape.kind === 'percent' ? percentText(serial, shape.decimals)
          : serialDateText(serial, shape, date1904);
        if (text !== null && Number.isFinite(serial)) cells.push([place ? place[0] : row, column, text]);
      }
    }
    return cells;
  }

  root.VorlentXlsx = { shapedCells, chosenSheet };
})(this);
