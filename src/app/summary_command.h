#pragma once
// The summary command: the data lines' text in, the count, mean, quartiles
// and 最頻値 out, one figure a line.

#include <string_view>

#include "app/command_choices.h"
#include "app/command_result.h"

namespace vorlent {

// The deviation command's input check and conversion, then
// ComputeValueSummaryLines of the values. A check that fails gives its
// message and the line to point at, as the deviation command's does; an error
// of the computation ends the lines where it arose and is kept in `error`.
// The divisor of `choices` is not used: the summary has no variance.
CommandResult RunSummaryCommand(std::string_view text, const CommandChoices& choices);

}  // namespace vorlent
