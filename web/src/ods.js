// The chosen sheet of an OpenDocument spreadsheet (.ods) as rows of cell
// texts: the archive opened with fflate, its content.xml read with the
// browser's DOMParser. The sheet is the one vorlent-cli reads by default: the
// one the file opens on (settings.xml's ActiveTable), unless it is hidden
// (its table style's table:display="false"), then the first sheet shown. A
// number cell gives its value's shortest decimal text, a boolean TRUE or
// FALSE, as vorlent-cli reads them.
(function (root) {
  'use strict';

  const TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
  const OFFICE = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';
  const TEXT = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0';
  const CALCEXT = 'urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0';
  const STYLE = 'urn:oasis:names:tc:opendocument:xmlns:style:1.0';
  const CONFIG = 'urn:oasis:names:tc:opendocument:xmlns:config:1.0';
  const NUMBER_TYPES = new Set(['float', 'currency']);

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

  // The sheets' table elements (not tables inside cells), and the one to read.
  function chosenTable(xml, settings) {
    const tables = [...xml.getElementsByTagNameNS(TABLE, 'table')].filter(
      (table) => !table.parentNode || table.parentNode.namespaceURI !== TABLE ||
        !/^(covered-)?table-cell$/.test(table.parentNode.localName));
    if (!tables.length) return null;
    const hiddenStyles = new Set();
    for (const style of xml.getElementsByTagNameNS(STYLE, 'style')) {
      if (style.getAttributeNS(STYLE, 'family') !== 'table') continue;
      for (const properties of style.getElementsByTagNameNS(STYLE, 'table-properties'))
        if (properties.getAttributeNS(TABLE, 'display') === 'false') hiddenStyles.add(style.getAttributeNS(STYLE, 'name'));
    }
    const hidden = (table) => hiddenStyles.has(table.getAttributeNS(TABLE, 'style-name'));
    const active = activeTableName(settings);
    const opened = tables.find((table) => table.getAttributeNS(TABLE, 'name') === active) || tables[0];
    return hidden(opened) ? tables.find((table) => !hidden(table)) || tables[0] : opened;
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

  // A time cell without text of its own, from its value as vorlent-cli
  // writes it: PT09H45M10.5S -> 09:45:10.
  function timeValueText(value) {
    const match = /^PT(?:(\d+)H)?(?:(\d+)M)?(?:(\d+)(?:\.[^S]*)?S)?$/.exec(value || '');
    if (!match) return '';
    const [hours, minutes, seconds] = match.slice(1).map((part) => Number(part || 0));
    if (hours > 9999 || minutes > 59 || seconds > 59) return '';
    return [hours, minutes, seconds].map((part) => String(part).padStart(2, '0')).join(':');
  }

  // A percentage is no score: it comes as the text the spreadsheet shows
  // (95%), as vorlent-cli reads it.
  function cellText(cell) {
    const type = cell.getAttributeNS(OFFICE, 'value-type');
    const paragraphs = [...cell.childNodes].filter((n) => n.namespaceURI === TEXT && n.localName === 'p');
    const shown = paragraphs.map(paragraphText).join('\n');
    // A formula's error as it shows (#DIV/0!): older writers give it the value 0.
    if (cell.getAttributeNS(CALCEXT, 'value-type') === 'error') return shown;
    // A boolean in a number cell: marked so by LibreOffice, the formula
    // =TRUE() or =FALSE() (which it makes of a .xlsx's boolean cell), or a 1
    // or 0 shown as TRUE or FALSE.
    const value = Number(cell.getAttributeNS(OFFICE, 'value'));
    if (type === 'float' && (value === 1 || value === 0) &&
        (cell.getAttributeNS(CALCEXT, 'value-type') === 'boolean' ||
         /^(of:)?=?(TRUE|FALSE)\(\)$/.test(cell.getAttributeNS(TABLE, 'formula') || '') ||
         shown === (value === 1 ? 'TRUE' : 'FALSE')))
      return value === 1 ? 'TRUE' : 'FALSE';
    if (type === 'percentage')
      return shown || `${Math.round(Number(cell.getAttributeNS(OFFICE, 'value')) * 100)}%`;
    if (NUMBER_TYPES.has(type))
      return VorlentNumberText.shortestNumberText(Number(cell.getAttributeNS(OFFICE, 'value')));
    if (type === 'time') return shown || timeValueText(cell.getAttributeNS(OFFICE, 'time-value'));
    const truth = cell.getAttributeNS(OFFICE, 'boolean-value');
    if (type === 'boolean' && (truth === 'true' || truth === 'false')) return truth.toUpperCase();
    return shown;
  }

  const repeat = (node, name) => Math.max(1, Number(node.getAttributeNS(TABLE, name)) || 1);

  // Rows of the chosen sheet; repeated empty cells and rows count only where
  // something follows them (a sheet may repeat an empty row a million times).
  function readOdsRows(bytes) {
    const parts = partTexts(bytes);
    const xml = new DOMParser().parseFromString(parts.content, 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) throw new Error('content.xml を読めません');
    const sheet = chosenTable(xml, parts.settings);
    if (!sheet) return [];
    const rows = [];
    let emptyRows = 0;
    for (const row of sheet.getElementsByTagNameNS(TABLE, 'table-row')) {
      const cells = [];
      let emptyCells = 0;
      for (const cell of row.children) {
        if (cell.namespaceURI !== TABLE || !/^(covered-)?table-cell$/.test(cell.localName)) continue;
        const text = cellText(cell);
        const times = repeat(cell, 'number-columns-repeated');
        if (text === '') {
          emptyCells += times;
          continue;
        }
        for (; emptyCells > 0; emptyCells--) cells.push('');
        for (let i = 0; i < times; i++) cells.push(text);
      }
      const times = repeat(row, 'number-rows-repeated');
      if (!cells.length) {
        emptyRows += times;
        continue;
      }
      for (; emptyRows > 0; emptyRows--) rows.push([]);
      for (let i = 0; i < times; i++) rows.push(cells);
    }
    return rows;
  }

  root.VorlentOds = { readOdsRows };
})(this);
