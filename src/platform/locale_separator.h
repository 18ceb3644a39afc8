#pragma once
// The decimal separator the user's locale asks for.

#include <string>

namespace vorlent {

// The decimal separator of the locale the environment names (LC_ALL, then
// LC_NUMERIC, then LANG), as the C library reads it: "," under de_DE.UTF-8,
// "." under C, C.UTF-8, ja_JP.UTF-8, and under any locale that is not
// installed. Sets the program's LC_NUMERIC from the environment on the first
// call (the windows' QApplication has set every category so already) and
// keeps the answer. Both programs pass it to NumberText and ParseNumber.
const std::string& LocaleDecimalSeparator();

}  // namespace vorlent
