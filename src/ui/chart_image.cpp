#include "chart_image.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "scatter_chart_view.h"
#include "write_result_file.h"

namespace vorlent {
namespace {

// Exported pictures are sharper than the screen by this much.
constexpr qreal kPngDensityFactor = 2;
// Window pixels are taken at 96 to the inch on paper.
constexpr int kPaperResolution = 96;

QByteArray Png(ScatterChartView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    view.RenderImage(kPngDensityFactor * view.devicePixelRatioF()).save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(ScatterChartView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QSize size = view.viewport()->size();
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Sized in millimetres at the 96 pixels to the inch of CSS, so that
    // browsers and word processors show it at the window's size.
    generator.setResolution(kPaperResolution);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("散布図"));
    QPainter painter(&generator);
    painter.setRenderHint(QPainter::Antialiasing);
    view.Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return bytes;
}

QByteArray Pdf(ScatterChartView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = view.viewport()->size();
    QPdfWriter writer(&buffer);
    writer.setResolution(kPaperResolution);
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / kPaperResolution, QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QStringLiteral("散布図"));
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    view.Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return bytes;
}

}  // namespace

QByteArray ChartImageBytes(ScatterChartView& view, ImageFormat format) {
    switch (format) {
        case ImageFormat::kSvg:
            return Svg(view);
        case ImageFormat::kPdf:
            return Pdf(view);
        case ImageFormat::kPng:
            break;
    }
    return Png(view);
}

void WriteChartImage(ScatterChartView& view, const QString& path) {
    const std::string name = path.toStdString();
    const std::optional<ImageFormat> format = ImageFormatOf(name);
    if (!format) throw ExportChartUsageError("unknown image type of " + name + " (use .png, .svg or .pdf)");
    const QByteArray bytes = ChartImageBytes(view, *format);
    WriteResultFile(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace vorlent
