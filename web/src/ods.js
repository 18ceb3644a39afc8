// The first sheet of an OpenDocument spreadsheet (.ods) as rows of cell
// texts: the archive opened with fflate, its content.xml read with the
// browser's DOMParser. A number cell gives its value's shortest decimal text,
// a boolean TRUE or FALSE, as vorlent-cli reads them.
(function (root) {
  'use strict';

  const TABLE = 'urn:oasis:names:tc:opendocument:xmlns:table:1.0';
  const OFFICE = 'urn:oasis:names:tc:opendocument:xmlns:office:1.0';
  const TEXT = 'urn:oasis:names:tc:opendocument:xmlns:text:1.0';
  const CALCEXT = 'urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0';
  const NUMBER_TYPES = new Set(['float', 'currency']);

  function contentXml(bytes) {
    let declared = -1;
    const files = fflate.unzipSync(bytes, {
      filter: (file) => file.name === 'content.xml' && ((declared = file.originalSize), true),
    });
    const content = files['content.xml'];
    if (!content) throw new Error('content.xml がありません');
    if (content.length !== declared) throw new Error('content.xml が壊れています');
    return new TextDecoder('utf-8', { fatal: true }).decode(content);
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

  // Rows of the first sheet; repeated empty cells and rows count only where
  // something follows them (a sheet may repeat an empty row a million times).
  function readOdsRows(bytes) {
    const xml = new DOMParser().parseFromString(contentXml(bytes), 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) throw new Error('content.xml を読めません');
    const sheet = xml.getElementsByTagNameNS(TABLE, 'table')[0];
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
