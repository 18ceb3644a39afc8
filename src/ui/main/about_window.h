#pragma once
// The About window: the program's name, maker and contact lines. The main
// window opens it modal to itself, so the main window takes no input while
// it is shown. Escape closes it.

#include <QWidget>

#include "ui_about_window.h"

namespace vorlent {

class AboutWindow : public QWidget, public Ui::AboutWindow {
    Q_OBJECT

public:
    AboutWindow();
};

}  // namespace vorlent
