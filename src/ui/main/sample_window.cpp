/*
 * Fills the window from its generated form and gives it a title bar with minimize and close
 * buttons but no maximize button.
 */
#include "ui/main/sample_window.h"

#include "ui/shared/fonts.h"

namespace vorlent {

SampleWindow::SampleWindow() {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetPixelFont(*this, kMsPGothic, 12);
}

}  // namespace vorlent
