#pragma once
// A chart view as a picture: PNG at twice the screen's pixel density, SVG
// through Qt SVG, PDF through Qt's PDF writer (one page the size of the
// chart). What is drawn is what the view's viewport shows, zoom included, on
// the window's colour. `title` names the SVG and PDF documents ("散布図").

#include <QByteArray>
#include <QImage>
#include <QString>

#include "app/export_chart_options.h"

class QGraphicsView;

namespace vorlent {

// The viewport at `scale` times its size in pixels.
QImage ChartViewImage(QGraphicsView& view, qreal scale);

QByteArray ChartImageBytes(QGraphicsView& view, const QString& title, ImageFormat format);

// Writes the picture to path (taken exactly as given) as the result file is
// written: a temporary file renamed over path once complete. Throws
// ExportChartUsageError for a suffix other than .png, .svg and .pdf, and the
// result file's FileCreationError or StreamWriteError.
void WriteChartImage(QGraphicsView& view, const QString& title, const QString& path);

// WriteChartImage for a window: returns the error's text, empty on success.
QString ExportChartImage(QGraphicsView& view, const QString& title, const QString& path);

// Puts the picture on the clipboard at the resolution a saved PNG has.
void CopyChartImage(QGraphicsView& view);

// The SVG with each font family replaced by the installed family that was
// drawn with and a generic family after it:
//   font-family="ＭＳ Ｐ明朝" -> font-family="'IPAPMincho', serif"
QByteArray NameDrawnFontFamilies(const QByteArray& svg);

}  // namespace vorlent
