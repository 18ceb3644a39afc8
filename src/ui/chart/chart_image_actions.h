#pragma once
// "画像として保存…" (Ctrl+S) and "画像をコピー" (Ctrl+C) for a chart view:
// the two actions, the file dialog and the warning when saving fails.

#include <QString>
#include <functional>

class QAction;
class QGraphicsView;

namespace vorlent {

struct ChartImageActions {
    QAction* save;  // object name "saveImageAction"
    QAction* copy;  // object name "copyImageAction"
};

// Adds both actions to `view`, their shortcuts working anywhere in its
// window. `title` is asked at each use: it names the documents and, with
// ".png", the file the dialog proposes ("散布図" -> 散布図.png).
ChartImageActions AddChartImageActions(QGraphicsView& view, std::function<QString()> title);

// Asks for a file name with the PNG, SVG and PDF types; a name without one
// of their suffixes gets the chosen type's. Cancel writes nothing; a failure
// is shown in a warning box.
void SaveChartImageAs(QGraphicsView& view, const QString& title);

}  // namespace vorlent
