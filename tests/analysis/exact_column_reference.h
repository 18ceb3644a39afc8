#pragma once
// A plain reference for the figures of a column of decimal scores, computed
// from the texts as exact fractions (scaled integers) up to the one square
// root, with no Extended step in between: what the program's arithmetic is
// held to in the property tests and in the differential test.
//
// Texts: an optional "-", ASCII digits, an optional full stop and at most
// six decimals, below 10^11; a column of at most a few hundred of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace vorlent::exact {

// A decimal text times 10^6, exactly: "-12.5" -> -12500000.
using Scaled = __int128;
constexpr int kDecimals = 6;

inline Scaled ScaledDecimal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    Scaled whole = 0;
    int decimals = -1;
    for (const char c : text) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        EXPECT_TRUE(c >= '0' && c <= '9') << text;
        whole = whole * 10 + (c - '0');
        if (decimals >= 0) ++decimals;
    }
    EXPECT_LE(decimals, kDecimals) << text;
    for (int d = decimals < 0 ? 0 : decimals; d < kDecimals; ++d) whole *= 10;
    return negative ? -whole : whole;
}

inline long double Unscaled(Scaled value) {
    return static_cast<long double>(value) / static_cast<long double>(1000000);
}

// The figures of the values: the mean and the variation as exact fractions,
// the standard deviation as the root of the exact variance (divided by n or
// by n - 1), each deviation value from those.
class ColumnReference {
public:
    ColumnReference(std::vector<Scaled> values, bool population) : values_(std::move(values)) {
        n_ = static_cast<Scaled>(values_.size());
        for (const Scaled v : values_) {
            sum_ += v;
            squares_ += v * v;
        }
        // variation * n * 10^12 = n * sum(v^2) - (sum v)^2, an integer.
        nVariation_ = n_ * squares_ - sum_ * sum_;
        divisor_ = population ? n_ : n_ - 1;
    }

    long double Mean() const { return Unscaled(sum_) / static_cast<long double>(n_); }
    long double StandardDeviation() const {
        return std::sqrt(static_cast<long double>(nVariation_) /
                         (static_cast<long double>(n_) * static_cast<long double>(divisor_))) /
               1000000.0L;
    }
    // 50 + 10 (v - mean) / sd, with (v - mean) * n * 10^6 exact; 50 for
    // every value when all are equal.
    long double DeviationValue(Scaled value) const {
        if (nVariation_ == 0) return 50;
        const long double offset = static_cast<long double>(n_ * value - sum_);
        return 50 + 10 * offset / (static_cast<long double>(n_) * StandardDeviation() * 1000000.0L);
    }
    // 1 + the number of values greater; equal values share the best rank.
    int Rank(Scaled value) const {
        int rank = 1;
        for (const Scaled v : values_) rank += v > value;
        return rank;
    }

    // The textbook's quartiles (which: 1, 2 the median, 3): the median of
    // the sorted values, and the medians of the values before and after the
    // median's place.
    long double Quartile(int which) const { return Unscaled(TwiceQuartile(which)) / 2; }
    long double InterquartileRange() const { return Unscaled(TwiceQuartile(3) - TwiceQuartile(1)) / 2; }

private:
    Scaled TwiceQuartile(int which) const {
        std::vector<Scaled> sorted = values_;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        std::size_t first = 0, count = n;
        if (which != 2 && n > 1) {
            count = n / 2;
            if (which == 3) first = (n + 1) / 2;
        }
        const std::size_t middle = first + count / 2;
        return count % 2 == 1 ? 2 * sorted[middle] : sorted[middle - 1] + sorted[middle];
    }

    std::vector<Scaled> values_;
    Scaled n_ = 0, sum_ = 0, squares_ = 0, nVariation_ = 0, divisor_ = 0;
};

// Whether `shown`, a figure rounded to `decimals` places, is `exact` so
// rounded: within half a unit of its last place (either side of a tie, which
// the program's own arithmetic may reach from either side), and a hair more
// for the long double steps of the reference.
inline ::testing::AssertionResult ShowsRounded(const std::string& shown, long double exact, int decimals) {
    const long double value = std::strtold(shown.c_str(), nullptr);
    const long double half = 0.5L * std::pow(10.0L, -decimals);
    const long double slack = 1e-12L * (1 + std::fabs(exact));
    if (std::fabs(value - exact) <= half + slack) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << shown << " is not " << std::to_string(static_cast<double>(exact))
                                         << " rounded to " << decimals << " decimals";
}

}  // namespace vorlent::exact
