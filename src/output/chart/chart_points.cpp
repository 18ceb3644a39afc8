#include "chart_points.h"

#include <algorithm>
#include <cmath>

#include "errors.h"
#include "parse_number.h"

namespace vorlent {

double NarrowToDouble(long double value) {
    const double narrowed = static_cast<double>(value);
    if (std::isinf(narrowed)) throw OverflowError();
    return narrowed;
}

std::vector<ChartPoint> ChartPoints(const TPairCheck& check, std::string_view separator) {
    const std::size_t n = std::min(check.XTexts.size(), check.YTexts.size());
    std::vector<ChartPoint> points;
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        ChartPoint p;
        p.x = NarrowToDouble(ParseNumber(check.XTexts[i], separator));
        p.y = NarrowToDouble(ParseNumber(check.YTexts[i], separator));
        points.push_back(p);
    }
    return points;
}

}  // namespace vorlent
