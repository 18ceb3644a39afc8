// The 箱ひげ図 as SVG, drawn from the module's figures as the box plot window
// draws them: the boxes one under another on one value axis, each from Q1 to
// Q3 with the median across, the whiskers with their end bars, the mean as a
// ＋ and the outliers as open circles. Positions are the values mapped
// linearly onto the module's axis; nothing is computed here.
(function (root) {
  'use strict';

  const INK = '#1f2d3d', BOX_FILL = '#cfe0f5', GRID = '#ddd';
  const FONT_SIZE = 13;
  const LABELS = 96;  // the names' column, left of the axis
  const RIGHT = 24;   // room for half of the last tick's label
  const TOP = 12, BAND = 60, AXIS = 36;
  const MAX_WIDTH = 760;

  // The value axis's length in a chart `width` pixels wide, for the module's ticks.
  const plotWidth = (width) => Math.max(120, width - LABELS - RIGHT);

  function escape(text) {
    return String(text).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
  }

  // A name cut with "…" where it would run into the axis (full-width
  // characters about a font size wide, the others about half); the whole
  // name stays in the label and the table.
  function fittedName(name) {
    const room = LABELS - 12;
    let used = 0, end = 0;
    const characters = [...name];
    for (; end < characters.length; end++) {
      used += characters[end].codePointAt(0) > 0xff ? FONT_SIZE : FONT_SIZE * 0.6;
      if (used > room) break;
    }
    return end === characters.length ? name : characters.slice(0, Math.max(end - 1, 1)).join('') + '…';
  }

  // What a screen reader says of the chart: each box's five numbers (the
  // headers start with the names' column).
  function spokenLabel(data) {
    const five = [1, 2, 3, 4, 5];
    return '箱ひげ図。' + data.boxes.map((box) =>
      `${box.name}：` + five.map((k) => `${data.headers[k + 1]} ${box.texts[k]}`).join('、')).join('。');
  }

  // { svg (its text), width, height } of the chart `width` pixels wide.
  function boxPlotSvg(data, width) {
    const left = LABELS, right = LABELS + plotWidth(width);
    const bottom = TOP + BAND * data.boxes.length;
    const height = bottom + AXIS;
    const x = (value) => (left + ((value - data.axis.min) / (data.axis.max - data.axis.min)) * (right - left)).toFixed(2);
    const parts = [];
    parts.push(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${width} ${height}" width="${width}" height="${height}" role="img" aria-label="${escape(spokenLabel(data))}">`);
    parts.push(`<rect width="${width}" height="${height}" fill="#fff"/>`);
    parts.push(`<g font-family="IPAPGothic, sans-serif" font-size="${FONT_SIZE}" fill="${INK}">`);
    for (const tick of data.axis.ticks) {
      const at = x(tick.value);
      parts.push(`<g class="tick"><line x1="${at}" y1="${TOP}" x2="${at}" y2="${bottom}" stroke="${GRID}"/>`
        + `<line x1="${at}" y1="${bottom}" x2="${at}" y2="${bottom + 4}" stroke="${INK}"/>`
        + `<text x="${at}" y="${bottom + 20}" text-anchor="middle">${escape(tick.label)}</text></g>`);
    }
    parts.push(`<line class="axis" x1="${left}" y1="${bottom}" x2="${right}" y2="${bottom}" stroke="${INK}"/>`);
    data.boxes.forEach((box, i) => {
      const y = TOP + BAND * i + BAND / 2;
      const half = Math.min(BAND * 0.28, 22), arm = Math.min(half * 0.55, 7);
      const low = x(box.whiskerLow), high = x(box.whiskerHigh), q1 = x(box.q1), q3 = x(box.q3);
      const mean = x(box.mean), median = x(box.median);
      parts.push(`<g class="box-plot" stroke="${INK}" stroke-width="1.5">`);
      parts.push(`<text x="${left - 12}" y="${y}" dy="0.35em" text-anchor="end" stroke="none">${escape(fittedName(box.name))}</text>`);
      parts.push(`<line class="whisker" x1="${low}" y1="${y}" x2="${q1}" y2="${y}"/>`);
      parts.push(`<line class="whisker" x1="${q3}" y1="${y}" x2="${high}" y2="${y}"/>`);
      for (const end of [low, high])
        parts.push(`<line class="whisker-end" x1="${end}" y1="${y - half / 2}" x2="${end}" y2="${y + half / 2}"/>`);
      parts.push(`<rect class="box" x="${q1}" y="${y - half}" width="${(q3 - q1).toFixed(2)}" height="${2 * half}" fill="${BOX_FILL}"/>`);
      parts.push(`<line class="median" x1="${median}" y1="${y - half}" x2="${median}" y2="${y + half}" stroke-width="2.5"/>`);
      parts.push(`<path class="mean" d="M${(mean - arm).toFixed(2)} ${y}h${2 * arm}M${mean} ${y - arm}v${2 * arm}" stroke-width="2"/>`);
      for (const value of box.outliers)
        parts.push(`<circle class="outlier" cx="${x(value)}" cy="${y}" r="3.5" fill="none"/>`);
      parts.push('</g>');
    });
    parts.push('</g></svg>');
    return { svg: parts.join(''), width, height };
  }

  root.VorlentBoxPlot = { boxPlotSvg, plotWidth, MAX_WIDTH };
})(this);
