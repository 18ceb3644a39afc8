// The calls into the WebAssembly module, for the page's worker and for the
// node tests. The module's results are plain objects; their lists are the
// module's vectors, copied into arrays here and freed.
(function (root) {
  'use strict';

  const ENCODINGS = ['UTF-8', 'Shift-JIS', 'UTF-16LE', 'UTF-16BE'];

  function list(vector, each = (item) => item) {
    const items = [];
    for (let i = 0; i < vector.size(); i++) items.push(each(vector.get(i)));
    vector.delete();
    return items;
  }

  function vectorOf(M, type, items) {
    const vector = new M[type]();
    for (const item of items) vector.push_back(item);
    return vector;
  }

  function choicesOf(M, options) {
    return { precisionIndex: options.precision ?? 2,
      divisor: options.divisor === 'n' ? M.Divisor.kPopulation : M.Divisor.kSampleMinusOne, separator: '.' };
  }

  function linesRequest(M, command, text, options) {
    return { command: command === 'pairs' ? M.LinesCommand.kPairs : M.LinesCommand.kDeviation, text,
      choices: choicesOf(M, options), xName: options.xName || '', yName: options.yName || '' };
  }

  // The deviation or pairs command on the data lines: { checked (the input
  // check passed), complete, text (the result lines, LF after each),
  // lineCount, message (the check's messages or the error report) }.
  // onProgress, if given, hears the share of the lines written (0 to 1).
  function lines(M, command, text, options = {}, onProgress = null) {
    const r = M.runLines(linesRequest(M, command, text, options), onProgress || undefined);
    const checkMessages = list(r.checkMessages);
    return { checked: checkMessages.length === 0, complete: r.complete, text: r.text, lineCount: r.lineCount,
      message: checkMessages.length ? checkMessages.join('\n') : r.errorReport };
  }

  // The saved result file's bytes (Shift-JIS, CR LF), or null when the result is not complete.
  function resultFile(M, command, text, options = {}, onProgress = null) {
    return M.resultFile(linesRequest(M, command, text, options), onProgress || undefined);
  }

  // A text file's bytes as the windows open them: { text, encoding }, or
  // null when the bytes are not text.
  function decode(M, bytes) {
    const r = M.openText(bytes);
    return r.isText ? { text: r.text, encoding: ENCODINGS[r.encoding] } : null;
  }

  // The sheet of a workbook read when none is asked for: hidden, a flag per
  // sheet; active, the one the workbook opens on.
  function defaultSheet(M, hidden, active) {
    const flags = vectorOf(M, 'IndexList', hidden.map((h) => (h ? 1 : 0)));
    try {
      return M.defaultSheet(flags, active);
    } finally {
      flags.delete();
    }
  }

  // A workbook's sheet, its cells as the file stores them, as table text.
  // sheet: { kind: 'xlsx' | 'ods', cells: [{ row, column, type, mark, value,
  // shown, formula, style }], numberFormats: [{ id, code }], cellFormats: [id], date1904 }.
  function workbookText(M, sheet) {
    const cells = vectorOf(M, 'WorkbookCellList', sheet.cells.map((c) => ({ row: c.row, column: c.column,
      type: c.type || '', mark: c.mark || '', value: c.value || '', shown: c.shown || '', formula: c.formula || '',
      style: c.style || 0 })));
    const numberFormats = vectorOf(M, 'WorkbookNumberFormatList', sheet.numberFormats || []);
    const cellFormats = vectorOf(M, 'IndexList', sheet.cellFormats || []);
    try {
      return M.workbookTableText({ kind: sheet.kind === 'ods' ? M.WorkbookKind.kOds : M.WorkbookKind.kXlsx,
        cells, numberFormats, cellFormats, date1904: !!sheet.date1904 });
    } finally {
      cells.delete();
      numberFormats.delete();
      cellFormats.delete();
    }
  }

  // choices: { precision, divisor, header: 'yes' | 'no' | undefined,
  // subjects: the input columns made subjects (from 0) | undefined }.
  function sheetCall(M, text, choices, call) {
    const subjects = vectorOf(M, 'IndexList', choices.subjects || []);
    try {
      return call({ text, precision: choices.precision ?? 2,
        divisor: choices.divisor === 'n' ? M.Divisor.kPopulation : M.Divisor.kSampleMinusOne,
        header: choices.header === 'yes' ? 1 : choices.header === 'no' ? 2 : 0, subjects });
    } finally {
      subjects.delete();
    }
  }

  // The class sheet as the page shows it: { failed, message } or { notices,
  // header, body, numbers (each body cell's number for sorting, NaN for
  // none), summary, columns ([{ name, subject }], the table's own), hasHeader,
  // students, subjects }.
  function sheet(M, text, choices = {}) {
    const r = sheetCall(M, text, choices, (call) => M.showSheet(call));
    const rows = r.rows;
    const shown = { failed: r.failed, message: r.message, notices: list(r.notices),
      header: list(rows.header), body: list(rows.body, (row) => list(row)),
      numbers: list(rows.bodyNumbers, (row) => list(row)), summary: list(rows.summary, (row) => list(row)),
      columns: list(rows.inputColumns), hasHeader: rows.hasHeader, students: rows.students, subjects: rows.subjects };
    return shown;
  }

  // The sheet's copy (the window's TSV, as typed) as text, and its saved CSV file's bytes.
  function sheetCopyText(M, text, choices = {}) {
    const bytes = sheetCall(M, text, choices, (call) => M.sheetCopyBytes(call));
    return bytes && new TextDecoder().decode(bytes);
  }
  function sheetCsvFile(M, text, choices = {}) {
    return sheetCall(M, text, choices, (call) => M.sheetCsvFile(call));
  }

  // The frequency table (度数分布) of a class sheet's subject as the
  // distribution window shows it: { subjects, subject, start, width, end,
  // rows (its table, the 合計 row last), total, below, above, copyText,
  // countsText (what the window says under the table) } or
  // with rangeError; null when the text is no class sheet. range null: the
  // subject's default classes.
  function frequency(M, text, subject, range) {
    const r = M.showFrequency({ text, subject, useDefault: !range, start: range ? range.start : 0,
      width: range ? range.width : 0, end: range ? range.end : 0 });
    const shown = { subjects: list(r.subjects), subject: r.subject, start: r.start, width: r.width, end: r.end,
      rows: list(r.rows, (row) => list(row)), total: r.total, below: r.below, above: r.above,
      copyText: r.copyText, countsText: r.countsText };
    if (r.rangeError) shown.rangeError = true;
    return r.shown ? shown : null;
  }

  // The scatter chart of paired lines: { points: [x0, y0, ...], x, y ({ min,
  // max, ticks: [{ value, label }] }), label, slope, intercept } or { error };
  // null when the pairs' check fails.
  function chart(M, text, precision, width, height) {
    const r = M.showChart({ text, precision, width, height });
    const axis = (a) => ({ min: a.min, max: a.max, ticks: list(a.ticks) });
    const shown = { points: list(r.points), x: axis(r.x), y: axis(r.y), label: r.label };
    if (r.checkFailed) return null;
    if (r.error) return { error: r.error };
    if (r.hasLine) Object.assign(shown, { slope: r.slope, intercept: r.intercept });
    return shown;
  }

  // A 箱ひげ図 as the module gives it: { boxes: [{ name, min, q1, median, q3,
  // max, whiskerLow, whiskerHigh, mean, outliers: [values], texts (the
  // table's cells) }], axis: { min, max, ticks: [{ value, label }] },
  // headers (the table's, 科目 first), copyText }, or { checked (the data
  // lines' check passed), message (the check's messages or the error) } when
  // there is no box.
  function boxPlotShown(r) {
    const checkMessages = list(r.checkMessages);
    const shown = { checked: true, boxes: list(r.boxes, (box) => ({ name: box.name, min: box.min, q1: box.q1, median: box.median,
      q3: box.q3, max: box.max, whiskerLow: box.whiskerLow, whiskerHigh: box.whiskerHigh, mean: box.mean,
      outliers: list(box.outliers), texts: list(box.texts) })),
    axis: { min: r.axis.min, max: r.axis.max, ticks: list(r.axis.ticks) }, headers: list(r.headers),
    copyText: r.copyText };
    if (checkMessages.length) return { checked: false, message: checkMessages.join('\n') };
    if (shown.boxes.length === 0) return { checked: true, message: r.error };
    return shown;
  }

  // A box per subject of the class sheet the same text and choices show
  // (see sheet); width: the value axis in pixels.
  function boxPlotOfSheet(M, text, choices, outliers, width) {
    return boxPlotShown(sheetCall(M, text, choices, (call) => M.showSheetBoxPlot(call, { outliers, width })));
  }

  // One box, データ, of the data lines after the deviation command's check.
  function boxPlotOfValues(M, text, options, outliers, width) {
    return boxPlotShown(M.showValuesBoxPlot(text, choicesOf(M, options), { outliers, width }));
  }

  const api = { lines, resultFile, decode, defaultSheet, workbookText, sheet, sheetCopyText, sheetCsvFile, frequency, chart,
    boxPlotOfSheet, boxPlotOfValues };
  if (typeof module === 'object' && module.exports) module.exports = api;
  else root.VorlentEngine = api;
})(this);
