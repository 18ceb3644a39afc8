/*
 * Runs the summary from text to lines: read and check the values, reduce them to figures and
 * ascending counts, then format those. Failures of either kind end up in the result.
 */
#include "app/summary_command.h"

#include <optional>

#include "analysis/errors.h"
#include "analysis/quartiles.h"
#include "analysis/rounding.h"
#include "analysis/value_summary.h"
#include "app/value_lines_input.h"

namespace vorlent {

CommandResult RunSummaryCommand(std::string_view text, const CommandChoices& choices) {
    CommandResult result;
    try {
        std::optional<ValueColumn> column =
            ReadCheckedValueLines(text, choices.separator, result.checkMessages, result.faultyLine);
        // The reader has already filled in the message and the line.
        if (!column) return result;
        const ColumnFigures figures = FiguresOf(*column, choices.divisor);
        const std::vector<ValueCount> ascending = AscendingValueCounts(column->values.Distinct());
        // Frees the values before the lines are made, which need just the figures and counts.
        column.reset();
        ValueSummaryLines lines = ComputeValueSummaryLines(
            figures, ascending, PrecisionFactor(choices.precisionIndex), choices.separator);
        result.lines = std::move(lines.lines);
        result.error = lines.error;
    } catch (const CommandError&) {
        // Other exception types pass through to the caller.
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace vorlent
