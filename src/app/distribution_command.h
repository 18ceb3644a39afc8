#pragma once
// The 度数分布 command: the subjects a computed class sheet offers, a
// subject's default classes, and its table over the classes the user sets,
// with the text the table's copy gives.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/class_sheet.h"
#include "analysis/frequency_table.h"
#include "app/distribution_table.h"

namespace vorlent {

// One subject offered: a score column, or the totals.
struct DistributionSubject {
    std::string name;
    std::size_t scoreColumn = 0;  // its place in sheet.scoreColumns; scoreColumns.size() for the totals
};

// Every score column with more than one number, in order, then the totals.
// A column with a single number has no distribution to speak of (and a
// table of one long line has millions of them).
std::vector<DistributionSubject> DistributionSubjects(const ClassSheet& sheet);

// The subject's scores in row order.
std::vector<Extended> DistributionValues(const ClassSheet& sheet, const DistributionSubject& subject);

// The classes as the window's three boxes hold them: the first class's
// lower bound, the width and the upper bound.
struct DistributionRange {
    double start = 0;
    double width = 10;
    double end = 100;

    friend bool operator==(const DistributionRange&, const DistributionRange&) = default;
};

// What the boxes hold once given `typed`: each value with two decimals (as
// TwoDecimalText writes it), then kept within its box's bounds, the start
// and the end -1e9 to 1e9, the width 0.01 to 1e9; a value that is not a
// number takes the box's lowest.
//   {12.346, 0.001, 2e9} -> {12.35, 0.01, 1e9}    {0.125, -1, -1.005} -> {0.13, 0.01, -1}
DistributionRange RangeAsBoxesHoldIt(const DistributionRange& typed);

// DefaultFrequencyRange of the values as the boxes hold it.
//   {278, 324, 434} -> {260, 20, 440}    {} -> {0, 10, 100}
DistributionRange DefaultDistributionRange(std::span<const Extended> values);

struct DistributionResult {
    DistributionRange range;  // the classes used, as the boxes hold them
    bool rangeRefused =
        false;  // no classes: the width not positive, the end not above the start, or more than 10000
    DistributionTable table;  // empty when the range was refused
    std::string copyText;     // DistributionTableText(table)
    // Under the table: "全体：40人　下限未満：2人　上限超：1人" (the last two
    // when there are any), or why the range was refused.
    std::string countsText;
};

// The table of `values` over `range` as the boxes hold it, taken as it is;
// numbers written with `separator`.
DistributionResult ComputeDistribution(std::span<const Extended> values, const DistributionRange& range,
                                       std::string_view separator);

struct DistributionRequest {
    std::size_t subject = 0;                 // its place in DistributionSubjects; the first when out of range
    std::optional<DistributionRange> range;  // as typed (see RangeAsBoxesHoldIt); none: the subject's default
};

struct DistributionCommandResult {
    std::vector<DistributionSubject> subjects;  // empty when no subject has more than one score
    std::size_t subject = 0;                    // the one shown
    DistributionResult distribution;            // of no values when there is no subject
};

// The command on a computed sheet, numbers written with the sheet's separator.
DistributionCommandResult RunDistributionCommand(const ClassSheet& sheet, const DistributionRequest& request);

}  // namespace vorlent
