#pragma once
// The input check of the deviation command.

#include "data_lines.h"

namespace vorlent {

// The message of a failed check, the same for every cause.
extern const char* const kSingleValueCheckMessage;

// Passes exactly when there are at least two lines, no line is empty, and
// every byte is a digit or the full stop (whatever the decimal separator).
// Converts nothing: "1.2.3" and "." pass.
//   {"5", "7"} -> true    {"5"} -> false    {"5", ""} -> false    {"-3", "1"} -> false
bool CheckSingleValueLines(const DataLines& lines);

}  // namespace vorlent
