#pragma once
// The 箱ひげ図 window: one box per subject (or one for the data) side by
// side on one axis, the figures of each in a table under the chart. 外れ値を
// 分ける draws the outliers apart. The chart's menu (right click, or the menu
// key) saves it as a picture (Ctrl+S) or copies it (Ctrl+C); Ctrl+C on the
// table copies the table.

#include <QWidget>

#include "ui/boxplot/box_plot_view.h"

class QCheckBox;
class QTableWidget;

namespace vorlent {

class BoxPlotWindow : public QWidget {
    Q_OBJECT

public:
    explicit BoxPlotWindow(QWidget* parent = nullptr);

    // Draws what `compute` gives until the next call.
    void SetSource(BoxPlotView::Source compute);

    BoxPlotView& View() { return *view_; }
    // The table as tab-separated text with its header row.
    QString TableText() const;

private:
    void ShowTable();

    QCheckBox* outliersBox_;
    BoxPlotView* view_;
    QTableWidget* table_;
};

}  // namespace vorlent
