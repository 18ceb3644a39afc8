// The sheets of an OpenDocument spreadsheet (.ods) and the cells of the one
// the module chooses, as the file stores them, for the module to show as a
// spreadsheet does: the archive opened with fflate, its content.xml read
// with the browser's DOMParser.
(function (root) {
  'use strict';

  const TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
  const OFFICE = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';
  const TEXT = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0';
  const CALCEXT = 'urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0';
  const STYLE = 'urn:oasis:names:tc:opendocument:xmlns:style:1.0';
  const CONFIG = 'urn:oasis:names:tc:opendocument:xmlns:config:1.0';

  // The texts of content.xml and settings.xml (null when there is none).
  function partTexts(bytes) {
    const declared = {};
    const files = fflate.unzipSync(bytes, {
      filter: (file) => (file.name === 'content.xml' || file.name === 'settings.xml') &&
        ((declared[file.name] = file.originalSize), true),
    });
    const content = files['content.xml'];
    if (!content) throw new Error('content.xml がありません');
    for (const name of Object.keys(files))
      if (files[name].length !== declared[name]) throw new Error(name + ' が壊れています');
    const text = (part) => part ? new TextDecoder('utf-8', { fatal: true }).decode(part) : null;
    return { content: text(content), settings: text(files['settings.xml']) };
  }

  // The name of the table the file opens on, from settings.xml's first view.
  function activeTableName(settings) {
    if (!settings) return null;
    const xml = new DOMParser().parseFromString(settings, 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) return null;
    for (const item of xml.getElementsByTagNameNS(CONFIG, 'config-item'))
      if (item.getAttributeNS(CONFIG, 'name') === 'ActiveTable') return item.textContent;
    return null;
  }

  // The sheets' table elements (not tables inside cells) in order, whether
  // each is hidden (its table style's table:display="false"), and the one
  // the file opens on (settings.xml's ActiveTable; past the end when none).
  function sheetList(xml, settings) {
    const tables = [...xml.getElementsByTagNameNS(TABLE, 'table')].filter(
      (table) => !table.parentNode || table.parentNode.namespaceURI !== TABLE ||
        !/^(covered-)?table-cell$/.test(table.parentNode.localName));
    const hiddenStyles = new Set();
    for (const style of xml.getElementsByTagNameNS(STYLE, 'style')) {
      if (style.getAttributeNS(STYLE, 'family') !== 'table') continue;
      for (const properties of style.getElementsByTagNameNS(STYLE, 'table-properties'))
        if (properties.getAttributeNS(TABLE, 'display') === 'false') hiddenStyles.add(style.getAttributeNS(STYLE, 'name'));
    }
    const activeName = activeTableName(settings);
    const active = tables.findIndex((table) => table.getAttributeNS(TABLE, 'name') === activeName);
    return { tables, hidden: tables.map((table) => hiddenStyles.has(table.getAttributeNS(TABLE, 'style-name'))),
      active: active < 0 ? tables.length : active };
  }

  // The text of a paragraph: spaces (text:s), tabs and line breaks as written.
  function paragraphText(node) {
    let text = '';
    for (const child of node.childNodes) {
      if (child.nodeType === 3) text += child.nodeValue;
      else if (child.namespaceURI === TEXT && child.localName === 's')
        text += ' '.repeat(Number(child.getAttributeNS(TEXT, 'c') || 1));
      else if (child.namespaceURI === TEXT && child.localName === 'tab') text += '\t';
      else if (child.namespaceURI === TEXT && child.localName === 'line-break') text += '\n';
      else if (child.nodeType === 1) text += paragraphText(child);
    }
    return text;
  }

  // A cell's value type, value and the text it shows; null for a cell with none.
  function rawCell(cell) {
    const type = cell.getAttributeNS(OFFICE, 'value-type') || '';
    const paragraphs = [...cell.childNodes].filter((n) => n.namespaceURI === TEXT && n.localName === 'p');
    const shown = paragraphs.map(paragraphText).join('\n');
    if (!type && shown === '') return null;
    const value = type === 'boolean' ? cell.getAttributeNS(OFFICE, 'boolean-value')
      : type === 'time' ? cell.getAttributeNS(OFFICE, 'time-value') : cell.getAttributeNS(OFFICE, 'value');
    return { type, mark: cell.getAttributeNS(CALCEXT, 'value-type') || '', value: value || '', shown,
      formula: cell.getAttributeNS(TABLE, 'formula') || '' };
  }

  const repeat = (node, name) => Math.max(1, Number(node.getAttributeNS(TABLE, name)) || 1);

  // The file's sheets: { hidden (one flag per sheet), active (the one it
  // opens on), cellsOf(index) }. cellsOf gives the sheet's cells: { kind,
  // cells: [{ row, column, type, mark, value, shown, formula }] }, rows and
  // columns from 0. Which sheet to read is the module's choice (the page asks it).
  function odsSheets(bytes) {
    const parts = partTexts(bytes);
    const xml = new DOMParser().parseFromString(parts.content, 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) throw new Error('content.xml を読めません');
    const list = sheetList(xml, parts.settings);
    return { hidden: list.hidden, active: list.active, cellsOf: (index) => sheetCells(list.tables[index]) };
  }

  // Repeated empty cells and rows only move the place (a sheet may repeat an
  // empty row a million times).
  function sheetCells(sheet) {
    const cells = [];
    if (!sheet) return { kind: 'ods', cells };
    let row = 0;
    for (const rowNode of sheet.getElementsByTagNameNS(TABLE, 'table-row')) {
      const found = [];
      let column = 0;
      for (const cell of rowNode.children) {
        if (cell.namespaceURI !== TABLE || !/^(covered-)?table-cell$/.test(cell.localName)) continue;
        const raw = rawCell(cell);
        const times = repeat(cell, 'number-columns-repeated');
        if (raw) for (let i = 0; i < times; i++) found.push({ column: column + i, ...raw });
        column += times;
      }
      const times = repeat(rowNode, 'number-rows-repeated');
      if (found.length)
        for (let i = 0; i < times; i++) for (const cell of found) cells.push({ row: row + i, ...cell });
      row += times;
    }
    return { kind: 'ods', cells };
  }

  root.VorlentOds = { odsSheets };
})(this);
