#pragma once
// How a command's input is read: in two halves side by side when it is large
// enough to gain from it.

#include <string_view>

#include "analysis/halves.h"

namespace vorlent {

const HalvesRunner& HalvesFor(std::string_view text);

}  // namespace vorlent
