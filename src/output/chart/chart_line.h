#pragma once
// The least-squares line of a chart's pairs and the label written beside it.

#include <optional>
#include <string>

#include "analysis/pair_statistics.h"
#include "output/chart/chart_data.h"

namespace vorlent {

struct ChartLine {
    std::optional<LeastSquaresFit> fit;  // unrounded; none when no line can be drawn
    std::string label;
};

// The line from the pairs' texts in the two-variable command's Extended
// steps, and its label in that command's figures: slope, intercept and r
// rounded one decimal more than the chosen precision, as the result list
// rounds them, but written with that many decimals, trailing zeros kept, so
// that a report shows r = 0.800 rather than 0.8:
//   x 2,4,6,8,10 / y 3,5,4,9,8, index 2 -> "y = 0.700x + 1.600　r = 0.855"
//   every x equal -> no fit, "回帰直線なし（x がすべて同じ値）"
//   every y equal -> a level line, "y = 4.000　r なし"
ChartLine ComputeChartLine(const ChartData& data);

// A value already rounded to `decimals` places (RoundToFactor,
// RoundOneDecimalMore), written with exactly that many decimals:
//   (0.8, 3) -> "0.800"   (-2, 1) -> "-2.0"   (0.00001, 6) -> "0.000010"   (-0.0, 2) -> "0.00"
//   (7, 0) -> "7"    (0.8, 3, ",") -> "0,800"
std::string FixedDecimalsText(Extended rounded, int decimals, std::string_view separator = ".");

// The label's equation from the rounded slope and intercept, each written
// with `decimals` places; a term that is exactly zero is left out:
//   (0.7, 1.6, 3) -> "y = 0.700x + 1.600"   (1, -2, 1) -> "y = 1.0x - 2.0"   (0, 4, 1) -> "y = 4.0"
//   (2, 0, 1) -> "y = 2.0x"
std::string LabelEquation(Extended slope, Extended intercept, int decimals, std::string_view separator = ".");

}  // namespace vorlent
