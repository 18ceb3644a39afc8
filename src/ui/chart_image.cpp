/*
 * Turns what a graphics view shows into a QImage, into PNG, SVG or PDF bytes, into a file or into
 * a clipboard picture. Each route ends in Render, which paints in window pixels, so the formats
 * differ only in the device they set up. WriteChartImage reports failure by exception, and
 * ExportChartImage turns that into text for callers that show a message.
 */
#include "chart_image.h"

#include <QBuffer>
#include <QClipboard>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <exception>

#include "write_result_file.h"

namespace vorlent {
namespace {

// Exported pictures are sharper than the screen by this much.
constexpr qreal kPngDensityFactor = 2;
// Window pixels are taken at 96 to the inch on paper.
constexpr int kPaperResolution = 96;

// Source and target have the same size, so one painter unit is one window pixel. The fill comes
// first because a new QImage holds undefined pixels.
void Render(QGraphicsView& view, QPainter& painter) {
    const QRectF target(QPointF(0, 0), QSizeF(view.viewport()->size()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, view.palette().window());
    view.render(&painter, target, view.viewport()->rect());
}

QByteArray Png(QGraphicsView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // On a screen with a ratio of 1.5 the scale is 3, so a 400 by 300 view becomes 1200 by 900
    // pixels.
    ChartViewImage(view, kPngDensityFactor * view.devicePixelRatioF()).save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(QGraphicsView& view, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QSize size = view.viewport()->size();
    QSvgGenerator generator;
    // The buffer is not opened here: the generator opens it when painting begins.
    generator.setOutputDevice(&buffer);
    // Sized in millimetres at the 96 pixels to the inch of CSS, so that
    // browsers and word processors show it at the window's size.
    generator.setResolution(kPaperResolution);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(title);
    QPainter painter(&generator);
    Render(view, painter);
    // The generator writes the document when painting ends, so bytes is complete only after this
    // call.
    painter.end();
    return bytes;
}

QByteArray Pdf(QGraphicsView& view, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = view.viewport()->size();
    QPdfWriter writer(&buffer);
    writer.setResolution(kPaperResolution);
    // Page sizes are in points, 72 to the inch: 960 pixels become 720 points. ExactMatch keeps Qt
    // from substituting a standard paper size that is close.
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / kPaperResolution, QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    QPainter painter(&writer);
    Render(view, painter);
    painter.end();
    return bytes;
}

}  // namespace

QImage ChartViewImage(QGraphicsView& view, qreal scale) {
    QImage image((QSizeF(view.viewport()->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // With the ratio set before the painter starts, Render's window-pixel coordinates cover the
    // enlarged image.
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    Render(view, painter);
    return image;
}

QByteArray ChartImageBytes(QGraphicsView& view, const QString& title, ImageFormat format) {
    switch (format) {
        case ImageFormat::kSvg:
            return Svg(view, title);
        case ImageFormat::kPdf:
            return Pdf(view, title);
        case ImageFormat::kPng:
            break;
    }
    return Png(view);
}

void WriteChartImage(QGraphicsView& view, const QString& title, const QString& path) {
    const std::string name = path.toStdString();
    // The suffix is checked before any drawing, so an unknown type throws without touching the
    // file.
    const std::optional<ImageFormat> format = ImageFormatOf(name);
    if (!format) throw ExportChartUsageError("unknown image type of " + name + " (use .png, .svg or .pdf)");
    const QByteArray bytes = ChartImageBytes(view, title, *format);
    WriteResultFile(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// An empty result means success; otherwise it is the exception's text, read as UTF-8.
QString ExportChartImage(QGraphicsView& view, const QString& title, const QString& path) {
    try {
        WriteChartImage(view, title, path);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

void CopyChartImage(QGraphicsView& view) {
    // Uses the screen's own density, without the factor of 2 that PNG files get.
    QGuiApplication::clipboard()->setImage(ChartViewImage(view, view.devicePixelRatioF()));
}

}  // namespace vorlent
