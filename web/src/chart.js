// The scatter chart as SVG, drawn from the module's chart data: the points,
// both axes' round ranges and labelled ticks, and the least-squares line with its label.
(function (root) {
  'use strict';

  const WIDTH = 640, HEIGHT = 480;
  const PLOT = { left: 70, top: 50, width: 540, height: 360 };

  function escape(text) {
    return String(text).replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
  }

  // The SVG text of the chart; names are the axes' titles.
  function chartSvg(data, xName, yName) {
    const sx = (x) => PLOT.left + ((x - data.x.min) / (data.x.max - data.x.min)) * PLOT.width;
    const sy = (y) => PLOT.top + PLOT.height - ((y - data.y.min) / (data.y.max - data.y.min)) * PLOT.height;
    const parts = [];
    parts.push(`<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${WIDTH} ${HEIGHT}" width="${WIDTH}" height="${HEIGHT}" role="img" aria-label="散布図">`);
    parts.push(`<rect width="${WIDTH}" height="${HEIGHT}" fill="#fff"/>`);
    parts.push(`<defs><clipPath id="plot"><rect x="${PLOT.left}" y="${PLOT.top}" width="${PLOT.width}" height="${PLOT.height}"/></clipPath></defs>`);
    parts.push('<g font-family="IPAPGothic, sans-serif" font-size="12" fill="#222">');
    for (const tick of data.x.ticks) {
      const x = sx(tick.value).toFixed(2);
      parts.push(`<line x1="${x}" y1="${PLOT.top}" x2="${x}" y2="${PLOT.top + PLOT.height}" stroke="#ddd"/>`);
      parts.push(`<text x="${x}" y="${PLOT.top + PLOT.height + 18}" text-anchor="middle">${escape(tick.label)}</text>`);
    }
    for (const tick of data.y.ticks) {
      const y = sy(tick.value).toFixed(2);
      parts.push(`<line x1="${PLOT.left}" y1="${y}" x2="${PLOT.left + PLOT.width}" y2="${y}" stroke="#ddd"/>`);
      parts.push(`<text x="${PLOT.left - 6}" y="${y}" dy="4" text-anchor="end">${escape(tick.label)}</text>`);
    }
    parts.push(`<rect x="${PLOT.left}" y="${PLOT.top}" width="${PLOT.width}" height="${PLOT.height}" fill="none" stroke="#444"/>`);
    parts.push(`<text x="${PLOT.left + PLOT.width / 2}" y="${HEIGHT - 12}" text-anchor="middle">${escape(xName || 'x')}</text>`);
    parts.push(`<text transform="translate(16 ${PLOT.top + PLOT.height / 2}) rotate(-90)" text-anchor="middle">${escape(yName || 'y')}</text>`);
    parts.push(`<text class="line-label" x="${PLOT.left}" y="${PLOT.top - 14}">${escape(data.label)}</text>`);
    parts.push('</g><g clip-path="url(#plot)">');
    for (let i = 0; i < data.points.length; i += 2)
      parts.push(`<circle cx="${sx(data.points[i]).toFixed(2)}" cy="${sy(data.points[i + 1]).toFixed(2)}" r="4" fill="#1f5fbf"/>`);
    if (typeof data.slope === 'number') {
      const y0 = data.slope * data.x.min + data.intercept, y1 = data.slope * data.x.max + data.intercept;
      parts.push(`<line class="fit" x1="${sx(data.x.min).toFixed(2)}" y1="${sy(y0).toFixed(2)}" x2="${sx(data.x.max).toFixed(2)}" y2="${sy(y1).toFixed(2)}" stroke="#c0392b" stroke-width="2"/>`);
    }
    parts.push('</g></svg>');
    return parts.join('');
  }

  root.VorlentChart = { chartSvg, PLOT, WIDTH, HEIGHT };
})(this);
