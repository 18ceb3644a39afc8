#pragma once
// The frequency table (度数分布) of one column's values.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/extended.h"

namespace vorlent {

struct FrequencyRange {
    Extended start = 0;
    Extended width = 10;
    Extended end = 100;
};

struct FrequencyClass {
    Extended lower;
    Extended upper;
    bool includesUpper;  // only the last class holds its upper bound
    std::size_t count;
    Extended share;                   // count / all values, 0 to 1
    Extended midpoint = 0;            // 階級値: (lower + upper) / 2
    std::size_t cumulativeCount = 0;  // this class's count and those of the classes before it
    Extended cumulativeShare = 0;     // cumulativeCount / all values
};

struct FrequencyTable {
    std::vector<FrequencyClass> classes;
    std::size_t below = 0;  // values under the start
    std::size_t above = 0;  // values over the end
    std::size_t total = 0;  // all values, those outside the range included
};

// Classes [start + k * width, start + (k + 1) * width) up to `end`, the last
// one closed ([90, 100] by default, so that full marks fall in it) and cut at
// `end` when the width does not divide the range; each bound is computed from
// k, not added up. Values outside [start, end] are counted apart; shares are
// of all values.
//   {0, 10, 95, 100, 100}, default range -> 0以上10未満: 1, 10以上20未満: 1, ..., 90以上100以下: 3 (0.6)
// Throws std::invalid_argument for a width that is not positive, an end not
// above the start, or more than 10000 classes.
FrequencyTable ComputeFrequencyTable(std::span<const Extended> values, const FrequencyRange& range = {});

// The classes a column gets before the user sets any, from its own values:
// width 10 from 0 to 100 when every value lies there (scores out of 100);
// otherwise the smallest round width (1, 2 or 5 times a power of ten) that
// covers the values with at most 15 classes, from the highest multiple of
// the width not above the lowest value:
//   {45, 60, 100} -> {0, 10, 100};  {278, 324, 434} -> {260, 20, 440}
//   {-3.5, 2} -> {-3.5, 0.5, 2} (11 classes);  {} -> {0, 10, 100}
FrequencyRange DefaultFrequencyRange(std::span<const Extended> values);

// "60以上70未満", or for the last class "90以上100以下".
std::string FrequencyClassLabel(const FrequencyClass& frequencyClass, std::string_view separator = ".");

}  // namespace vorlent
