#include "frequency_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "number_text.h"

namespace vorlent {

FrequencyTable ComputeFrequencyTable(std::span<const long double> values, const FrequencyRange& range) {
    if (!(range.width > 0)) throw std::invalid_argument("class width must be positive");
    if (!(range.end > range.start)) throw std::invalid_argument("the range must end above its start");
    const long double classCount = std::ceil((range.end - range.start) / range.width);
    if (!(classCount <= 10000)) throw std::invalid_argument("more than 10000 classes");

    const auto n = static_cast<std::size_t>(classCount);
    auto lowerOf = [&](std::size_t k) { return range.start + static_cast<long double>(k) * range.width; };
    FrequencyTable table;
    table.classes.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
        const long double upper = k + 1 == n ? range.end : lowerOf(k + 1);
        table.classes[k] = {lowerOf(k), upper, k + 1 == n, 0, 0};
    }
    for (const long double x : values) {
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
        auto k = static_cast<std::size_t>(std::min<long double>(std::floor((x - range.start) / range.width),
                                                                static_cast<long double>(n - 1)));
        while (k > 0 && x < table.classes[k].lower) --k;
        while (k + 1 < n && x >= table.classes[k].upper) ++k;
        ++table.classes[k].count;
    }
    std::size_t cumulative = 0;
    const auto shareOf = [&](std::size_t count) {
        return table.total == 0 ? 0 : static_cast<long double>(count) / static_cast<long double>(table.total);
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

FrequencyRange DefaultFrequencyRange(std::span<const long double> values) {
    if (values.empty()) return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    if (*low >= 0 && *high <= 100) return {};
    constexpr int kMaxClasses = 15;
    const long double span = *high - *low;
    if (span == 0) return {std::floor(*low), 1, std::floor(*low) + 5};  // five classes from the one value
    // Start from a width too small for 15 classes and step up the 1-2-5 ladder.
    long double power = std::pow(10.0L, std::floor(std::log10(span / kMaxClasses)) - 1);
    for (int step = 0; step < 60; ++step) {
        for (const long double factor : {1.0L, 2.0L, 5.0L}) {
            const long double width = factor * power;
            const long double start = std::floor(*low / width) * width;
            const long double classes = std::max(1.0L, std::ceil((*high - start) / width));
            if (classes <= kMaxClasses) return {start, width, start + classes * width};
        }
        power *= 10;
    }
    return {*low, span, *high};  // not reached for finite values
}

std::string FrequencyClassLabel(const FrequencyClass& frequencyClass, std::string_view separator) {
    return NumberText(frequencyClass.lower, separator) + "以上" +
           NumberText(frequencyClass.upper, separator) + (frequencyClass.includesUpper ? "以下" : "未満");
}

}  // namespace vorlent
