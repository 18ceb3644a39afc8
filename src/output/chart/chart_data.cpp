/*
 * Packs a chart's points and the texts of their values into flat arrays. Both factories reserve
 * room and then call Add once per point, which appends x before y; Text relies on that order to
 * cut a single text back out.
 */
#include "output/chart/chart_data.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "analysis/parse_number.h"

namespace vorlent {
namespace {

std::string ShortestText(double v) {
    char buffer[32];
#if defined(__EMSCRIPTEN__)
    // Emscripten's libc++ has no std::to_chars for double.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
        // 0.1 stops at one digit. Seventeen digits identify every finite double, and the limit
        // also ends the loop for NaN, which equals nothing.
        if (digits == 17 || std::strtod(buffer, nullptr) == v) return buffer;
    }
#else
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating null, so the length must come from result.ptr.
    return std::string(buffer, result.ptr);
#endif
}

}  // namespace

ChartData ChartData::FromCheck(const PairCheck& check, std::string_view separator, int precisionIndex) {
    // Values without a partner at the end of the longer list are left out.
    const std::size_t n = std::min(check.xTexts.size(), check.yTexts.size());
    ChartData data;
    data.separator_ = separator;
    data.precisionIndex_ = precisionIndex;
    data.coordinates_.reserve(2 * n);
    data.textEnds_.reserve(2 * n);
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < n; ++i) textBytes += check.xTexts[i].size() + check.yTexts[i].size();
    data.texts_.reserve(textBytes);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = NarrowToDouble(ParseNumber(check.xTexts[i], separator));
        const double y = NarrowToDouble(ParseNumber(check.yTexts[i], separator));
        data.Add(check.xTexts[i], check.yTexts[i], x, y);
    }
    return data;
}

ChartData ChartData::FromPoints(const std::vector<ChartPoint>& points, int precisionIndex) {
    ChartData data;
    data.precisionIndex_ = precisionIndex;
    data.coordinates_.reserve(2 * points.size());
    data.textEnds_.reserve(2 * points.size());
    for (const ChartPoint& p : points) data.Add(ShortestText(p.x), ShortestText(p.y), p.x, p.y);
    return data;
}

void ChartData::Add(std::string_view xText, std::string_view yText, double x, double y) {
    coordinates_.push_back(x);
    coordinates_.push_back(y);
    texts_ += xText;
    textEnds_.push_back(texts_.size());
    texts_ += yText;
    textEnds_.push_back(texts_.size());
}

// Text 2i is the x of point i and 2i + 1 its y. After "1.5" and "20", textEnds_ holds 3 and 5, so
// Text(1) takes 2 bytes from offset 3.
std::string_view ChartData::Text(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : textEnds_[k - 1];
    return std::string_view(texts_).substr(begin, textEnds_[k] - begin);
}

}  // namespace vorlent
