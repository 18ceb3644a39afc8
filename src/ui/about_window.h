#pragma once
// The About window: the program's name, maker and contact lines. While it is
// shown the main window takes no input.

#include <QWidget>

#include "ui_about_window.h"

namespace vorlent {

class AboutWindow : public QWidget, public Ui::AboutWindow {
    Q_OBJECT

public:
    // `mainWindow` is enabled again whenever this window is closed.
    explicit AboutWindow(QWidget& mainWindow);

public slots:
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget& mainWindow_;
};

}  // namespace vorlent
