#include "pair_statistics.h"

#include <cmath>
#include <cstdint>

#include "column_figures.h"
#include "extended.h"
#include "number_text.h"
#include "parse_number.h"
#include "rounding.h"

namespace vorlent {
namespace {

const char* const kRule = "------------------------";

// A column's values and, once computed, its figures (rounded for showing).
struct Column {
    std::vector<long double> values;
    ColumnSum sum;
    ColumnFigures f;

    void Add(long double v) {
        values.push_back(v);
        sum.Add(v);
    }
};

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

long double CoVariation(std::span<const long double> x, long double xMean, std::span<const long double> y,
                        long double yMean) {
    long double coVariation = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const long double e = ext::Sub(y[i], yMean);
        const long double d = ext::Sub(x[i], xMean);
        coVariation = ext::Add(coVariation, ext::Mul(d, e));
    }
    return coVariation;
}

long double Correlation(long double coVariation, long double xVariation, long double yVariation) {
    return ext::Div(coVariation, ext::Sqrt(ext::Mul(xVariation, yVariation)));
}

long double Slope(long double coVariation, long double xVariation) {
    return ext::Div(coVariation, xVariation);
}

long double Intercept(long double slope, long double xMean, long double yMean) {
    return ext::Sub(yMean, ext::Mul(slope, xMean));
}

ColumnFigures FiguresOf(std::span<const long double> values) {
    ColumnSum sum;
    for (long double v : values) sum.Add(v);
    // The divisor changes neither the mean nor the variation, which are all the line needs.
    return ComputeColumnFigures(values, sum, Divisor::kPopulation);
}

}  // namespace

std::optional<LeastSquaresFit> FitLeastSquaresLine(std::span<const long double> x,
                                                   std::span<const long double> y) {
    if (x.empty() || x.size() != y.size()) return std::nullopt;
    const ColumnFigures xf = FiguresOf(x);
    const ColumnFigures yf = FiguresOf(y);
    if (xf.variation == 0) return std::nullopt;
    const long double coVariation = CoVariation(x, xf.mean, y, yf.mean);
    LeastSquaresFit fit;
    if (yf.variation != 0) fit.correlation = Correlation(coVariation, xf.variation, yf.variation);
    fit.slope = Slope(coVariation, xf.variation);
    fit.intercept = Intercept(fit.slope, xf.mean, yf.mean);
    return fit;
}

std::vector<std::string> ComputePairStatistics(const std::vector<std::string>& xTexts,
                                               const std::vector<std::string>& yTexts, int precisionIndex,
                                               std::string_view name1, std::string_view name2,
                                               std::string_view separator, Divisor divisor) {
    const std::size_t n = xTexts.size();
    const auto count = static_cast<long double>(n);
    Column x, y;
    x.values.reserve(n);
    y.values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        x.Add(ParseNumber(xTexts[i], separator));
        y.Add(ParseNumber(yTexts[i], separator));
    }

    // Each column's figures in the steps of the deviation command; a column
    // of equal values has that value as its mean exactly.
    x.f = ComputeColumnFigures(x.values, x.sum, divisor);
    y.f = ComputeColumnFigures(y.values, y.sum, divisor);

    long double coVariation = CoVariation(x.values, x.f.mean, y.values, y.f.mean);
    long double covariance = ext::Div(coVariation, count);
    long double correlation = Correlation(coVariation, x.f.variation, y.f.variation);
    long double slope = Slope(coVariation, x.f.variation);
    long double intercept = Intercept(slope, x.f.mean, y.f.mean);

    // Rounded in this order; the first figure that cannot be rounded ends the run.
    const std::int32_t f = PrecisionFactor(precisionIndex);
    for (long double* figure :
         {&x.f.total, &y.f.total, &x.f.mean, &y.f.mean, &x.f.variation, &y.f.variation, &x.f.variance,
          &y.f.variance, &x.f.standardDeviation, &y.f.standardDeviation, &coVariation, &covariance})
        *figure = RoundToFactor(*figure, f);
    for (long double* figure : {&correlation, &intercept, &slope}) *figure = RoundOneDecimalMore(*figure, f);

    std::vector<std::string> lines;
    lines.reserve(21);
    ColumnLines(lines, "x", name1.empty() ? std::string_view("データⅠ") : name1, x.f, divisor, separator);
    ColumnLines(lines, "y", name2.empty() ? std::string_view("データⅡ") : name2, y.f, divisor, separator);
    lines.push_back("　標本数：" + std::to_string(n));
    lines.push_back("　共変動：" + NumberText(coVariation, separator));
    lines.push_back("　共分散：" + NumberText(covariance, separator));
    lines.push_back("相関係数：" + NumberText(correlation, separator));
    lines.emplace_back();
    lines.emplace_back("　★最小二乗法★　");
    lines.push_back(FormatLineEquation(slope, intercept, separator));
    return lines;
}

std::string FormatLineEquation(long double slope, long double intercept, std::string_view separator) {
    if (slope == 0 && intercept == 0) return " y= 0";
    std::string line = " y= ";
    if (slope == 1)
        line += "x ";
    else if (slope != 0)
        line += NumberText(slope, separator) + "x ";
    if (intercept > 0)
        line += "+ " + NumberText(intercept, separator);
    else if (intercept < 0)
        line += "- " + NumberText(std::fabs(intercept), separator);
    return line;
}

}  // namespace vorlent
