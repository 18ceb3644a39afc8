#include "column_figures.h"

#include "extended.h"

namespace vorlent {

void ColumnSum::Add(long double x) {
    if (count == 0)
        first = x;
    else if (x != first)
        allEqual = false;
    total = ext::Add(total, x);
    ++count;
}

ColumnFigures ComputeColumnFigures(std::span<const long double> values, const ColumnSum& sum,
                                   Divisor divisor) {
    ColumnFigures f;
    f.count = values.size();
    f.total = sum.total;
    const auto n = static_cast<long double>(f.count);
    f.mean = f.count > 0 && sum.allEqual ? sum.first : ext::Div(sum.total, n);
    for (const long double x : values) {
        const long double t = ext::Sub(x, f.mean);
        f.variation = ext::Add(ext::Mul(t, t), f.variation);
    }
    f.variance = ext::Div(f.variation, divisor == Divisor::kPopulation ? n : n - 1);
    f.standardDeviation = ext::Sqrt(f.variance);
    return f;
}

long double DeviationValue(long double x, const ColumnFigures& figures) {
    if (figures.standardDeviation == 0) return 50;
    return ext::Add(ext::Div(ext::Mul(ext::Sub(x, figures.mean), 10), figures.standardDeviation), 50);
}

}  // namespace vorlent
