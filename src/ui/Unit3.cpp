#include "Unit3.h"

#include "fonts.h"

namespace vorlent {

TForm3::TForm3() {
    setupUi(this);
    SetPixelFont(*this, kMsPGothic, 12);
}

}  // namespace vorlent
