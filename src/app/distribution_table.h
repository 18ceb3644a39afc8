#pragma once
// The 度数分布 table of one subject as the distribution window shows and
// copies it.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/frequency_table.h"

namespace vorlent {

inline constexpr std::array<std::string_view, 6> kDistributionHeaders = {
    "階級", "階級値", "度数", "相対度数", "累積度数", "累積相対度数"};

struct DistributionTable {
    FrequencyTable figures;
    // One row per class, then 合計 (when there are classes): the cells under
    // kDistributionHeaders, shares with two decimals.
    std::vector<std::array<std::string, 6>> rows;
};

// ComputeFrequencyTable of the values with its texts; numbers written with
// `separator`. Throws what ComputeFrequencyTable throws.
//   {45, 55, 58}, {40, 10, 60} -> "40以上50未満", "45", "1", "0.33", "1", "0.33"; …; "合計", "", "3", "1.00",
//   "", ""
DistributionTable ComputeDistributionTable(std::span<const Extended> values, const FrequencyRange& range,
                                           std::string_view separator);

// `value` with two decimals, the nearer one and a tie away from zero:
// 0.125 -> "0.13", -1.005 -> "-1.00" (the double just below -1.005).
std::string TwoDecimalText(double value);

// The table as the window copies it: the headers, then every row, tab
// between the cells, LF after each row.
std::string DistributionTableText(const DistributionTable& table);

}  // namespace vorlent
