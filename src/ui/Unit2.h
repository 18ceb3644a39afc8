#pragma once
// The About window: the program's name, maker and contact lines. While it is
// shown the main window takes no input.

#include <QWidget>

#include "ui_Unit2.h"

namespace vorlent {

class TForm2 : public QWidget, public Ui::TForm2 {
    Q_OBJECT

public:
    // `mainWindow` is enabled again whenever this window is closed.
    explicit TForm2(QWidget& mainWindow);

public slots:
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& mainWindow_;
};

}  // namespace vorlent
