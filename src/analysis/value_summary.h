#pragma once
// The summary command's lines: the count, the mean and the textbook's
// quartiles of one column of values, one figure a line.

#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/column_figures.h"
#include "analysis/value_counts.h"

namespace vorlent {

struct ValueSummaryLines {
    std::vector<std::string> lines;
    std::exception_ptr error;  // what ended the lines early; null when complete
};

// For the values `ascending` holds (AscendingValueCounts, at least one) with
// their figures (for the count and the mean), the lines
//   標本数, 平均, 最小値, 第1四分位数, 中央値, 第3四分位数, 最大値, 範囲,
//   四分位範囲, 四分位偏差, 最頻値
// each "label：figure", the labels padded in front with full-width spaces to
// one width. 最小値, 最大値 and 最頻値 are values as they were read (NumberText);
// the others are rounded half up at `factor`'s place, each from the exact
// figure: 範囲 = max − min, 四分位範囲 = Q3 − Q1, 四分位偏差 = (Q3 − Q1) / 2.
// Several 最頻値 are joined by "、"; when every value occurs once the line
// says 「なし（すべて1回）」. A figure that cannot be computed or rounded
// ends the lines there, with its CommandError.
ValueSummaryLines ComputeValueSummaryLines(const ColumnFigures& figures,
                                           std::span<const ValueCount> ascending, std::int32_t factor,
                                           std::string_view separator);

}  // namespace vorlent
