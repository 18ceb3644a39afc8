#include "chart_command.h"

#include "data_lines.h"
#include "message_catalog.h"
#include "pair_check.h"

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
