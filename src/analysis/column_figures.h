#pragma once
// The figures of one column of values, shared by the deviation command, the
// two-variable command and the class sheet, so that each computes them in the
// same Extended steps.

#include <cstddef>
#include <span>

namespace vorlent {

// What the variance and the standard deviation divide the variation by.
enum class Divisor {
    kSampleMinusOne,  // n - 1, the default
    kPopulation,      // n
};

// The running total of a column, added in input order as the values arrive,
// so that an overflow of the total is found at the value that causes it.
struct ColumnSum {
    long double total = 0;
    long double first = 0;
    std::size_t count = 0;
    bool allEqual = true;

    // Throws OverflowError when the total overflows.
    void Add(long double x);
};

struct ColumnFigures {
    std::size_t count = 0;
    long double total = 0;
    long double mean = 0;
    long double variation = 0;
    long double variance = 0;
    long double standardDeviation = 0;
};

// From the values in input order and their sum, in these steps:
//   mean = total / n, or exactly the first value when every value equals it
//          (so equal values give variation 0, not the square of a remainder);
//   variation = sum over the values, in order, of (x - mean)^2;
//   variance = variation / (n - 1) or variation / n; sd = sqrt(variance).
//   {45, 60, 72, 38, 85}, n - 1 -> mean 60, variation 1478, variance 369.5
// Throws InvalidOperationError for no values (0 / 0) and, with n - 1, for one
// value; OverflowError when the variation overflows.
ColumnFigures ComputeColumnFigures(std::span<const long double> values, const ColumnSum& sum,
                                   Divisor divisor);

// ((x - mean) * 10) / sd + 50 from the unrounded figures, or exactly 50 when
// sd is 0. Throws OverflowError for extreme values.
long double DeviationValue(long double x, const ColumnFigures& figures);

}  // namespace vorlent
