#pragma once
// The deviation command's computation: every value's deviation value and the
// basic statistics of the values.

#include <string>
#include <string_view>
#include <vector>

#include "column_figures.h"
#include "data_lines.h"

namespace vorlent {

using ResultList = std::vector<std::string>;

// Appends to `result`, for lines that passed CheckSingleValueLines:
//  - one line per value, "<value text right-aligned>（<deviation value>）",
//    in descending byte order of the lines (blank < "-" < "." < digits < "E");
//  - then "------------------", "　　総計：" total (not rounded), "　標本数：" n,
//    "　　平均：" mean, "　　変動：" variation, "　　分散：" variance and
//    "標準偏差：" standard deviation, each rounded with RoundToFactor.
// The deviation value is ((x - mean) * 10) / sd + 50, from the unrounded mean
// and sd, or exactly 50 when sd is 0. When every value equals the first, the
// mean is that value exactly.
//   {"45","60","72","38","85"}, index 2 -> "85（63.01）" ... "標準偏差：19.22"
// Throws ConversionError before appending anything; OverflowError while
// computing; InvalidOperationError when a summary figure cannot be rounded,
// after the per-value lines and the first three summary lines were appended,
// and, before appending anything, for fewer than two lines (0 / 0).
// With Divisor::kPopulation the variance and standard deviation divide by n,
// the deviation values use that standard deviation, and the last two labels
// read "　母分散：" and "母標準偏差：".
void ComputeDeviationResult(const DataLines& lines, int precisionIndex, ResultList& result,
                            std::string_view separator = ".", Divisor divisor = Divisor::kSampleMinusOne);

}  // namespace vorlent
