/*
 * Computes the deviation lines by one of two routes: a direct one for text that suits it, and a
 * general one that checks the input, reads a column and computes from that. Only the general route
 * fills in check messages.
 */
#include "app/deviation_command.h"

#include <optional>

#include "analysis/distinct_deviation.h"
#include "analysis/errors.h"
#include "analysis/value_column.h"
#include "app/value_lines_input.h"
#include "platform/two_thread_halves.h"

namespace vorlent {

CommandResult RunDeviationCommand(std::string_view text, const CommandChoices& choices) {
    CommandResult result;
    const HalvesRunner& halves = HalvesFor(text);
    if (RecordsSuit(text)) {
        std::optional<DeviationLines> lines = DeviationOfPlainDecimals(
            text, choices.precisionIndex, choices.separator, choices.divisor, halves);
        // No lines means the direct route could not handle this text; nothing has been stored in
        // `result` yet, so the general route starts afresh.
        if (lines) {
            result.perValue = std::move(lines->perValue);
            result.lines = std::move(lines->summary);
            result.error = lines->error;
            return result;
        }
    }
    try {
        std::optional<ValueColumn> column =
            ReadCheckedValueLines(text, choices.separator, result.checkMessages, result.faultyLine);
        if (!column) return result;
        // Must come before the next step, which moves the column's values away.
        const ColumnFigures figures = FiguresOf(*column, choices.divisor);
        DeviationLines lines =
            ComputeDeviationLines(figures, std::move(column->values), choices.precisionIndex,
                                  choices.separator, choices.divisor, halves);
        column.reset();
        result.perValue = std::move(lines.perValue);
        result.lines = std::move(lines.summary);
        // An error in the computation arrives here beside the lines formed before it; the catch
        // below handles those thrown instead.
        result.error = lines.error;
    } catch (const CommandError&) {
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace vorlent
