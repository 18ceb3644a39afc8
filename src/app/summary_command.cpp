#include "app/summary_command.h"

#include <optional>

#include "analysis/data_lines.h"
#include "analysis/errors.h"
#include "analysis/quartiles.h"
#include "analysis/rounding.h"
#include "analysis/single_value_check.h"
#include "analysis/value_column.h"
#include "analysis/value_summary.h"
#include "app/messages/message_catalog.h"
#include "platform/two_thread_halves.h"

namespace vorlent {

CommandResult RunSummaryCommand(std::string_view text, const CommandChoices& choices) {
    CommandResult result;
    try {
        std::optional<ValueColumn> column = ReadValueColumn(text, choices.separator, HalvesFor(text));
        if (!column) {
            result.checkMessages.emplace_back(kSingleValueCheckMessage);
            result.faultyLine = FirstFaultySingleValueLine(SplitDataLines(text));
            return result;
        }
        const ColumnFigures figures = FiguresOf(*column, choices.divisor);
        const std::vector<ValueCount> ascending = AscendingValueCounts(column->values.Distinct());
        column.reset();
        ValueSummaryLines lines = ComputeValueSummaryLines(
            figures, ascending, PrecisionFactor(choices.precisionIndex), choices.separator);
        result.lines = std::move(lines.lines);
        result.error = lines.error;
    } catch (const CommandError&) {
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace vorlent
