/*
 * Builds the chart window from its form; unlike the main window, it has a maximise button and can
 * be resized.
 */
#include "Unit4.h"

#include "fonts.h"

namespace vorlent {

TForm4::TForm4() {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    SetPixelFont(*this, kMsPGothic, 12);
}

}  // namespace vorlent
