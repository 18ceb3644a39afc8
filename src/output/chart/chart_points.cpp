#include "output/chart/chart_points.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "analysis/errors.h"
#include "analysis/parse_number.h"

namespace vorlent {

double NarrowToDouble(Extended value) {
    // Half a unit in the last place above DBL_MAX: from there on (ties go to
    // even, and DBL_MAX is odd) the nearest double is infinity. Converting
    // such a value is undefined, so it is caught before the conversion.
    const Extended roundsToInfinity =
        static_cast<Extended>(DBL_MAX) + ext::TimesPowerOfTwo(1, DBL_MAX_EXP - DBL_MANT_DIG - 1);
    const Extended magnitude = ext::Abs(value);
    if (magnitude >= roundsToInfinity) throw OverflowError();
    if (magnitude > DBL_MAX) return ext::SignBit(value) ? -DBL_MAX : DBL_MAX;
    return static_cast<double>(value);
}

std::vector<ChartPoint> ChartPoints(const PairCheck& check, std::string_view separator) {
    const std::size_t n = std::min(check.xTexts.size(), check.yTexts.size());
    std::vector<ChartPoint> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        ChartPoint p;
        p.x = NarrowToDouble(ParseNumber(check.xTexts[i], separator));
        p.y = NarrowToDouble(ParseNumber(check.yTexts[i], separator));
        points.push_back(p);
    }
    return points;
}

}  // namespace vorlent
