#pragma once

#include <string>

namespace vorlent {

// The decimal separator of the user's locale as UTF-8 ("." or "," mostly);
// the windows pass it to NumberText and ParseNumber.
std::string LocaleDecimalSeparator();

}  // namespace vorlent
