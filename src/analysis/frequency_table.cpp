#include "analysis/frequency_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "analysis/decimal_scale.h"
#include "analysis/number_text.h"

namespace vorlent {
namespace {

// floor(log10 a) for a normal a > 0, or one less beside a power of ten.
int DecimalExponentOf(Extended a) {
    int e = 0;
    ext::SplitPowerOfTwo(a, e);
    int k = DecimalExponentEstimate(e - 1);
    while (ScaleByPowerOfTen(1, k + 1) <= a) ++k;
    return k;
}

}  // namespace

FrequencyTable ComputeFrequencyTable(std::span<const Extended> values, const FrequencyRange& range) {
    if (!(range.width > 0)) throw std::invalid_argument("class width must be positive");
    if (!(range.end > range.start)) throw std::invalid_argument("the range must end above its start");
    const Extended classCount = ext::Ceil((range.end - range.start) / range.width);
    if (!(classCount <= 10000)) throw std::invalid_argument("more than 10000 classes");

    const auto n = static_cast<std::size_t>(classCount);
    auto lowerOf = [&](std::size_t k) { return range.start + static_cast<Extended>(k) * range.width; };
    FrequencyTable table;
    table.classes.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Extended upper = k + 1 == n ? range.end : lowerOf(k + 1);
        table.classes[k] = {lowerOf(k), upper, k + 1 == n, 0, 0};
    }
    for (const Extended& x : values) {
        ++table.total;
        if (x < range.start) {
            ++table.below;
            continue;
        }
        if (x > range.end) {
            ++table.above;
            continue;
        }
        // The quotient can land one class off (0.3 / 0.1 < 3); the bounds decide.
        auto k = static_cast<std::size_t>(
            std::min<Extended>(ext::Floor((x - range.start) / range.width), static_cast<Extended>(n - 1)));
        while (k > 0 && x < table.classes[k].lower) --k;
        while (k + 1 < n && x >= table.classes[k].upper) ++k;
        ++table.classes[k].count;
    }
    std::size_t cumulative = 0;
    const auto shareOf = [&](std::size_t count) {
        return table.total == 0 ? 0 : static_cast<Extended>(count) / static_cast<Extended>(table.total);
    };
    for (FrequencyClass& c : table.classes) {
        cumulative += c.count;
        c.share = shareOf(c.count);
        c.midpoint = (c.lower + c.upper) / 2;
        c.cumulativeCount = cumulative;
        c.cumulativeShare = shareOf(cumulative);
    }
    return table;
}

FrequencyRange DefaultFrequencyRange(std::span<const Extended> values) {
    if (values.empty()) return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    if (*low >= 0 && *high <= 100) return {};
    constexpr int kMaxClasses = 15;
    const Extended span = *high - *low;
    if (span == 0) return {ext::Floor(*low), 1, ext::Floor(*low) + 5};  // five classes from the one value
    if (ext::IsInf(span)) return {*low, span, *high};
    // Start from a width too small for 15 classes and step up the 1-2-5 ladder.
    // Each width is factor * 10^exponent rounded once, so that both types of
    // Extended give the same bounds.
    int exponent = DecimalExponentOf(span / kMaxClasses) - 1;
    for (int step = 0; step < 60; ++step, ++exponent) {
        for (const int factor : {1, 2, 5}) {
            const Extended width = ScaleByPowerOfTen(factor, exponent);
            // The bounds are whole multiples of the width, each rounded once
            // as its decimal text would be; where the quotient's rounding
            // still leaves the lowest or the highest value outside, one class
            // more on that side.
            Extended multiple = ext::Floor(*low / width);
            Extended start = ScaleByPowerOfTen(multiple * factor, exponent);
            if (start > *low) start = ScaleByPowerOfTen(--multiple * factor, exponent);
            Extended classes = std::max<Extended>(1, ext::Ceil((*high - start) / width));
            Extended end = ScaleByPowerOfTen((multiple + classes) * factor, exponent);
            if (end < *high) end = ScaleByPowerOfTen((multiple + ++classes) * factor, exponent);
            // Counted as ComputeFrequencyTable counts them.
            if (ext::Ceil((end - start) / width) <= kMaxClasses) return {start, width, end};
        }
    }
    return {*low, span, *high};  // not reached for finite values
}

std::string FrequencyClassLabel(const FrequencyClass& frequencyClass, std::string_view separator) {
    return NumberText(frequencyClass.lower, separator) + "以上" +
           NumberText(frequencyClass.upper, separator) + (frequencyClass.includesUpper ? "以下" : "未満");
}

}  // namespace vorlent
