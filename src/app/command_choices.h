#pragma once
// What the user chose for a command, whichever front end asked.

#include <string>

#include "analysis/column_figures.h"

namespace vorlent {

struct CommandChoices {
    int precisionIndex = 2;
    Divisor divisor = Divisor::kSampleMinusOne;
    std::string separator = ".";  // the locale's decimal separator, for the figures written
};

}  // namespace vorlent
