#pragma once
// The chart window: the scatter chart of the paired values, filling the
// window. The main window's chart command fills and shows it.

#include <QWidget>

#include "ui_chart_window.h"

namespace vorlent {

class ChartWindow : public QWidget, public Ui::ChartWindow {
    Q_OBJECT

public:
    ChartWindow();
};

}  // namespace vorlent
