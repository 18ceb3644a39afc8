#pragma once
// The pairs command: the paired lines' text in, the 21 result lines out.

#include <string_view>

#include "app/command_choices.h"
#include "app/command_result.h"

namespace vorlent {

// The check of the paired lines (the comma fault's message first), then the
// two columns' figures, the correlation and the least-squares line, with
// `xName` and `yName` in their titles. An error of the computation leaves no
// lines and is kept in `error`.
CommandResult RunPairsCommand(std::string_view text, const CommandChoices& choices, std::string_view xName,
                              std::string_view yName);

}  // namespace vorlent
