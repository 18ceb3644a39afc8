#pragma once
// The chart command: the paired lines' text in, the pairs to draw out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_choices.h"
#include "output/chart/chart_data.h"

namespace vorlent {

struct ChartCommandResult {
    // The check's messages (the comma fault first); when there are any,
    // nothing was converted.
    std::vector<std::string> checkMessages;
    std::optional<std::size_t> faultyLine;  // the first line the check objects to, from 0
    ChartData data;

    bool CheckFailed() const { return !checkMessages.empty(); }
};

// The check of the paired lines, then every pair converted for the chart
// (its points, texts and the least-squares line's figures with the chosen
// precision). Throws the ConversionError or OverflowError of the first pair
// that cannot be converted, before anything is returned.
ChartCommandResult RunChartCommand(std::string_view text, const CommandChoices& choices);

}  // namespace vorlent
