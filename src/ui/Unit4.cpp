#include "Unit4.h"

#include "fonts.h"

namespace vorlent {

TForm4::TForm4() {
    setupUi(this);
    SetPixelFont(*this, kMsPGothic, 12);
}

}  // namespace vorlent
