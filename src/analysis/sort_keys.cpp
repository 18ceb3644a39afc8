/*
 * Turns long doubles and the beginnings of texts into unsigned integer keys, and sorts values in
 * descending order by comparing such keys.
 */
#include "analysis/sort_keys.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "analysis/extended_bits.h"

namespace vorlent {

ValueKey KeyOf(Extended v) {
    const auto [significand, signAndExponent] = BitsOf(v);
    // A negative value of larger magnitude must sort lower, so its bits are inverted. That also
    // clears the top bit, placing it below values from 0 up, whose top bit is set.
    if (signAndExponent & 0x8000U) return {static_cast<std::uint16_t>(~signAndExponent), ~significand};
    return {static_cast<std::uint16_t>(signAndExponent | 0x8000U), significand};
}

void SortDescendingByValue(std::span<ValueCount> values) {
    std::sort(values.begin(), values.end(),
              [](const ValueCount& a, const ValueCount& b) { return KeyOf(a.value) > KeyOf(b.value); });
}

PrefixKey PrefixKeyOf(std::string_view text) {
    unsigned char bytes[16] = {};
    if (!text.empty()) std::memcpy(bytes, text.data(), std::min<std::size_t>(text.size(), sizeof bytes));
    auto bigEndian = [](const unsigned char* p) {
        std::uint64_t n = 0;
        std::memcpy(&n, p, sizeof n);
        // Swapped so that the text's first byte weighs most in the comparison.
        if constexpr (std::endian::native == std::endian::little) n = __builtin_bswap64(n);
        return n;
    };
    return {bigEndian(bytes), bigEndian(bytes + 8)};
}

}  // namespace vorlent
