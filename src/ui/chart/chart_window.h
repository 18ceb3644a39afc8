#pragma once
// The chart window: the scatter chart of the paired values, filling the
// window. The main window's chart command fills and shows it. Whether the
// chart shows its least-squares line comes in from the caller, and the user's
// choice goes out by LineShownChosen, to be remembered there.

#include <QWidget>

#include "ui_chart_window.h"

namespace vorlent {

class ChartWindow : public QWidget {
    Q_OBJECT

public:
    explicit ChartWindow(bool lineShown);

    ScatterChartView& Chart() { return *ui_.scatterChart; }
    const ScatterChartView& Chart() const { return *ui_.scatterChart; }

signals:
    void LineShownChosen(bool shown);

private:
    Ui::ChartWindow ui_;
};

}  // namespace vorlent
