/*
 * Gives a chart view its save and copy actions and runs the save dialog. Both actions call into
 * chart_image with the view as it is when triggered, so the picture has the current size and
 * content.
 */
#include "ui/chart/chart_image_actions.h"

#include <QAction>
#include <QFileDialog>
#include <QGraphicsView>
#include <QMessageBox>
#include <utility>

#include "ui/chart/chart_image.h"

namespace vorlent {

// The view owns both actions and their connections end with it, so the captured reference cannot
// outlast it. `title` is called at each save, not here.
ChartImageActions AddChartImageActions(QGraphicsView& view, std::function<QString()> title) {
    auto* save = new QAction(QStringLiteral("画像として保存(&S)…"), &view);
    save->setObjectName(QStringLiteral("saveImageAction"));
    save->setShortcut(QKeySequence::Save);
    QObject::connect(save, &QAction::triggered, &view,
                     [&view, title = std::move(title)] { SaveChartImageAs(view, title()); });
    auto* copy = new QAction(QStringLiteral("画像をコピー(&C)"), &view);
    copy->setObjectName(QStringLiteral("copyImageAction"));
    copy->setShortcut(QKeySequence::Copy);
    QObject::connect(copy, &QAction::triggered, &view, [&view] { CopyChartImage(view); });
    for (QAction* action : {save, copy}) {
        // Applies to both; a caller with a second Ctrl+C in its window can narrow the returned
        // copy action.
        action->setShortcutContext(Qt::WindowShortcut);
        view.addAction(action);
    }
    return {save, copy};
}

void SaveChartImageAs(QGraphicsView& view, const QString& title) {
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        &view, QStringLiteral("画像として保存"), title + QStringLiteral(".png"),
        QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF 文書 (*.pdf)"), &filter);
    if (path.isEmpty()) return;
    // "chart" with the SVG type chosen becomes chart.svg, while "chart.pdf" keeps its suffix
    // whatever the type. An unrecognized suffix stays in the name and gets the new one after it.
    if (!ImageFormatOf(path.toStdString())) {
        path += filter.contains(QLatin1String("svg"))   ? QStringLiteral(".svg")
                : filter.contains(QLatin1String("pdf")) ? QStringLiteral(".pdf")
                                                        : QStringLiteral(".png");
    }
    const QString error = ExportChartImage(view, title, path);
    if (!error.isEmpty()) QMessageBox::warning(&view, QStringLiteral("画像として保存"), error);
}

}  // namespace vorlent
