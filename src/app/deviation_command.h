#pragma once
// The deviation command: the data lines' text in, the result lines out.

#include <string_view>

#include "app/command_choices.h"
#include "app/command_result.h"

namespace vorlent {

// The input check, then every value's deviation value and the summary.
// A check that fails gives its message and the line to point at; an error of
// the computation (a rejected number, an overflow, a figure that cannot be
// rounded) ends the lines where it arose and is kept in `error`.
CommandResult RunDeviationCommand(std::string_view text, const CommandChoices& choices);

}  // namespace vorlent
