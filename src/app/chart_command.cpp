/*
 * Checks the paired lines' text and converts it to chart data only when the check passes; the
 * lines are split once, and both the check and the search for the faulty line use that split.
 */
#include "app/chart_command.h"

#include "analysis/data_lines.h"
#include "analysis/pair_check.h"
#include "app/messages/message_catalog.h"

namespace vorlent {

ChartCommandResult RunChartCommand(std::string_view text, const CommandChoices& choices) {
    ChartCommandResult result;
    const DataLines lines = SplitDataLines(text);
    const PairCheck check = CheckPairedLines(lines);
    if (!check.Passed()) {
        result.checkMessages = PairCheckMessages(check);
        result.faultyLine = FirstFaultyPairLine(lines);
        return result;
    }
    result.data = ChartData::FromCheck(check, choices.separator, choices.precisionIndex);
    return result;
}

}  // namespace vorlent
