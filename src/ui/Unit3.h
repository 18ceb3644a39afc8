#pragma once
// The Sample window: created at start-up, never shown.

#include <QWidget>

#include "ui_Unit3.h"

namespace vorlent {

class TForm3 : public QWidget, public Ui::TForm3 {
    Q_OBJECT

public:
    TForm3();
};

}  // namespace vorlent
