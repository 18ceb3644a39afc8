#pragma once
// The least-squares line of a chart's pairs and the label written beside it.

#include <optional>
#include <string>

#include "chart_data.h"
#include "pair_statistics.h"

namespace vorlent {

struct ChartLine {
    std::optional<LeastSquaresFit> fit;  // unrounded; none when no line can be drawn
    std::string label;
};

// The line from the pairs' texts in the two-variable command's Extended
// steps, and its label in that command's figures (slope, intercept and r
// rounded one decimal more than the chosen precision, the same number texts):
//   x 2,4,6,8,10 / y 3,5,4,9,8, index 2 -> "y = 0.7x + 1.6　r = 0.855"
//   every x equal -> no fit, "回帰直線なし（x がすべて同じ値）"
//   every y equal -> a level line, "y = 4　r なし"
ChartLine ComputeChartLine(const ChartData& data);

// The label's equation from the rounded slope and intercept:
//   (0.7, 1.6) -> "y = 0.7x + 1.6"   (1, -2) -> "y = x - 2"   (0, 4) -> "y = 4"   (2, 0) -> "y = 2x"
std::string LabelEquation(Extended slope, Extended intercept, std::string_view separator = ".");

}  // namespace vorlent
