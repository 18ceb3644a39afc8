/*
 * Feeds a span of values through the header's shared steps, and rescales one value by the finished
 * figures.
 */
#include "analysis/column_figures.h"

#include "analysis/extended.h"

namespace vorlent {

ColumnFigures ComputeColumnFigures(std::span<const Extended> values, const ColumnSum& sum, Divisor divisor) {
    return ComputeColumnFiguresOf(values.size(), sum, divisor, [values](auto&& f) {
        for (const Extended& x : values) f(x);
    });
}

Extended DeviationValue(Extended x, const ColumnFigures& figures) {
    if (figures.standardDeviation == 0) return 50;
    // Mean 60, sd about 19.22: 85 gives 250 / 19.22 + 50, about 63.
    return ext::Add(ext::Div(ext::Mul(ext::Sub(x, figures.mean), 10), figures.standardDeviation), 50);
}

}  // namespace vorlent
