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
        const auto entry = std::upper_bound(ends_.begin(), ends_.end(), rank);
        return values_[static_cast<std::size_t>(entry - ends_.begin())].value;
    }

    // The median of the ranks [first, first + count), count at least 1.
    Extended Median(std::size_t first, std::size_t count) const {
        const std::size_t middle = first + count / 2;
        if (count % 2 == 1) return At(middle);
        const Extended low = At(middle - 1);
        const Extended high = At(middle);
        return low == high ? low : ext::Div(ext::Add(low, high), 2);
    }

private:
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
        if (!merged.empty() && merged.back().value == v.value)
            merged.back().count += v.count;
        else
            merged.push_back(v);
    }
    return merged;
}

TextbookQuartiles QuartilesOf(std::span<const ValueCount> ascending) {
    const Ranks ranks(ascending);
    const std::size_t n = ranks.Count();
    TextbookQuartiles q;
    q.minimum = ranks.At(0);
    q.maximum = ranks.At(n - 1);
    q.median = ranks.Median(0, n);
    if (n == 1) {
        q.q1 = q.q3 = q.minimum;
        return q;
    }
    // The halves leave out the median's own place when n is odd.
    q.q1 = ranks.Median(0, n / 2);
    q.q3 = ranks.Median((n + 1) / 2, n / 2);
    return q;
}

std::vector<Extended> MostFrequentValues(std::span<const ValueCount> ascending) {
    std::size_t most = 0;
    for (const ValueCount& v : ascending) most = std::max(most, v.count);
    std::vector<Extended> modes;
    if (most < 2) return modes;
    for (const ValueCount& v : ascending)
        if (v.count == most) modes.push_back(v.value);
    return modes;
}

}  // namespace vorlent
