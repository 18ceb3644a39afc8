#pragma once
// The 箱ひげ図 window: one box per subject (or one for the data) side by
// side on one axis, the figures of each in a table under the chart. 外れ値を
// 分ける draws the outliers apart. The chart's menu (right click, or the menu
// key) saves it as a picture (Ctrl+S) or copies it (Ctrl+C); Ctrl+C on the
// table copies the table.

#include <QWidget>

#include "ui/boxplot/box_plot_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;

namespace vorlent {

class BoxPlotWindow : public QWidget {
    Q_OBJECT

public:
    explicit BoxPlotWindow(QWidget* parent = nullptr);

    // Draws what `compute` gives until the next call.
    void SetSource(BoxPlotView::Source compute);
    // For a sheet with classes (組): offers a box per class of each of
    // `subjects` besides a box per subject; none hides the choice. The choice
    // goes back to a box per subject when the subjects change; call it before
    // SetSource.
    void OfferClasses(const QStringList& subjects);

    BoxPlotView& View() { return *view_; }
    // The table as tab-separated text with its header row.
    QString TableText() const;

private:
    void ShowTable();

    QCheckBox* outliersBox_;
    QLabel* viewLabel_;
    QComboBox* viewBox_;
    BoxPlotView* view_;
    QTableWidget* table_;
};

}  // namespace vorlent
