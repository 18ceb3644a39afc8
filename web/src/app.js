// The page: reads the input and the choices, asks the worker, shows what
// comes back and hands out the files. No figure is computed here.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();

  // ---- the worker ----
  const worker = new Worker('worker.js');
  let nextId = 1;
  const waiting = new Map();
  function showProgress(percent) {
    const bar = $('busy-bar');
    if (percent === null) bar.removeAttribute('value');  // moving, with no share yet
    else bar.value = percent;
    $('busy-text').textContent = percent === null ? '計算中…' : `計算中… ${percent}%`;
  }
  worker.onmessage = (event) => {
    const { id, result, error, progress } = event.data;
    if (progress !== undefined) {
      showProgress(progress);
      return;
    }
    const call = waiting.get(id);
    waiting.delete(id);
    if (!waiting.size) $('busy').hidden = true;
    if (error !== undefined) call.reject(new Error(error));
    else call.resolve(result);
  };
  function ask(call, ...args) {
    return new Promise((resolve, reject) => {
      const id = nextId++;
      waiting.set(id, { resolve, reject });
      showProgress(null);
      $('busy').hidden = false;
      worker.postMessage({ id, call, args });
    });
  }

  // ---- choices ----
  const precision = () => Number(document.querySelector('input[name=precision]:checked').value);
  const divisor = () => $('divisor').value;
  const options = () => ({ precision: precision(), divisor: divisor(),
    xName: $('x-name').value, yName: $('y-name').value });

  // ---- downloads ----
  function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  async function copy(text) {
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      const area = document.createElement('textarea');
      area.value = text;
      document.body.appendChild(area);
      area.select();
      document.execCommand('copy');
      area.remove();
    }
  }

  // ---- results ----
  let resultText = '';
  let lastLines = null;  // { command, input, options } of a complete result, for its file

  // The result list. A long one (a million values) draws only the lines in
  // view, as the window's list does, so that showing it never stalls the
  // page; its lines are found by their starts, not split into a million strings.
  const WINDOWED_FROM = 2000;
  const LINE_HEIGHT = 20, LINES_IN_VIEW = 40;  // as style.css: 20 px lines in a box 28rem high
  let lineStarts = [];

  function lineAt(i) {
    const end = i + 1 < lineStarts.length ? lineStarts[i + 1] - 1
      : resultText.endsWith('\n') ? resultText.length - 1 : resultText.length;
    return resultText.slice(lineStarts[i], end);
  }

  function drawResultLines() {
    const box = $('result-lines');
    const list = box.querySelector('ol');
    const count = lineStarts.length;
    const windowed = count >= WINDOWED_FROM;
    // Sizes from the style sheet, not measured: a measure would lay out the
    // whole page, a million-line input box included.
    const height = LINE_HEIGHT;
    const first = windowed ? Math.min(Math.floor(box.scrollTop / height), count) : 0;
    const end = windowed ? Math.min(first + LINES_IN_VIEW, count) : count;
    box.classList.toggle('windowed', windowed);
    box.querySelector('.spacer').style.height = windowed ? `${count * height}px` : '0';
    list.style.transform = windowed ? `translateY(${first * height}px)` : '';
    list.start = first + 1;
    const fragment = document.createDocumentFragment();
    for (let i = first; i < end; i++) {
      const li = document.createElement('li');
      li.textContent = lineAt(i);
      fragment.appendChild(li);
    }
    list.textContent = '';
    list.appendChild(fragment);
  }

  function showLines(text, message) {
    resultText = text;
    lineStarts = [];
    for (let at = 0; at < resultText.length;) {
      lineStarts.push(at);
      const end = resultText.indexOf('\n', at);
      if (end < 0) break;
      at = end + 1;
    }
    const box = $('result-lines');
    box.dataset.lines = String(lineStarts.length);
    box.scrollTop = 0;
    drawResultLines();
    $('message').textContent = message.trim();
    $('copy-result').disabled = lineStarts.length === 0;
    $('save-result').disabled = !lastLines;
  }

  async function runLines(command) {
    const input = $('data').value;
    const choices = options();
    const result = await ask('lines', command, input, choices);
    lastLines = result.complete ? { command, input, options: choices } : null;
    showLines(result.text, result.message);
    return result;
  }

  // The result file is made when it is asked for: a million lines are not
  // encoded twice for a save that may never come.
  async function saveResult() {
    if (!lastLines) return;
    const { command, input, options: choices } = lastLines;
    const savedFile = await ask('resultFile', command, input, choices);
    if (savedFile) download(savedFile, '結果.txt', 'text/plain;charset=shift_jis');
  }

  // ---- the class sheet ----
  let sheet = null;  // { input, choices, header, body, numbers, summary, order, sortColumn, descending }

  function drawSheet() {
    const table = $('sheet-table');
    table.textContent = '';
    const head = table.createTHead().insertRow();
    sheet.header.forEach((name, c) => {
      const th = document.createElement('th');
      th.scope = 'col';
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = name + (sheet.sortColumn === c ? (sheet.descending ? ' ▼' : ' ▲') : '');
      b.addEventListener('click', () => sortBy(c));
      th.appendChild(b);
      if (sheet.sortColumn === c) th.setAttribute('aria-sort', sheet.descending ? 'descending' : 'ascending');
      head.appendChild(th);
    });
    const body = table.createTBody();
    // Figures and scores to the right: the cells the module gave a number,
    // and in the summary every figure under the labels' column.
    const addRow = (cells, summary, numbers) => {
      const tr = body.insertRow();
      if (summary) tr.className = 'summary';
      cells.forEach((cell, c) => {
        const td = tr.insertCell();
        td.textContent = cell;
        if (numbers ? !Number.isNaN(numbers[c]) : c > 0 && cell !== '') td.className = 'number';
      });
    };
    for (const i of sheet.order) addRow(sheet.body[i], false, sheet.numbers[i]);
    for (const row of sheet.summary) addRow(row, true, null);
  }

  function sortBy(column) {
    sheet.descending = sheet.sortColumn === column ? !sheet.descending : true;
    sheet.sortColumn = column;
    const key = (i) => sheet.body[i][column] ?? '';
    const number = (i) => sheet.numbers[i][column];
    sheet.order.sort((a, b) => {
      const x = key(a), y = key(b);
      if (!Number.isNaN(number(a)) && !Number.isNaN(number(b)))
        return sheet.descending ? number(b) - number(a) : number(a) - number(b);
      if (x === '' || y === '') return (x === '') - (y === '');
      return sheet.descending ? y.localeCompare(x, 'ja') : x.localeCompare(y, 'ja');
    });
    drawSheet();
    const buttons = $('sheet-table').tHead.querySelectorAll('button');
    buttons[column].focus();
  }

  // The table shows the window's report form (63.30, 50.00); the copy (as
  // the window's, in the form the scores were typed) and the CSV file are
  // made when asked for.
  // The user's word on the first row and on the subjects, for the table it
  // was given for.
  let headerChoice = null;  // { text, header: 'yes' | 'no' }
  let subjectChoice = null;  // { text, subjects: the input columns, from 0 }

  // The table's own columns, each with whether it is a subject.
  function drawSubjectChoice(columns) {
    const list = $('sheet-subject-list');
    list.textContent = '';
    columns.forEach((column, i) => {
      const label = document.createElement('label');
      label.className = 'check';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.checked = column.subject;
      box.dataset.column = String(i);
      label.append(box, ' ' + column.name);
      list.appendChild(label);
    });
  }

  async function runSheet() {
    const input = $('data').value;
    if (headerChoice && headerChoice.text !== input) headerChoice = null;
    if (subjectChoice && subjectChoice.text !== input) subjectChoice = null;
    const choices = { precision: precision(), divisor: divisor(), header: headerChoice?.header,
      subjects: subjectChoice?.subjects };
    const shown = await ask('sheet', input, choices);
    const computed = !shown.failed;
    $('message').textContent = computed ? '' : shown.message.trim();
    const notices = $('sheet-notices');
    notices.textContent = '';
    if (!computed) {
      $('sheet-section').hidden = true;
      $('distribution-section').hidden = true;
      if (boxPlot && boxPlot.source.kind === 'sheet') {
        $('box-plot-section').hidden = true;
        boxPlot = null;
      }
      sheet = null;
      return shown;
    }
    for (const line of shown.notices) {
      const li = document.createElement('li');
      li.textContent = line;
      notices.appendChild(li);
    }
    sheet = { input, choices, header: shown.header, body: shown.body, numbers: shown.numbers,
      summary: shown.summary, order: shown.body.map((_, i) => i), sortColumn: -1, descending: false };
    $('sheet-caption').textContent =
      `${shown.students}人、${shown.subjects}科目。列の見出しをクリックすると並べ替えます（コピーは元の順のまま）。`;
    $('sheet-section').hidden = false;
    $('sheet-header').checked = shown.hasHeader;
    drawSubjectChoice(shown.columns);
    drawSheet();
    // Another table: the classes set for its subjects start afresh.
    const text = $('data').value;
    if (!distribution || distribution.text !== text) distribution = { text, ranges: new Map(), shown: null };
    await runDistribution(distribution.shown ? distribution.shown.subject : 0, null);
    await showBoxPlot({ kind: 'sheet', input, choices });
    return shown;
  }

  // ---- 度数分布 ----
  const DISTRIBUTION_HEADERS = ['階級', '階級値', '度数', '相対度数', '累積度数', '累積相対度数'];
  let distribution = null;  // { text, ranges (set by the user, by subject), shown }

  // The table of the chosen subject; range null: the classes set for the
  // subject before, or its own default ones.
  async function runDistribution(subject, range) {
    const name = distribution.shown ? distribution.shown.subjects[subject] : undefined;
    const kept = range || (name !== undefined && distribution.ranges.get(name)) || null;
    const data = await ask('frequency', distribution.text, subject, kept);
    if (!data) {
      $('distribution-section').hidden = true;
      return;
    }
    distribution.shown = data;
    if (range) distribution.ranges.set(data.subjects[data.subject], range);
    const select = $('subject');
    select.textContent = '';
    data.subjects.forEach((subjectName, i) => select.add(new Option(subjectName, String(i), false, i === data.subject)));
    $('class-start').value = data.start;
    $('class-width').value = data.width;
    $('class-end').value = data.end;
    const table = $('distribution-table');
    table.textContent = '';
    const head = table.createTHead().insertRow();
    for (const name of DISTRIBUTION_HEADERS) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const row of data.rows || []) {
      const tr = body.insertRow();
      if (row[0] === '合計') tr.className = 'summary';
      row.forEach((cell, c) => {
        const td = tr.insertCell();
        td.textContent = cell;
        if (c > 0) td.className = 'number';
      });
    }
    $('distribution-outside').textContent = data.countsText;
    $('distribution-section').hidden = false;
  }


  function chosenRange() {
    return { start: Number($('class-start').value), width: Number($('class-width').value),
      end: Number($('class-end').value) };
  }

  // ---- the chart ----
  let chartSvgText = '';

  async function runChart() {
    const { PLOT } = VorlentChart;
    const data = await ask('chart', $('data').value, precision(), PLOT.width, PLOT.height);
    if (!data) {
      $('message').textContent = 'データを整数或いは小数で記入して下さい。それ意外の文字は使わないで下さい。';
      return;
    }
    if (data.error) {
      $('message').textContent = data.error;
      return;
    }
    $('message').textContent = '';
    chartSvgText = VorlentChart.chartSvg(data, $('x-name').value, $('y-name').value);
    $('chart-box').innerHTML = chartSvgText;
    $('chart-section').hidden = false;
  }

  const chartPng = () => svgPng(chartSvgText, VorlentChart.WIDTH, VorlentChart.HEIGHT);

  // An SVG chart's PNG at twice its size.
  function svgPng(svgText, width, height) {
    return new Promise((resolve, reject) => {
      const url = URL.createObjectURL(new Blob([svgText], { type: 'image/svg+xml' }));
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement('canvas');
        canvas.width = width * 2;
        canvas.height = height * 2;
        const context = canvas.getContext('2d');
        context.scale(2, 2);
        context.drawImage(image, 0, 0);
        URL.revokeObjectURL(url);
        canvas.toBlob((blob) => blob ? resolve(blob) : reject(new Error('PNG')), 'image/png');
      };
      image.onerror = reject;
      image.src = url;
    });
  }

  // ---- 箱ひげ図 ----
  // What the boxes are of: the class sheet shown ({ kind: 'sheet', input,
  // choices }) or the data lines ({ kind: 'values', input, options }).
  let boxPlot = null;  // { source, width (the chart's, in pixels), svg, height, data }

  // The chart as wide as its box, so that its text keeps its size.
  const boxPlotWidth = () => Math.max(240, Math.min($('box-plot-box').clientWidth, VorlentBoxPlot.MAX_WIDTH));

  function drawBoxTable(data) {
    const table = $('box-table');
    table.textContent = '';
    const head = table.createTHead().insertRow();
    for (const name of data.headers) {
      const th = document.createElement('th');
      th.scope = 'col';
      th.textContent = name;
      head.appendChild(th);
    }
    const body = table.createTBody();
    for (const box of data.boxes) {
      const tr = body.insertRow();
      const th = document.createElement('th');
      th.scope = 'row';
      th.textContent = box.name;
      tr.appendChild(th);
      for (const text of box.texts) {
        const td = tr.insertCell();
        td.textContent = text;
        td.className = 'number';
      }
    }
  }

  // Draws the boxes of `source`. The data lines' failed check or error is
  // shown as the deviation command's, and leaves the chart as it was; a
  // sheet without a box hides it.
  async function showBoxPlot(source) {
    const section = $('box-plot-section');
    const wasHidden = section.hidden;
    section.hidden = false;  // to be measured
    const width = boxPlotWidth();
    section.hidden = wasHidden;
    const outliers = $('box-outliers').checked;
    const plotWidth = VorlentBoxPlot.plotWidth(width);
    const data = source.kind === 'sheet'
      ? await ask('boxPlotOfSheet', source.input, source.choices, outliers, plotWidth)
      : await ask('boxPlotOfValues', source.input, source.options, outliers, plotWidth);
    if (!data.boxes) {
      if (source.kind === 'values') {
        $('message').textContent = data.message.trim();
      } else {
        section.hidden = true;
        boxPlot = null;
      }
      return;
    }
    if (source.kind === 'values') $('message').textContent = '';
    boxPlot = { source, data, ...VorlentBoxPlot.boxPlotSvg(data, width) };
    $('box-plot-box').innerHTML = boxPlot.svg;
    drawBoxTable(data);
    section.hidden = false;
  }

  const boxPlotOfValues = () => showBoxPlot({ kind: 'values', input: $('data').value, options: options() });

  // ---- opening files ----
  const xlsxName = /\.xlsx$/i;
  const odsName = /\.ods$/i;

  async function openFile(file) {
    $('file-status').textContent = '';
    try {
      if (xlsxName.test(file.name) || odsName.test(file.name)) {
        // The cells as the file stores them; the module makes them the texts
        // the spreadsheet shows, and those the table text.
        const bytes = new Uint8Array(await file.arrayBuffer());
        // The sheet vorlent-cli reads by default, chosen by the module.
        const sheets = odsName.test(file.name) ? VorlentOds.odsSheets(bytes) : VorlentXlsx.xlsxSheets(bytes);
        const index = sheets.hidden.length ? await ask('defaultSheet', sheets.hidden, sheets.active) : 0;
        $('data').value = await ask('workbookText', sheets.cellsOf(index));
      } else {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const decoded = await ask('decode', bytes);
        if (!decoded) {
          $('file-status').textContent = file.name + ' はテキストファイルではないので開けません。';
          return;
        }
        $('data').value = decoded.text;
        $('file-status').textContent = `${file.name}（${decoded.encoding}）`;
        return;
      }
      $('file-status').textContent = file.name;
    } catch (error) {
      $('file-status').textContent = file.name + ' を読み込めませんでした。';
    }
  }

  // ---- wiring ----
  const guarded = (work) => async (...args) => {
    try {
      await work(...args);
    } catch (error) {
      $('message').textContent = String(error.message || error);
    }
  };
  $('deviation').addEventListener('click', guarded(() => runLines('deviation')));
  $('pairs').addEventListener('click', guarded(() => runLines('pairs')));
  $('sheet').addEventListener('click', guarded(runSheet));
  $('sheet-subject-list').addEventListener('change', guarded(async (event) => {
    const subjects = [...$('sheet-subject-list').querySelectorAll('input:checked')].map((box) => Number(box.dataset.column));
    if (subjects.length === 0) {
      event.target.checked = true;
      $('message').textContent = '科目として計算する列を一つ以上選んで下さい。';
      return;
    }
    subjectChoice = { text: $('data').value, subjects };
    await runSheet();
  }));
  $('sheet-header').addEventListener('change', guarded(async () => {
    headerChoice = { text: $('data').value, header: $('sheet-header').checked ? 'yes' : 'no' };
    await runSheet();
  }));
  $('chart').addEventListener('click', guarded(runChart));
  $('box-plot').addEventListener('click', guarded(boxPlotOfValues));
  $('clear').addEventListener('click', () => {
    $('data').value = '';
    $('data').focus();
  });
  $('result-lines').addEventListener('scroll', () => {
    if (lineStarts.length >= WINDOWED_FROM) requestAnimationFrame(drawResultLines);
  });
  $('copy-result').addEventListener('click', () => copy(resultText));
  $('save-result').addEventListener('click', guarded(saveResult));
  // The copy and the CSV file of the sheet, made when asked for.
  $('copy-sheet').addEventListener('click', guarded(async () => {
    if (!sheet) return;
    await copy(await ask('sheetCopyText', sheet.input, sheet.choices));
  }));
  $('save-sheet').addEventListener('click', guarded(async () => {
    if (!sheet) return;
    const csv = await ask('sheetCsvFile', sheet.input, sheet.choices);
    if (csv) download(csv, '成績表.csv', 'text/csv;charset=utf-8');
  }));
  $('unsort').addEventListener('click', () => {
    if (!sheet) return;
    sheet.order = sheet.body.map((_, i) => i);
    sheet.sortColumn = -1;
    drawSheet();
  });
  $('subject').addEventListener('change', guarded(() => runDistribution(Number($('subject').value), null)));
  for (const id of ['class-start', 'class-width', 'class-end'])
    $(id).addEventListener('change', guarded(() => runDistribution(distribution.shown.subject, chosenRange())));
  $('copy-distribution').addEventListener('click', () => distribution && copy(distribution.shown.copyText));
  $('save-svg').addEventListener('click', () => download(encoder.encode(chartSvgText), '散布図.svg', 'image/svg+xml'));
  $('save-png').addEventListener('click', guarded(async () => download(await chartPng(), '散布図.png', 'image/png')));
  $('box-outliers').addEventListener('change', guarded(() => boxPlot && showBoxPlot(boxPlot.source)));
  $('copy-box-table').addEventListener('click', () => boxPlot && copy(boxPlot.data.copyText));
  $('save-box-svg').addEventListener('click', () => boxPlot && download(encoder.encode(boxPlot.svg), '箱ひげ図.svg', 'image/svg+xml'));
  $('save-box-png').addEventListener('click', guarded(async () => {
    if (boxPlot) download(await svgPng(boxPlot.svg, boxPlot.width, boxPlot.height), '箱ひげ図.png', 'image/png');
  }));
  // A narrower or wider page: the chart drawn again at its box's width, with
  // the module's ticks for it.
  let resizeTimer = 0;
  window.addEventListener('resize', () => {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(guarded(async () => {
      if (boxPlot && !$('box-plot-section').hidden && boxPlotWidth() !== boxPlot.width) await showBoxPlot(boxPlot.source);
    }), 150);
  });
  $('file').addEventListener('change', (event) => {
    if (event.target.files[0]) openFile(event.target.files[0]);
    event.target.value = '';
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    const file = event.dataTransfer.files[0];
    if (file) openFile(file);
  });
  $('open').addEventListener('click', () => $('file').click());

  if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(() => {});
  ask('decode', new Uint8Array(0)).then(() => document.body.dataset.ready = 'true');
})();
