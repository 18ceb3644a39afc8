#include "analysis/value_counts.h"

#include <cstdint>

#include "analysis/extended_bits.h"

namespace vorlent {

ValueCounts CountDistinctValues(std::span<const Extended> values) {
    ValueCounts distinct;
    // Open addressing. A slot holds 1 + the index into `distinct` in its low
    // half (0 when free) and the upper half of the value's hash in its high
    // half, so that most probes of a different value need no look into
    // `distinct` and its cache misses.
    std::vector<std::uint64_t> slots(64);
    std::size_t mask = slots.size() - 1;
    auto slotFor = [](std::uint64_t hash, std::size_t index) {
        return (hash & 0xFFFFFFFF00000000ULL) | static_cast<std::uint64_t>(index + 1);
    };
    auto indexIn = [](std::uint64_t slot) { return static_cast<std::size_t>(slot & 0xFFFFFFFFULL) - 1; };

    for (const Extended& v : values) {
        const std::uint64_t hash = HashOf(v);
        const std::uint64_t tag = hash & 0xFFFFFFFF00000000ULL;
        std::size_t s = hash & mask;
        while (slots[s] != 0 &&
               ((slots[s] & 0xFFFFFFFF00000000ULL) != tag || distinct[indexIn(slots[s])].value != v))
            s = (s + 1) & mask;
        if (slots[s] != 0) {
            ++distinct[indexIn(slots[s])].count;
            continue;
        }
        distinct.push_back({v, 1});
        slots[s] = slotFor(hash, distinct.size() - 1);
        if (distinct.size() * 2 > slots.size()) {
            std::vector<std::uint64_t> grown(slots.size() * 2);
            mask = grown.size() - 1;
            for (const std::uint64_t slot : slots) {
                if (slot == 0) continue;
                std::size_t t = HashOf(distinct[indexIn(slot)].value) & mask;
                while (grown[t] != 0) t = (t + 1) & mask;
                grown[t] = slot;
            }
            slots = std::move(grown);
        }
    }
    return distinct;
}

}  // namespace vorlent
