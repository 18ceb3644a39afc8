#pragma once
// The chart window: the scatter chart of the paired values, filling the
// window. The main window's chart command fills and shows it. The window
// remembers whether the chart shows its least-squares line.

#include <QWidget>

#include "ui_chart_window.h"

namespace vorlent {

class ChartWindow : public QWidget, public Ui::ChartWindow {
    Q_OBJECT

public:
    ChartWindow();
};

}  // namespace vorlent
