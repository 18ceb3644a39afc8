// The frequency table (度数分布) of a class sheet's subject for the page,
// as the distribution window shows it.

#include <utility>

#include "app/distribution_command.h"
#include "module_calls.h"

namespace vorlent::web {

// Runs the sheet command on the text, then the distribution command on the resulting sheet, and
// copies the outcome into the page's struct. Both early returns leave shown false, so the page can
// tell them from a real table.
FrequencyShown ShowFrequency(const FrequencyCall& call) {
    FrequencyShown shown;
    const SheetCommandResult run = RunSheetCommandOnText(call.text, {}, SheetHints::kMenus);
    if (run.Failed()) return shown;
    // A negative subject becomes 0, so the cast cannot turn -1 into a huge index.
    DistributionRequest request{.subject = call.subject < 0 ? 0 : static_cast<std::size_t>(call.subject)};
    // With useDefault the request carries no range, and the call's start, width and end are
    // ignored.
    if (!call.useDefault) request.range = DistributionRange{call.start, call.width, call.end};
    DistributionCommandResult result = RunDistributionCommand(run.results->sheet, request);
    if (result.subjects.empty()) return shown;
    shown.shown = true;
    for (const DistributionSubject& subject : result.subjects) shown.subjects.push_back(subject.name);
    shown.subject = static_cast<int>(result.subject);
    const DistributionResult& distribution = result.distribution;
    // Read back from the result, not from the call, so a default range reaches the page's fields
    // too.
    shown.start = distribution.range.start;
    shown.width = distribution.range.width;
    shown.end = distribution.range.end;
    shown.rangeError = distribution.rangeRefused;
    for (const auto& row : distribution.table.rows) shown.rows.emplace_back(row.begin(), row.end());
    shown.total = static_cast<int>(distribution.table.figures.total);
    shown.below = static_cast<int>(distribution.table.figures.below);
    shown.above = static_cast<int>(distribution.table.figures.above);
    shown.copyText = distribution.copyText;
    shown.countsText = distribution.countsText;
    return shown;
}

}  // namespace vorlent::web
