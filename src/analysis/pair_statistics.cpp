#include "pair_statistics.h"

#include <cmath>
#include <cstdint>

#include "extended.h"
#include "number_text.h"
#include "parse_number.h"
#include "rounding.h"

namespace vorlent {
namespace {

const char* const kRule = "------------------------";

struct Column {
    std::vector<long double> values;
    long double sum = 0;
    long double mean = 0;
    long double variation = 0;
    long double variance = 0;
    long double sd = 0;
    bool allEqual = true;

    void Add(long double v) {
        if (!values.empty() && v != values.front()) allEqual = false;
        values.push_back(v);
        sum = ext::Add(sum, v);
    }
};

void ColumnLines(std::vector<std::string>& lines, std::string_view axis, std::string_view name,
                 const Column& rounded, std::string_view separator) {
    lines.push_back(std::string(axis) + "：" + std::string(name));
    lines.push_back("　総計値：" + NumberText(rounded.sum, separator));
    lines.push_back("　平均値：" + NumberText(rounded.mean, separator));
    lines.push_back("　　変動：" + NumberText(rounded.variation, separator));
    lines.push_back("　　分散：" + NumberText(rounded.variance, separator));
    lines.push_back("標準偏差：" + NumberText(rounded.sd, separator));
    lines.emplace_back(kRule);
}

}  // namespace

std::vector<std::string> ComputePairStatistics(const std::vector<std::string>& xTexts,
                                               const std::vector<std::string>& yTexts, int precisionIndex,
                                               std::string_view name1, std::string_view name2,
                                               std::string_view separator) {
    const std::size_t n = xTexts.size();
    const auto count = static_cast<long double>(n);
    Column x, y;
    x.values.reserve(n);
    y.values.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        x.Add(ParseNumber(xTexts[i], separator));
        y.Add(ParseNumber(yTexts[i], separator));
    }

    // A column of equal values has that value as its mean exactly, so its
    // variation is 0 rather than the square of a last-bit remainder.
    x.mean = n > 0 && x.allEqual ? x.values.front() : ext::Div(x.sum, count);
    y.mean = n > 0 && y.allEqual ? y.values.front() : ext::Div(y.sum, count);

    for (std::size_t i = 0; i < n; ++i) {
        const long double d = ext::Sub(x.values[i], x.mean);
        x.variation = ext::Add(x.variation, ext::Mul(d, d));
        const long double e = ext::Sub(y.values[i], y.mean);
        y.variation = ext::Add(y.variation, ext::Mul(e, e));
    }
    x.variance = ext::Div(x.variation, count - 1);
    y.variance = ext::Div(y.variation, count - 1);
    x.sd = ext::Sqrt(x.variance);
    y.sd = ext::Sqrt(y.variance);

    long double coVariation = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const long double e = ext::Sub(y.values[i], y.mean);
        const long double d = ext::Sub(x.values[i], x.mean);
        coVariation = ext::Add(coVariation, ext::Mul(d, e));
    }
    long double covariance = ext::Div(coVariation, count);
    const long double q = ext::Sqrt(ext::Mul(x.variation, y.variation));
    long double correlation = ext::Div(coVariation, q);
    long double slope = ext::Div(coVariation, x.variation);
    long double intercept = ext::Sub(y.mean, ext::Mul(slope, x.mean));

    // Rounded in this order; the first figure that cannot be rounded ends the run.
    const std::int32_t f = PrecisionFactor(precisionIndex);
    for (long double* figure : {&x.sum, &y.sum, &x.mean, &y.mean, &x.variation, &y.variation, &x.variance,
                                &y.variance, &x.sd, &y.sd, &coVariation, &covariance})
        *figure = RoundToFactor(*figure, f);
    for (long double* figure : {&correlation, &intercept, &slope}) *figure = RoundOneDecimalMore(*figure, f);

    std::vector<std::string> lines;
    lines.reserve(21);
    ColumnLines(lines, "x", name1.empty() ? std::string_view("データⅠ") : name1, x, separator);
    ColumnLines(lines, "y", name2.empty() ? std::string_view("データⅡ") : name2, y, separator);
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
