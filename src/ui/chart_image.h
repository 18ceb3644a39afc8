#pragma once
// The scatter chart as a picture file: PNG at twice the screen's pixel
// density, SVG through Qt SVG, PDF through Qt's PDF writer (one page the size
// of the chart). What is written is what the view shows, zoom included.

#include <QByteArray>
#include <QString>

#include "export_chart_options.h"

namespace vorlent {

class ScatterChartView;

QByteArray ChartImageBytes(ScatterChartView& view, ImageFormat format);

// Writes the picture to path (taken exactly as given) as the result file is
// written: a temporary file renamed over path once complete. Throws
// ExportChartUsageError for a suffix other than .png, .svg and .pdf, and the
// result file's FileCreationError or StreamWriteError.
void WriteChartImage(ScatterChartView& view, const QString& path);

}  // namespace vorlent
