#pragma once
// The two-variable command's computation: the figures of both columns, their
// co-variation, covariance and correlation, and the least-squares line.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/column_figures.h"
#include "analysis/extended.h"
#include "analysis/halves.h"

namespace vorlent {

// The 21 result lines for the pairs (xTexts[i], yTexts[i]); nothing is
// returned before every figure is computed and rounded. Variances divide by
// n - 1 (or n with Divisor::kPopulation, whose labels read "　母分散：" and
// "母標準偏差："), the covariance by n. Sums, means, variations, variances, standard
// deviations, co-variation and covariance are rounded with RoundToFactor; the
// correlation coefficient, intercept and slope with RoundOneDecimalMore.
// An empty name becomes "データⅠ" / "データⅡ". A column whose values all
// equal its first has that value as its mean exactly.
//   x 2,4,6,8,10 / y 3,5,4,9,8, index 2 -> ... "相関係数：0.855", "", "　★最小二乗法★　", " y= 0.7x + 1.6"
// Throws ConversionError at the first rejected text (x0, y0, x1, ...);
// InvalidOperationError when a column has variation 0 (so also for fewer
// than two pairs) or a figure cannot be rounded; ZeroDivideError or
// OverflowError for extreme data.
std::vector<std::string> ComputePairStatistics(const std::vector<std::string>& xTexts,
                                               const std::vector<std::string>& yTexts, int precisionIndex,
                                               std::string_view name1, std::string_view name2,
                                               std::string_view separator = ".",
                                               Divisor divisor = Divisor::kSampleMinusOne);

// The figures of both columns and their co-variation, in the steps of
// ComputePairStatistics, from pairs given one by one: forEachPair(f) calls
// f(x, y) for each of the `count` pairs, in input order.
struct PairFigures {
    ColumnFigures x, y;
    Extended coVariation = 0;
};

template <class ForEachPair>
PairFigures ComputePairFiguresOf(std::size_t count, const ColumnSum& xSum, const ColumnSum& ySum,
                                 Divisor divisor, ForEachPair&& forEachPair,
                                 const HalvesRunner& runner = HalvesInOrder()) {
    // Each column's figures in the steps of the deviation command; a column
    // of equal values has that value as its mean exactly. The three sums of
    // a pair's terms each run in input order, and an overflow in any is the
    // same OverflowError: in one pass, or, when `runner` runs them side by
    // side, x's on one thread and y's with the co-variation on the other.
    PairFigures p;
    p.x = StartColumnFigures(count, xSum);
    p.y = StartColumnFigures(count, ySum);
    // The terms of a pair whose x lies d from x's mean, added to `f`: x's,
    // then y's with the co-variation.
    auto addX = [](PairFigures& f, Extended d) { f.x.variation = ext::Add(ext::Mul(d, d), f.x.variation); };
    auto addYAndCo = [](PairFigures& f, Extended d, Extended y) {
        const Extended e = ext::Sub(y, f.y.mean);
        f.y.variation = ext::Add(ext::Mul(e, e), f.y.variation);
        f.coVariation = ext::Add(f.coVariation, ext::Mul(d, e));
    };
    if (runner.SideBySide()) {
        // Each thread sums into figures of its own, kept apart until the end:
        // the sums of one PairFigures share a cache line.
        PairFigures yAndCo = p;
        runner.Run([&](int h) {
            PairFigures mine = h == 0 ? p : yAndCo;
            if (h == 0)
                forEachPair([&](Extended x, Extended) { addX(mine, ext::Sub(x, mine.x.mean)); });
            else
                forEachPair([&](Extended x, Extended y) { addYAndCo(mine, ext::Sub(x, mine.x.mean), y); });
            (h == 0 ? p : yAndCo) = mine;
        });
        p.y = yAndCo.y;
        p.coVariation = yAndCo.coVariation;
    } else {
        forEachPair([&](Extended x, Extended y) {
            const Extended d = ext::Sub(x, p.x.mean);
            addX(p, d);
            addYAndCo(p, d, y);
        });
    }
    FinishColumnFigures(p.x, divisor);
    FinishColumnFigures(p.y, divisor);
    return p;
}

// The 21 lines of ComputePairStatistics from the figures: every step after
// the co-variation.
std::vector<std::string> PairStatisticsLines(PairFigures figures, int precisionIndex, std::string_view name1,
                                             std::string_view name2, std::string_view separator = ".",
                                             Divisor divisor = Divisor::kSampleMinusOne);

// The least-squares line y = slope * x + intercept and the correlation
// coefficient, unrounded, in exactly the Extended steps of
// ComputePairStatistics, so that rounding them gives the figures of its lines.
struct LeastSquaresFit {
    Extended slope = 0;
    Extended intercept = 0;
    std::optional<Extended> correlation;  // none when every y is equal
};

// The fit of the pairs (x[i], y[i]); nothing when there is no line, that is
// when every x is equal (also for fewer than two pairs). Throws OverflowError
// or ZeroDivideError for extreme data.
std::optional<LeastSquaresFit> FitLeastSquaresLine(std::span<const Extended> x, std::span<const Extended> y);

// The least-squares line from the rounded slope S and intercept I, compared exactly:
//   (2, 1) -> " y= 2x + 1"    (1, 0) -> " y= x "    (-1, 0) -> " y= -1x "
//   (0, -2) -> " y= - 2"      (0, 0) -> " y= 0"
std::string FormatLineEquation(Extended slope, Extended intercept, std::string_view separator = ".");

}  // namespace vorlent
