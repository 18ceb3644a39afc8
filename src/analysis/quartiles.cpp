/*
 * Works on values paired with counts without expanding them into a full list. AscendingValueCounts
 * sorts and merges the pairs; the other two functions rely on its order and on equal values
 * sharing one entry. Quartiles come from rank lookups by binary search over running totals.
 */
#include "analysis/quartiles.h"

#include <algorithm>
#include <cstddef>

namespace vorlent {

namespace {

// The values by rank, from 0: the k-th smallest found by the running counts.
class Ranks {
public:
    explicit Ranks(std::span<const ValueCount> ascending) : values_(ascending) {
        ends_.reserve(ascending.size());
        std::size_t end = 0;
        for (const ValueCount& v : ascending) ends_.push_back(end += v.count);
    }

    std::size_t Count() const { return ends_.empty() ? 0 : ends_.back(); }

    Extended At(std::size_t rank) const {
        // The first end above rank marks the entry holding it: counts 2, 3 give ends 2, 5, so rank
        // 2 falls in the second entry. rank must be below Count(), or the index runs past values_.
        const auto entry = std::upper_bound(ends_.begin(), ends_.end(), rank);
        return values_[static_cast<std::size_t>(entry - ends_.begin())].value;
    }

private:
    // A view, not a copy: the caller's entries must outlive this object.
    std::span<const ValueCount> values_;
    std::vector<std::size_t> ends_;
};

}  // namespace

std::vector<ValueCount> AscendingValueCounts(std::span<const ValueCount> counts) {
    std::vector<ValueCount> sorted(counts.begin(), counts.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const ValueCount& a, const ValueCount& b) { return a.value < b.value; });
    std::vector<ValueCount> merged;
    merged.reserve(sorted.size());
    for (const ValueCount& v : sorted) {
        // Sorting made equal values adjacent, so comparing with the last merged entry is enough.
        if (!merged.empty() && merged.back().value == v.value)
            merged.back().count += v.count;
        else
            merged.push_back(v);
    }
    return merged;
}

TextbookQuartiles QuartilesOf(std::span<const ValueCount> ascending) {
    const Ranks ranks(ascending);
    return QuartilesByRank(ranks.Count(), [&ranks](std::size_t k) { return ranks.At(k); });
}

std::vector<Extended> MostFrequentValues(std::span<const ValueCount> ascending) {
    std::size_t most = 0;
    for (const ValueCount& v : ascending) most = std::max(most, v.count);
    std::vector<Extended> modes;
    // Empty input leaves most at 0 and also ends here.
    if (most < 2) return modes;
    for (const ValueCount& v : ascending)
        if (v.count == most) modes.push_back(v.value);
    return modes;
}

}  // namespace vorlent
