/*
 * Builds the window from its form, then sets its title-bar buttons, without maximise, and its
 * font.
 */
#include "Unit3.h"

#include "fonts.h"

namespace vorlent {

TForm3::TForm3() {
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    SetPixelFont(*this, kMsPGothic, 12);
}

}  // namespace vorlent
