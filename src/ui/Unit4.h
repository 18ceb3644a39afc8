#pragma once
// The chart window.

#include <QWidget>

#include "ui_Unit4.h"

namespace vorlent {

class TForm4 : public QWidget, public Ui::TForm4 {
    Q_OBJECT

public:
    TForm4();
};

}  // namespace vorlent
