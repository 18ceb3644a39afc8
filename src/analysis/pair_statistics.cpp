/*
 * Turns two columns of number texts into summary figures and a least-squares line, either as
 * finished text lines or as unrounded values. The sums come first, since the pass over the pairs
 * measures each value's distance from the means taken from them. Correlation, slope and intercept
 * are then derived from the variations and the co-variation. Both routes use the same three
 * helpers for this, so a change to one helper reaches the printed lines and the fit alike.
 */
#include "analysis/pair_statistics.h"

#include <cmath>
#include <cstdint>

#include "analysis/column_figures.h"
#include "analysis/extended.h"
#include "analysis/number_text.h"
#include "analysis/parse_number.h"
#include "analysis/rounding.h"

namespace vorlent {
namespace {

const char* const kRule = "------------------------";

// Appends seven lines, so the two calls make up 14 of the 21 reserved. The divisor only picks
// labels of matching width here; the variance was already divided by it.
void ColumnLines(std::vector<std::string>& lines, std::string_view axis, std::string_view name,
                 const ColumnFigures& rounded, Divisor divisor, std::string_view separator) {
    const bool population = divisor == Divisor::kPopulation;
    lines.push_back(std::string(axis) + "：" + std::string(name));
    lines.push_back("　総計値：" + NumberText(rounded.total, separator));
    lines.push_back("　平均値：" + NumberText(rounded.mean, separator));
    lines.push_back("　　変動：" + NumberText(rounded.variation, separator));
    lines.push_back((population ? "　母分散：" : "　　分散：") + NumberText(rounded.variance, separator));
    lines.push_back((population ? "母標準偏差：" : "標準偏差：") +
                    NumberText(rounded.standardDeviation, separator));
    lines.emplace_back(kRule);
}

// Takes one root of the product; two separate roots would round differently and could change a
// printed digit. With variations 40 and 26.8 and co-variation 28 it gives 28 / sqrt(1072), about
// 0.855.
Extended Correlation(Extended coVariation, Extended xVariation, Extended yVariation) {
    return ext::Div(coVariation, ext::Sqrt(ext::Mul(xVariation, yVariation)));
}

Extended Slope(Extended coVariation, Extended xVariation) { return ext::Div(coVariation, xVariation); }

// Puts the line through the point of both means: slope 0.7 with means 6 and 5.8 gives 5.8 - 4.2 =
// 1.6. The slope must still be unrounded.
Extended Intercept(Extended slope, Extended xMean, Extended yMean) {
    return ext::Sub(yMean, ext::Mul(slope, xMean));
}

}  // namespace

std::vector<std::string> ComputePairStatistics(const std::vector<std::string>& xTexts,
                                               const std::vector<std::string>& yTexts, int precisionIndex,
                                               std::string_view name1, std::string_view name2,
                                               std::string_view separator, Divisor divisor) {
    // The count comes from xTexts alone, so yTexts must hold at least as many entries.
    const std::size_t n = xTexts.size();
    std::vector<Extended> x, y;
    ColumnSum xSum, ySum;
    x.reserve(n);
    y.reserve(n);
    // Parsing and adding alternate, so an overflowing sum ends the run before a later bad text is
    // looked at. Parsing both columns first would change which error is reported.
    for (std::size_t i = 0; i < n; ++i) {
        x.push_back(ParseNumber(xTexts[i], separator));
        xSum.Add(x.back());
        y.push_back(ParseNumber(yTexts[i], separator));
        ySum.Add(y.back());
    }
    const PairFigures figures = ComputePairFiguresOf(n, xSum, ySum, divisor, [&](auto&& f) {
        for (std::size_t i = 0; i < n; ++i) f(x[i], y[i]);
    });
    return PairStatisticsLines(figures, precisionIndex, name1, name2, separator, divisor);
}

std::vector<std::string> PairStatisticsLines(PairFigures figures, int precisionIndex, std::string_view name1,
                                             std::string_view name2, std::string_view separator,
                                             Divisor divisor) {
    const std::size_t n = figures.x.count;
    const auto count = static_cast<Extended>(n);
    ColumnFigures& x = figures.x;
    ColumnFigures& y = figures.y;
    Extended& coVariation = figures.coVariation;
    // These four are derived before the rounding below, which overwrites the variations, means and
    // co-variation through the references into figures.
    Extended covariance = ext::Div(coVariation, count);
    Extended correlation = Correlation(coVariation, x.variation, y.variation);
    Extended slope = Slope(coVariation, x.variation);
    Extended intercept = Intercept(slope, x.mean, y.mean);

    // Rounded in this order; the first figure that cannot be rounded ends the run.
    const std::int32_t f = PrecisionFactor(precisionIndex);
    for (Extended* figure :
         {&x.total, &y.total, &x.mean, &y.mean, &x.variation, &y.variation, &x.variance, &y.variance,
          &x.standardDeviation, &y.standardDeviation, &coVariation, &covariance})
        *figure = RoundToFactor(*figure, f);
    for (Extended* figure : {&correlation, &intercept, &slope}) *figure = RoundOneDecimalMore(*figure, f);

    std::vector<std::string> lines;
    lines.reserve(21);
    ColumnLines(lines, "x", name1.empty() ? std::string_view("データⅠ") : name1, x, divisor, separator);
    ColumnLines(lines, "y", name2.empty() ? std::string_view("データⅡ") : name2, y, divisor, separator);
    lines.push_back("　標本数：" + std::to_string(n));
    lines.push_back("　共変動：" + NumberText(coVariation, separator));
    lines.push_back("　共分散：" + NumberText(covariance, separator));
    lines.push_back("相関係数：" + NumberText(correlation, separator));
    lines.emplace_back();
    lines.emplace_back("　★最小二乗法★　");
    // Receives the rounded values, so a slope that rounds to 1 is written as a bare x.
    lines.push_back(FormatLineEquation(slope, intercept, separator));
    return lines;
}

std::optional<LeastSquaresFit> FitLeastSquaresLine(std::span<const Extended> x, std::span<const Extended> y) {
    if (x.empty() || x.size() != y.size()) return std::nullopt;
    ColumnSum xSum, ySum;
    for (std::size_t i = 0; i < x.size(); ++i) {
        xSum.Add(x[i]);
        ySum.Add(y[i]);
    }
    // The divisor changes neither the means nor the variations, which are all
    // the line needs; n keeps a single pair from dividing by zero.
    const PairFigures p = ComputePairFiguresOf(x.size(), xSum, ySum, Divisor::kPopulation, [&](auto&& f) {
        for (std::size_t i = 0; i < x.size(); ++i) f(x[i], y[i]);
    });
    // An exact comparison is enough: equal x values have that value as their mean, so each squared
    // distance is 0. Returning here also keeps Slope from dividing by zero.
    if (p.x.variation == 0) return std::nullopt;
    LeastSquaresFit fit;
    // A flat y column still has a line: y values 5, 5, 5 give slope 0 and intercept 5, but the
    // correlation would be 0 / 0 and stays empty.
    if (p.y.variation != 0) fit.correlation = Correlation(p.coVariation, p.x.variation, p.y.variation);
    fit.slope = Slope(p.coVariation, p.x.variation);
    fit.intercept = Intercept(fit.slope, p.x.mean, p.y.mean);
    return fit;
}

std::string FormatLineEquation(Extended slope, Extended intercept, std::string_view separator) {
    // Without this case both terms would be skipped and nothing would follow the equals sign.
    if (slope == 0 && intercept == 0) return " y= 0";
    std::string line = " y= ";
    if (slope == 1)
        line += "x ";
    else if (slope != 0)
        line += NumberText(slope, separator) + "x ";
    // The sign is written as an operator with blanks around it, hence the absolute value for
    // negatives: -2 becomes "- 2". A zero intercept adds nothing, which leaves the blank after x
    // at the end.
    if (intercept > 0)
        line += "+ " + NumberText(intercept, separator);
    else if (intercept < 0)
        line += "- " + NumberText(ext::Abs(intercept), separator);
    return line;
}

}  // namespace vorlent
