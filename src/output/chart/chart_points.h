#pragma once
// The points of the scatter chart, converted from checked paired lines.

#include <string_view>
#include <vector>

#include "analysis/extended.h"
#include "analysis/pair_check.h"

namespace vorlent {

struct ChartPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// Extended to double, rounded to nearest. Throws OverflowError when the
// value rounds beyond the largest double (about 1.8e308).
//   0.1L -> 0.1    -1e300L -> -1e300    1e309L -> OverflowError
double NarrowToDouble(Extended value);

// One point per line of a check that passed: x text i, then y text i, through
// ParseNumber and NarrowToDouble, line by line. Every line is converted before
// anything is returned, so a caller that replaces its points only with the
// result keeps them unchanged when a line fails. The first failing text, in
// that order, raises its ConversionError or OverflowError.
//   {"120,34", "76,78"} -> {(120, 34), (76, 78)}
//   {"120,34", "5,", "76,78"} -> ConversionError naming ""
//   {"1,2", "1-2,5-"} -> ConversionError naming "1-2" (x text before y text)
std::vector<ChartPoint> ChartPoints(const PairCheck& check, std::string_view separator = ".");

}  // namespace vorlent
