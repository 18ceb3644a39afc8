/*
 * Fits the least-squares line to a chart's pairs and writes the label beside it. ComputeChartLine
 * parses the typed texts again instead of using the stored doubles, then fits, rounds each figure
 * and builds the label from LabelEquation and FixedDecimalsText. A CommandError on the way becomes
 * a label without a fit.
 */
#include "output/chart/chart_line.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "analysis/errors.h"
#include "analysis/parse_number.h"
#include "analysis/rounding.h"

namespace vorlent {

std::string FixedDecimalsText(Extended rounded, int decimals, std::string_view separator) {
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The value is a whole number of 10^-decimals, up to the binary error of
    // its rounding: the nearest such number gives the digits exactly.
    const std::int64_t units = ext::RoundHalfAwayToInt64(ext::Abs(rounded) * static_cast<Extended>(scale));
    // The sign comes from the value because units is built from its magnitude, and a zero units
    // drops it, so -0.0 reads "0.00".
    std::string text = units != 0 && rounded < 0 ? "-" : "";
    text += std::to_string(units / scale);
    if (decimals > 0) {
        const std::string fraction = std::to_string(units % scale);
        text += separator;
        // The remainder loses its leading zeros: 0.00001 at 6 decimals gives units 10, fraction
        // "10" and four zeros in front.
        text += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text;
}

std::string LabelEquation(Extended slope, Extended intercept, int decimals, std::string_view separator) {
    const auto text = [&](Extended v) { return FixedDecimalsText(v, decimals, separator); };
    std::string equation = "y = ";
    const bool hasX = slope != 0;
    if (hasX) equation += text(slope) + "x";
    // Beside an x term the intercept's sign becomes the operator, so its magnitude is written;
    // alone it keeps its own sign.
    if (intercept > 0)
        equation += hasX ? " + " + text(intercept) : text(intercept);
    else if (intercept < 0)
        equation += hasX ? " - " + text(ext::Abs(intercept)) : text(intercept);
    else if (!hasX)
        equation += text(0);
    return equation;
}

ChartLine ComputeChartLine(const ChartData& data) {
    ChartLine line;
    try {
        std::vector<Extended> x(data.Size()), y(data.Size());
        for (std::size_t i = 0; i < data.Size(); ++i) {
            x[i] = ParseNumber(data.XText(i), data.Separator());
            y[i] = ParseNumber(data.YText(i), data.Separator());
        }
        line.fit = FitLeastSquaresLine(x, y);
        if (!line.fit) {
            line.label = "回帰直線なし（x がすべて同じ値）";
            return line;
        }
        const std::int32_t factor = PrecisionFactor(data.PrecisionIndex());
        const int decimals = data.PrecisionIndex() + 1;
        const Extended slope = RoundOneDecimalMore(line.fit->slope, factor);
        const Extended intercept = RoundOneDecimalMore(line.fit->intercept, factor);
        line.label = LabelEquation(slope, intercept, decimals, data.Separator()) + "　r ";
        line.label += line.fit->correlation
                          ? "= " + FixedDecimalsText(RoundOneDecimalMore(*line.fit->correlation, factor),
                                                     decimals, data.Separator())
                          : "なし";
    } catch (const CommandError&) {
        // A throw after the fit was stored would otherwise leave a line beside a label that says
        // there is none.
        line.fit.reset();
        line.label = "回帰直線なし（値が大きすぎます）";
    }
    return line;
}

}  // namespace vorlent
