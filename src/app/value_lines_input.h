#pragma once
// The input of the commands that take one value a line (deviation, summary,
// the 箱ひげ図 of the data): the check and the conversion in one pass.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/value_column.h"

namespace vorlent {

// The values of `text`, read in two halves side by side when it is large.
// When the check fails: nullopt, its message put in `checkMessages` and the
// first line it objects to (from 0) in `faultyLine`. Throws the
// ConversionError or OverflowError of the first value that cannot be read.
std::optional<ValueColumn> ReadCheckedValueLines(std::string_view text, std::string_view separator,
                                                 std::vector<std::string>& checkMessages,
                                                 std::optional<std::size_t>& faultyLine);

}  // namespace vorlent
