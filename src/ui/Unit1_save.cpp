#include "Unit1.h"

namespace vorlent {

void TForm1::Button2Click() {}

}  // namespace vorlent
