// The sheets of an .xlsx and the cells of the one the module chooses, as the
// file stores them, for the module to show as a spreadsheet does: each cell's type, value and format,
// the workbook's number formats and its date system. The archive opened with
// fflate, its parts read with the browser's DOMParser.
(function (root) {
  'use strict';

  const MAIN = 'http://schemas.openxmlformats.org/spreadsheetml/2006/main';
  const RELATIONSHIPS = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships';
  const PACKAGE_RELATIONSHIPS = 'http://schemas.openxmlformats.org/package/2006/relationships';

  function partXml(files, name) {
    const part = files[name];
    if (!part) return null;
    const xml = new DOMParser().parseFromString(new TextDecoder('utf-8').decode(part), 'application/xml');
    if (xml.getElementsByTagName('parsererror').length) throw new Error(name + ' を読めません');
    return xml;
  }

  // The workbook's sheets in order, whether each is hidden (state="hidden"
  // or "veryHidden"), and the one it opens on (the first view's activeTab).
  function sheetList(workbook) {
    const sheets = workbook ? [...workbook.getElementsByTagNameNS(MAIN, 'sheet')] : [];
    const view = workbook && workbook.getElementsByTagNameNS(MAIN, 'workbookView')[0];
    const tab = view && /^\d+$/.test(view.getAttribute('activeTab') || '') ? Number(view.getAttribute('activeTab')) : 0;
    return { sheets, hidden: sheets.map((sheet) => /^(hidden|veryHidden)$/.test(sheet.getAttribute('state') || '')),
      active: tab };
  }

  // The part of the sheet `element`, as the workbook lists its sheets.
  function sheetPart(files, element) {
    const relations = partXml(files, 'xl/_rels/workbook.xml.rels');
    if (!element || !relations) return null;
    const id = element.getAttributeNS(RELATIONSHIPS, 'id');
    for (const relation of relations.getElementsByTagNameNS(PACKAGE_RELATIONSHIPS, 'Relationship')) {
      if (relation.getAttribute('Id') !== id) continue;
      const target = relation.getAttribute('Target') || '';
      return target.startsWith('/') ? target.slice(1) : 'xl/' + target;
    }
    return null;
  }

  // "C3" as [2, 2]; null for anything else.
  function cellPlace(reference) {
    const match = /^([A-Z]{1,3})(\d+)$/.exec(reference || '');
    if (!match) return null;
    let column = 0;
    for (const letter of match[1]) column = column * 26 + letter.charCodeAt(0) - 64;
    return [Number(match[2]) - 1, column - 1];
  }

  // The texts of a string item (<si>, <is>): its own text and its runs', not
  // the phonetic guides (<rPh>) beside them.
  function itemText(item) {
    let text = '';
    for (const t of item.getElementsByTagNameNS(MAIN, 't')) {
      let inPhonetic = false;
      for (let node = t.parentNode; node && node !== item; node = node.parentNode)
        if (node.localName === 'rPh') inPhonetic = true;
      if (!inPhonetic) text += t.textContent;
    }
    return text;
  }

  // The number formats of the file's own and each cell format's number
  // format id, in the order of cellXfs.
  function styleFormats(styles) {
    const numberFormats = [], cellFormats = [];
    if (!styles) return { numberFormats, cellFormats };
    for (const format of styles.getElementsByTagNameNS(MAIN, 'numFmt'))
      numberFormats.push({ id: Number(format.getAttribute('numFmtId')) || 0, code: format.getAttribute('formatCode') || '' });
    const xfs = styles.getElementsByTagNameNS(MAIN, 'cellXfs')[0];
    if (xfs)
      for (const format of xfs.children)
        if (format.namespaceURI === MAIN && format.localName === 'xf')
          cellFormats.push(Number(format.getAttribute('numFmtId') || 0) || 0);
    return { numberFormats, cellFormats };
  }

  // The workbook's sheets: { hidden (one flag per sheet), active (the one it
  // opens on), cellsOf(index) }. cellsOf gives the sheet's cells: { kind,
  // cells: [{ row, column, type, value, style }], numberFormats, cellFormats,
  // date1904 }, rows and columns from 0; no cells for a sheet it cannot read.
  // Which sheet to read is the module's choice (the page asks it).
  function xlsxSheets(bytes) {
    const unzipped = (names) => fflate.unzipSync(bytes, { filter: (file) => names.includes(file.name) });
    const files = unzipped(['xl/styles.xml', 'xl/workbook.xml', 'xl/_rels/workbook.xml.rels', 'xl/sharedStrings.xml']);
    const workbook = partXml(files, 'xl/workbook.xml');
    const list = sheetList(workbook);
    return { hidden: list.hidden, active: list.active,
      cellsOf: (index) => sheetCells(bytes, unzipped, files, workbook, list.sheets[index]) };
  }

  function sheetCells(bytes, unzipped, files, workbook, element) {
    const settings = workbook && workbook.getElementsByTagNameNS(MAIN, 'workbookPr')[0];
    const date1904 = !!settings && /^(1|true)$/.test(settings.getAttribute('date1904') || '');
    const shared = partXml(files, 'xl/sharedStrings.xml');
    const strings = shared ? [...shared.getElementsByTagNameNS(MAIN, 'si')].map(itemText) : [];
    const sheet = { kind: 'xlsx', cells: [], ...styleFormats(partXml(files, 'xl/styles.xml')), date1904 };
    const name = sheetPart(files, element);
    const part = name && partXml(unzipped([name]), name);
    if (!part) return sheet;
    let row = -1;
    for (const rowNode of part.getElementsByTagNameNS(MAIN, 'row')) {
      const number = Number(rowNode.getAttribute('r'));
      row = number > 0 ? number - 1 : row + 1;
      let column = -1;
      for (const cell of rowNode.children) {
        if (cell.namespaceURI !== MAIN || cell.localName !== 'c') continue;
        const place = cellPlace(cell.getAttribute('r'));
        column = place ? place[1] : column + 1;
        const type = cell.getAttribute('t') || '';
        const v = [...cell.children].find((child) => child.namespaceURI === MAIN && child.localName === 'v');
        const inline = [...cell.children].find((child) => child.namespaceURI === MAIN && child.localName === 'is');
        let value = v ? v.textContent : '';
        if (type === 's') {
          if (!v || strings[Number(value)] === undefined) continue;
          value = strings[Number(value)];
        } else if (type === 'inlineStr') {
          value = inline ? itemText(inline) : '';
        }
        if (value === '') continue;
        sheet.cells.push({ row: place ? place[0] : row, column, type, value, style: Number(cell.getAttribute('s') || 0) || 0 });
      }
    }
    return sheet;
  }

  root.VorlentXlsx = { xlsxSheets };
})(this);
