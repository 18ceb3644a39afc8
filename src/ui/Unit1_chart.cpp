#include "Unit1.h"

namespace vorlent {

void TForm1::Button5Click() {}

}  // namespace vorlent
