#pragma once
// 四分位数 as Japanese textbooks and the national tests define them, and the
// 最頻値, from the values with how often each occurs.
//
// Sort the values. 中央値 is the middle value, or the mean of the two middle
// ones. The lower half is the values before the median's place, the upper
// half those after it; for an odd count the median value itself is in
// neither half. 第1四分位数 and 第3四分位数 are the medians of the halves.
//   {1, 2, 3, 4, 5, 6, 7}    -> Q1 2,   median 4,   Q3 6
//   {1, 2, 3, 4, 5, 6, 7, 8} -> Q1 2.5, median 4.5, Q3 6.5
//   {5} -> 5, 5, 5     {3, 8} -> 3, 5.5, 8     {1, 2, 9} -> 1, 2, 9
// This is neither QUARTILE.INC ({1..8}: Q1 2.75) nor QUARTILE.EXC (2.25).

#include <cstddef>
#include <span>
#include <vector>

#include "analysis/extended.h"
#include "analysis/value_counts.h"

namespace vorlent {

struct TextbookQuartiles {
    Extended minimum;
    Extended q1;
    Extended median;
    Extended q3;
    Extended maximum;
};

// `counts` in any order, each value once or more, as one ascending list
// with equal values (0 and -0 too) merged and their counts added.
std::vector<ValueCount> AscendingValueCounts(std::span<const ValueCount> counts);

// The five numbers of the values `ascending` holds (AscendingValueCounts,
// at least one value). Each figure is a value or the mean of two, (a + b) / 2
// in Extended; throws OverflowError when a + b is beyond Extended's range.
TextbookQuartiles QuartilesOf(std::span<const ValueCount> ascending);

// The median of the ranks [first, first + count) (count at least 1) of
// values given by rank: at(k) is the k-th smallest, from 0.
template <class ValueAt>
Extended MedianByRank(std::size_t first, std::size_t count, ValueAt&& at) {
    const std::size_t middle = first + count / 2;
    if (count % 2 == 1) return at(middle);
    const Extended low = at(middle - 1);
    const Extended high = at(middle);
    return low == high ? low : ext::Div(ext::Add(low, high), 2);
}

// QuartilesOf `n` values (at least one) given by rank as above.
template <class ValueAt>
TextbookQuartiles QuartilesByRank(std::size_t n, ValueAt&& at) {
    TextbookQuartiles q;
    q.minimum = at(0);
    q.maximum = at(n - 1);
    q.median = MedianByRank(0, n, at);
    if (n == 1) {
        q.q1 = q.q3 = q.minimum;
        return q;
    }
    // The halves leave out the median's own place when n is odd.
    q.q1 = MedianByRank(0, n / 2, at);
    q.q3 = MedianByRank((n + 1) / 2, n / 2, at);
    return q;
}

// The values that occur most often, ascending: all of them when several
// share the highest count; none when every value occurs once.
//   {1, 2, 2, 3, 3} -> {2, 3}      {1, 2, 3} -> {}      {4, 4} -> {4}
std::vector<Extended> MostFrequentValues(std::span<const ValueCount> ascending);

}  // namespace vorlent
