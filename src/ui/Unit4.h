#pragma once
// The chart window: the scatter chart `Chart1` of the paired values, filling
// the window. It has no handlers; the main window's chart command fills and
// shows it.

#include <QWidget>

#include "ui_Unit4.h"

namespace vorlent {

class TForm4 : public QWidget, public Ui::TForm4 {
    Q_OBJECT

public:
    TForm4();
};

}  // namespace vorlent
