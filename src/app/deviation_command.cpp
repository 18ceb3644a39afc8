#include "deviation_command.h"

#include <optional>

#include "command_halves.h"
#include "data_lines.h"
#include "errors.h"
#include "message_catalog.h"
#include "single_value_check.h"
#include "value_column.h"

namespace vorlent {

CommandResult RunDeviationCommand(std::string_view text, const CommandChoices& choices) {
    CommandResult result;
    const HalvesRunner& halves = HalvesFor(text);
    try {
        const std::optional<ValueColumn> column = ReadValueColumn(text, choices.separator, halves);
        if (!column) {
            result.checkMessages.emplace_back(kSingleValueCheckMessage);
            result.faultyLine = FirstFaultySingleValueLine(SplitDataLines(text));
            return result;
        }
        DeviationLines lines =
            ComputeDeviationLines(FiguresOf(*column, choices.divisor), column->values.Distinct(),
                                  choices.precisionIndex, choices.separator, choices.divisor, halves);
        result.perValue = std::move(lines.perValue);
        result.lines = std::move(lines.summary);
        result.error = lines.error;
    } catch (const CommandError&) {
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace vorlent
