/*
 * Renders what a chart view shows as PNG, SVG or PDF, for a file or the clipboard. The formats
 * share Render, which paints in window pixels, and each sets up its device so that these
 * coordinates fit. The bytes are complete in memory before WriteChartImage hands them on to be
 * written. SVG takes one more step, in which the font names are rewritten to those really used.
 */
#include "ui/chart/chart_image.h"

#include <QBuffer>
#include <QClipboard>
#include <QFont>
#include <QFontInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <exception>

#include "app/result_files.h"

namespace vorlent {
namespace {

// Exported pictures are sharper than the screen by this much.
constexpr qreal kPngDensityFactor = 2;
// Window pixels are taken at 96 to the inch on paper.
constexpr int kPaperResolution = 96;

// The font the picture was drawn with for the family asked for (the
// substitute of ＭＳ Ｐ明朝, say), then a generic family for a reader that
// lacks it: font-family="'IPAPMincho', serif". (The SVG writer names the
// family asked for, which other machines lack.)
QString DrawnFamilies(const QString& asked) {
    // QFontInfo tells the font the system matched, whereas QFont only repeats the name asked for.
    const QString drawn = QFontInfo(QFont(asked)).family();
    const auto names = [&drawn](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(), [&drawn](const char* word) {
            return drawn.contains(QString::fromUtf8(word), Qt::CaseInsensitive);
        });
    };
    // The sans words are tested first because a name can hold both: "MS Sans Serif" contains
    // "Serif" but counts as sans-serif. A name with none of the words is sans-serif too.
    const bool serif = !names({"Sans", "Gothic", "ゴシック"}) &&
                       names({"Mincho", "Serif", "C059", "明朝", "Century", "Times"});
    return QStringLiteral("'%1', %2")
        .arg(drawn, serif ? QStringLiteral("serif") : QStringLiteral("sans-serif"));
}

// Source and target have the same size, so the view is drawn one to one and any scaling is left to
// the device. The window colour is laid down first, under whatever the view leaves unpainted.
void Render(QGraphicsView& view, QPainter& painter) {
    const QRectF target(QPointF(0, 0), QSizeF(view.viewport()->size()));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(target, view.palette().window());
    view.render(&painter, target, view.viewport()->rect());
}

// The saved and the copied picture: sharper than the screen.
qreal SavedScale(const QGraphicsView& view) { return kPngDensityFactor * view.devicePixelRatioF(); }

QByteArray Png(QGraphicsView& view) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ChartViewImage(view, SavedScale(view)).save(&buffer, "PNG");
    return bytes;
}

QByteArray Svg(QGraphicsView& view, const QString& title) {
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
    generator.setTitle(title);
    QPainter painter(&generator);
    Render(view, painter);
    // The generator writes its document when painting ends, so `bytes` must not be read before
    // this.
    painter.end();
    return NameDrawnFontFamilies(bytes);
}

QByteArray Pdf(QGraphicsView& view, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QSize size = view.viewport()->size();
    QPdfWriter writer(&buffer);
    writer.setResolution(kPaperResolution);
    // Page sizes are in points, 72 to the inch: a viewport of 960 x 480 pixels becomes 720 x 360
    // points. ExactMatch keeps Qt from taking a similar standard size instead. Size and margins
    // have to be set before the painter starts the first page.
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / kPaperResolution, QPageSize::Point, QString(),
                                 QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(title);
    QPainter painter(&writer);
    Render(view, painter);
    // Finishes the PDF, whose closing parts are written only now.
    painter.end();
    return bytes;
}

}  // namespace

// A viewport of 800 x 500 at scale 2 gives 1600 x 1000 pixels. The device pixel ratio lets Render
// go on using window coordinates while the painter scales them up.
QImage ChartViewImage(QGraphicsView& view, qreal scale) {
    QImage image((QSizeF(view.viewport()->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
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

// The suffix is checked before anything is drawn, so an unknown type costs no rendering and leaves
// the path untouched.
void WriteChartImage(QGraphicsView& view, const QString& title, const QString& path) {
    const std::string name = path.toStdString();
    const std::optional<ImageFormat> format = ImageFormatOf(name);
    if (!format) throw ExportChartUsageError("unknown image type of " + name + " (use .png, .svg or .pdf)");
    const QByteArray bytes = ChartImageBytes(view, title, *format);
    WriteResultFile(name, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Turns exceptions into text because its caller is a slot, and an exception must not pass through
// Qt's event loop.
QString ExportChartImage(QGraphicsView& view, const QString& title, const QString& path) {
    try {
        WriteChartImage(view, title, path);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

void CopyChartImage(QGraphicsView& view) {
    QGuiApplication::clipboard()->setImage(ChartViewImage(view, SavedScale(view)));
}

// Copies the text up to each family name, puts the new name in its place and goes on after the old
// one. In font-family="X" only X is captured, so attribute and quotes are copied as they are. The
// replacement uses single quotes, which leave the attribute's double quotes intact.
QByteArray NameDrawnFontFamilies(const QByteArray& svg) {
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    QString text = QString::fromUtf8(svg);
    QString named;
    named.reserve(text.size());
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator it = family.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        named += QStringView(text).mid(done, match.capturedStart(1) - done);
        named += DrawnFamilies(match.captured(1));
        done = match.capturedEnd(1);
    }
    // The rest after the last match, or the whole text when there was none.
    named += QStringView(text).mid(done);
    return named.toUtf8();
}

}  // namespace vorlent
