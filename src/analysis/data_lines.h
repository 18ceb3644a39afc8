#pragma once
// The data lines of an input text.

#include <string>
#include <string_view>
#include <vector>

namespace vorlent {

using DataLines = std::vector<std::string>;

// Splits a text at its line feeds; a carriage return right before a line feed
// is dropped with it. An empty text has no lines; one line break at the very
// end adds no line, a second one adds an empty line. Lines are kept whole.
//   "" -> {}    "5\n7\n" -> {"5", "7"}    "5\n7\n\n" -> {"5", "7", ""}
//   "1\r\n2" -> {"1", "2"}
DataLines SplitDataLines(std::string_view text);

// Line i, or an empty text past the end.
std::string_view LineAt(const DataLines& lines, std::size_t i);

}  // namespace vorlent
