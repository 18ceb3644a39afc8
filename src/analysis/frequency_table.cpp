#include "frequency_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "number_text.h"

namespace vorlent {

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
    for (FrequencyClass& c : table.classes)
        c.share = table.total == 0 ? 0 : static_cast<Extended>(c.count) / static_cast<Extended>(table.total);
    return table;
}

std::string FrequencyClassLabel(const FrequencyClass& frequencyClass, std::string_view separator) {
    return NumberText(frequencyClass.lower, separator) + "以上" +
           NumberText(frequencyClass.upper, separator) + (frequencyClass.includesUpper ? "以下" : "未満");
}

}  // namespace vorlent
