/*
 * Reads the two columns, stops with messages when their check fails, and otherwise turns their
 * figures into result lines. The runner chosen for the text serves both the reading and the
 * computation.
 */
#include "app/pairs_command.h"

#include "analysis/data_lines.h"
#include "analysis/errors.h"
#include "analysis/pair_check.h"
#include "analysis/pair_columns.h"
#include "app/messages/message_catalog.h"
#include "platform/two_thread_halves.h"

namespace vorlent {

CommandResult RunPairsCommand(std::string_view text, const CommandChoices& choices, std::string_view xName,
                              std::string_view yName) {
    CommandResult result;
    try {
        const HalvesRunner& runner = HalvesFor(text);
        const PairText pairs = ReadPairColumns(text, choices.separator, runner);
        if (!pairs.Passed()) {
            // Both faults can hold at once, and then both messages are given.
            if (pairs.commaFault) result.checkMessages.emplace_back(kCommaFaultMessage);
            if (pairs.contentFault) result.checkMessages.emplace_back(kContentFaultMessage);
            result.faultyLine = FirstFaultyPairLine(SplitDataLines(text));
            return result;
        }
        result.lines =
            PairStatisticsLines(FiguresOf(pairs.columns, choices.divisor, runner), choices.precisionIndex,
                                xName, yName, choices.separator, choices.divisor);
    } catch (const CommandError&) {
        // Kept for the caller; the lines stay empty because they are assigned only after the whole
        // computation succeeded. Exceptions of other types pass through.
        result.error = std::current_exception();
    }
    return result;
}

}  // namespace vorlent
