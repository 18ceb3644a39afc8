#pragma once
// Counting equal values.

#include <cstddef>
#include <span>
#include <vector>

#include "analysis/extended.h"
#include "analysis/pmr.h"

namespace vorlent {

struct ValueCount {
    Extended value;
    std::size_t count;
};

using ValueCounts = pmr::vector<ValueCount>;

// Each distinct value once, in the order of its first occurrence, with how
// often it occurs; 0 and -0 count as equal. Expected time linear in the count.
//   {2, 1, 2, -0, 0} -> {{2, 2}, {1, 1}, {-0, 2}}
ValueCounts CountDistinctValues(std::span<const Extended> values);

}  // namespace vorlent
