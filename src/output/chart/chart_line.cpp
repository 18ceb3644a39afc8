#include "chart_line.h"

#include <cmath>
#include <vector>

#include "errors.h"
#include "number_text.h"
#include "parse_number.h"
#include "rounding.h"

namespace vorlent {

std::string LabelEquation(Extended slope, Extended intercept, std::string_view separator) {
    std::string text = "y = ";
    if (slope == 1)
        text += "x";
    else if (slope != 0)
        text += NumberText(slope, separator) + "x";
    const bool hasX = slope != 0;
    if (intercept > 0)
        text += hasX ? " + " + NumberText(intercept, separator) : NumberText(intercept, separator);
    else if (intercept < 0)
        text += hasX ? " - " + NumberText(ext::Abs(intercept), separator) : NumberText(intercept, separator);
    else if (!hasX)
        text += "0";
    return text;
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
        const Extended slope = RoundOneDecimalMore(line.fit->slope, factor);
        const Extended intercept = RoundOneDecimalMore(line.fit->intercept, factor);
        line.label = LabelEquation(slope, intercept, data.Separator()) + "　r ";
        line.label +=
            line.fit->correlation
                ? "= " + NumberText(RoundOneDecimalMore(*line.fit->correlation, factor), data.Separator())
                : "なし";
    } catch (const CommandError&) {
        line.fit.reset();
        line.label = "回帰直線なし（値が大きすぎます）";
    }
    return line;
}

}  // namespace vorlent
