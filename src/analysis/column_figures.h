#pragma once
// The figures of one column of values, shared by the deviation command, the
// two-variable command and the class sheet, so that each computes them in the
// same Extended steps.

#include <cstddef>
#include <span>

#include "analysis/extended.h"

namespace vorlent {

// What the variance and the standard deviation divide the variation by.
enum class Divisor {
    kSampleMinusOne,  // n - 1, the default
    kPopulation,      // n
};

// The running total of a column, added in input order as the values arrive,
// so that an overflow of the total is found at the value that causes it.
struct ColumnSum {
    Extended total = 0;
    Extended first = 0;
    std::size_t count = 0;
    bool allEqual = true;

    // Throws OverflowError when the total overflows.
    void Add(Extended x) {
        if (count == 0)
            first = x;
        else if (x != first)
            allEqual = false;
        total = ext::Add(total, x);
        ++count;
    }
};

struct ColumnFigures {
    std::size_t count = 0;
    Extended total = 0;
    Extended mean = 0;
    Extended variation = 0;
    Extended variance = 0;
    Extended standardDeviation = 0;
};

// From the values in input order and their sum, in these steps:
//   mean = total / n, or exactly the first value when every value equals it
//          (so equal values give variation 0, not the square of a remainder);
//   variation = sum over the values, in order, of (x - mean)^2;
//   variance = variation / (n - 1) or variation / n; sd = sqrt(variance).
//   {45, 60, 72, 38, 85}, n - 1 -> mean 60, variation 1478, variance 369.5
// Throws InvalidOperationError for no values (0 / 0) and, with n - 1, for one
// value; OverflowError when the variation overflows.
ColumnFigures ComputeColumnFigures(std::span<const Extended> values, const ColumnSum& sum, Divisor divisor);

// The count, total and mean of ComputeColumnFigures, before the variation.
inline ColumnFigures StartColumnFigures(std::size_t count, const ColumnSum& sum) {
    ColumnFigures f;
    f.count = count;
    f.total = sum.total;
    f.mean = f.count > 0 && sum.allEqual ? sum.first : ext::Div(sum.total, static_cast<Extended>(f.count));
    return f;
}

// The variation's term of one value, added to f.variation.
inline void AddToVariation(ColumnFigures& f, Extended x) {
    const Extended t = ext::Sub(x, f.mean);
    f.variation = ext::Add(ext::Mul(t, t), f.variation);
}

// The variance and the standard deviation from the variation.
inline void FinishColumnFigures(ColumnFigures& f, Divisor divisor) {
    const auto n = static_cast<Extended>(f.count);
    f.variance = ext::Div(f.variation, divisor == Divisor::kPopulation ? n : n - 1);
    f.standardDeviation = ext::Sqrt(f.variance);
}

// The same from values given one by one: forEach(f) calls f(x) for each of
// the `count` values, in input order.
template <class ForEach>
ColumnFigures ComputeColumnFiguresOf(std::size_t count, const ColumnSum& sum, Divisor divisor,
                                     ForEach&& forEach) {
    ColumnFigures f = StartColumnFigures(count, sum);
    forEach([&f](Extended x) { AddToVariation(f, x); });
    FinishColumnFigures(f, divisor);
    return f;
}

// ((x - mean) * 10) / sd + 50 from the unrounded figures, or exactly 50 when
// sd is 0. Throws OverflowError for extreme values.
Extended DeviationValue(Extended x, const ColumnFigures& figures);

}  // namespace vorlent
