#pragma once
// The input check of the deviation command.

#include <cstddef>
#include <optional>

#include "analysis/data_lines.h"

namespace vorlent {

// Passes exactly when there are at least two lines, no line is empty, and
// every byte is a digit or the full stop (whatever the decimal separator).
// Converts nothing: "1.2.3" and "." pass.
//   {"5", "7"} -> true    {"5"} -> false    {"5", ""} -> false    {"-3", "1"} -> false
bool CheckSingleValueLines(const DataLines& lines);

// The index of the first line the check objects to: an empty line or one with
// a byte other than a digit or the full stop. nullopt when every line is
// right (the check then fails only for having fewer than two lines, or passes).
//   {"5", "7a", ""} -> 1    {"5", ""} -> 1    {"5"} -> nullopt
std::optional<std::size_t> FirstFaultySingleValueLine(const DataLines& lines);

}  // namespace vorlent
