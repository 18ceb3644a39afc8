// The page: reads the input and the choices, asks the worker, shows what
// comes back and hands out the files. No figure is computed here.
(function () {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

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

  function showLines(stdout, message) {
    resultText = decoder.decode(stdout);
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
    const input = encoder.encode($('data').value);
    const choices = options();
    const result = await ask('run', command, input, choices);
    lastLines = result.code === 0 ? { command, input, options: choices } : null;
    showLines(result.stdout, result.stderr);
    return result;
  }

  // The result file is made when it is asked for: a million lines are not
  // encoded twice for a save that may never come.
  async function saveResult() {
    if (!lastLines) return;
    const { command, input, options: choices } = lastLines;
    const result = await ask('run', command, input, { ...choices, savedOnly: true });
    if (result.savedFile) download(result.savedFile, '結果.txt', 'text/plain;charset=shift_jis');
    else $('message').textContent = result.stderr.trim();
  }

  // ---- the class sheet ----
  let sheet = null;  // { text, csv, header, body, summary, order }

  function parseTsv(text) {
    const lines = text.split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    return lines.map((l) => l.split('\t'));
  }

  const isNumber = (cell) => cell !== '' && !Number.isNaN(Number(cell));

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
    const addRow = (cells, summary) => {
      const tr = body.insertRow();
      if (summary) tr.className = 'summary';
      for (const cell of cells) {
        const td = tr.insertCell();
        td.textContent = cell;
        if (isNumber(cell)) td.className = 'number';
      }
    };
    for (const i of sheet.order) addRow(sheet.body[i], false);
    for (const row of sheet.summary) addRow(row, true);
  }

  function sortBy(column) {
    sheet.descending = sheet.sortColumn === column ? !sheet.descending : true;
    sheet.sortColumn = column;
    const key = (i) => sheet.body[i][column] ?? '';
    sheet.order.sort((a, b) => {
      const x = key(a), y = key(b);
      if (isNumber(x) && isNumber(y)) return sheet.descending ? Number(y) - Number(x) : Number(x) - Number(y);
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
  let subjectChoice = null;  // { text, scores: '列1,列4' }

  // The table's own columns in the sheet's header row, each with whether it
  // is a subject: a subject C is followed by C偏差値 and C順位; 合計 and its
  // two come last; an empty first header holds the summary's labels.
  function inputColumns(header) {
    const columns = [];
    const end = header.length >= 3 && header[header.length - 3] === '合計'
      && header[header.length - 2] === '合計偏差値' ? header.length - 3 : header.length;
    for (let c = header[0] === '' ? 1 : 0; c < end; c++) {
      const subject = header[c + 1] === header[c] + '偏差値' && header[c + 2] === header[c] + '順位';
      columns.push({ name: header[c], subject });
      if (subject) c += 2;
    }
    return columns;
  }

  function drawSubjectChoice(header) {
    const list = $('sheet-subject-list');
    list.textContent = '';
    inputColumns(header).forEach((column, i) => {
      const label = document.createElement('label');
      label.className = 'check';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.checked = column.subject;
      box.dataset.place = `列${i + 1}`;
      label.append(box, ' ' + column.name);
      list.appendChild(label);
    });
  }

  async function runSheet() {
    const input = encoder.encode($('data').value);
    if (headerChoice && headerChoice.text !== $('data').value) headerChoice = null;
    if (subjectChoice && subjectChoice.text !== $('data').value) subjectChoice = null;
    const choices = { precision: precision(), divisor: divisor(), header: headerChoice?.header,
      scores: subjectChoice?.scores };
    const shown = await ask('run', 'sheet', input, { ...choices, fixed: true });
    const computed = shown.code === 0 || shown.code === 1;
    $('message').textContent = computed ? '' : shown.stderr.trim();
    const notices = $('sheet-notices');
    notices.textContent = '';
    if (!computed) {
      $('sheet-section').hidden = true;
      $('distribution-section').hidden = true;
      sheet = null;
      return shown;
    }
    for (const line of shown.stderr.split('\n').filter(Boolean)) {
      const li = document.createElement('li');
      li.textContent = line;
      notices.appendChild(li);
    }
    const rows = parseTsv(decoder.decode(shown.stdout));
    const blank = rows.findIndex((r) => r.length === 1 && r[0] === '');
    const body = rows.slice(1, blank < 0 ? rows.length : blank);
    sheet = { input, choices, header: rows[0], body,
      summary: blank < 0 ? [] : rows.slice(blank + 1), order: body.map((_, i) => i), sortColumn: -1, descending: false };
    const subjects = rows[0].filter((name) => name.endsWith('偏差値')).length;
    $('sheet-caption').textContent =
      `${body.length}人、${Math.max(subjects - (rows[0].includes('合計偏差値') ? 1 : 0), 0)}科目。列の見出しをクリックすると並べ替えます（コピーは元の順のまま）。`;
    $('sheet-section').hidden = false;
    // Columns named 列1, 列2, … only when the first row was taken as data.
    $('sheet-header').checked = !rows[0].every((name) => name === '' || name === '合計' || /^(列\d+|合計)(偏差値|順位)?$/.test(name));
    drawSubjectChoice(rows[0]);
    drawSheet();
    // Another table: the classes set for its subjects start afresh.
    const text = $('data').value;
    if (!distribution || distribution.text !== text) distribution = { text, ranges: new Map(), shown: null };
    await runDistribution(distribution.shown ? distribution.shown.subject : 0, null);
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
    const outside = $('distribution-outside');
    if (data.rangeError) {
      outside.textContent = '階級の幅は正の数、上限は下限より大きく、階級は１万個までにして下さい。';
    } else {
      const parts = [`全体：${data.total}人`];
      if (data.below > 0) parts.push(`下限未満：${data.below}人`);
      if (data.above > 0) parts.push(`上限超：${data.above}人`);
      outside.textContent = parts.join('　');
    }
    $('distribution-section').hidden = false;
  }

  // The table as tab-separated text with its header and its 合計 row.
  function distributionText() {
    const rows = [DISTRIBUTION_HEADERS, ...((distribution && distribution.shown.rows) || [])];
    return rows.map((row) => row.join('\t') + '\n').join('');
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

  function chartPng() {
    return new Promise((resolve, reject) => {
      const { WIDTH, HEIGHT } = VorlentChart;
      const url = URL.createObjectURL(new Blob([chartSvgText], { type: 'image/svg+xml' }));
      const image = new Image();
      image.onload = () => {
        const canvas = document.createElement('canvas');
        canvas.width = WIDTH * 2;
        canvas.height = HEIGHT * 2;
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

  // ---- opening files ----
  const xlsxName = /\.xlsx$/i;
  const odsName = /\.ods$/i;

  // A date as vorlent-cli shows a workbook's date cell: 2026/12/15, with the
  // time after it when there is one (2026/12/15 08:30).
  function dateText(exact) {
    // The serial number's fraction of a day reads back a hair off the second.
    const date = new Date(Math.round(exact.getTime() / 1000) * 1000);
    const two = (n) => String(n).padStart(2, '0');
    const day = `${date.getUTCFullYear()}/${two(date.getUTCMonth() + 1)}/${two(date.getUTCDate())}`;
    const minutes = date.getUTCHours() * 60 + date.getUTCMinutes();
    return minutes === 0 ? day : `${day} ${two(date.getUTCHours())}:${two(date.getUTCMinutes())}`;
  }

  function tsvCell(value) {
    const text = value === null || value === undefined ? ''
      : value instanceof Date ? dateText(value)
      : typeof value === 'number' ? VorlentNumberText.shortestNumberText(value)
      : typeof value === 'boolean' ? (value ? 'TRUE' : 'FALSE') : String(value);
    return /[\t\n\r"]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  async function openFile(file) {
    $('file-status').textContent = '';
    try {
      if (xlsxName.test(file.name) || odsName.test(file.name)) {
        let rows;
        if (odsName.test(file.name)) {
          rows = VorlentOds.readOdsRows(new Uint8Array(await file.arrayBuffer()));
        } else {
          // The sheet vorlent-cli reads: the one the workbook opens on, never a hidden one.
          const chosen = VorlentXlsx.chosenSheet(new Uint8Array(await file.arrayBuffer()));
          const sheets = await readXlsxFile(file);
          const sheet = Array.isArray(sheets[0] && sheets[0].data)
            ? sheets.find((s) => s.sheet === chosen.name) || sheets[chosen.index] || sheets[0] : null;
          rows = sheet ? sheet.data : sheets;
          // A percentage, a date or a time is no score: its text, as vorlent-cli reads it.
          for (const [row, column, text] of VorlentXlsx.shapedCells(new Uint8Array(await file.arrayBuffer())))
            if (rows[row]) rows[row][column] = text;
        }
        $('data').value = rows.map((row) => row.map(tsvCell).join('\t')).join('\n') + '\n';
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
    const places = [...$('sheet-subject-list').querySelectorAll('input:checked')].map((box) => box.dataset.place);
    if (places.length === 0) {
      event.target.checked = true;
      $('message').textContent = '科目として計算する列を一つ以上選んで下さい。';
      return;
    }
    subjectChoice = { text: $('data').value, scores: places.join(',') };
    await runSheet();
  }));
  $('sheet-header').addEventListener('change', guarded(async () => {
    headerChoice = { text: $('data').value, header: $('sheet-header').checked ? 'yes' : 'no' };
    await runSheet();
  }));
  $('chart').addEventListener('click', guarded(runChart));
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
    const tsv = await ask('run', 'sheet', sheet.input, sheet.choices);
    await copy(decoder.decode(tsv.stdout));
  }));
  $('save-sheet').addEventListener('click', guarded(async () => {
    if (!sheet) return;
    const csv = await ask('run', 'sheet', sheet.input, { ...sheet.choices, format: 'csv', savedOnly: true });
    if (csv.savedFile) download(csv.savedFile, '成績表.csv', 'text/csv;charset=utf-8');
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
  $('copy-distribution').addEventListener('click', () => distribution && copy(distributionText()));
  $('save-svg').addEventListener('click', () => download(encoder.encode(chartSvgText), '散布図.svg', 'image/svg+xml'));
  $('save-png').addEventListener('click', guarded(async () => download(await chartPng(), '散布図.png', 'image/png')));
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
