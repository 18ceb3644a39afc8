#pragma once
// Sorting by integer keys in place of the slower comparisons they stand for:
// long doubles by their bits, byte strings by their first bytes.

#include <cstdint>
#include <span>
#include <string_view>

#include "analysis/value_counts.h"

namespace vorlent {

// Sorts in descending numeric order, with the order of equal values (0 and
// -0 among them) unspecified, as std::sort with a.value > b.value would.
// The values must not be NaN.
void SortDescendingByValue(std::span<ValueCount> values);

// An unsigned key that orders long doubles as < does, except that -0 comes
// just below 0: sign, exponent and significand of the 80-bit value, with
// every bit turned over for a negative value.
struct ValueKey {
    std::uint16_t high;  // sign and exponent
    std::uint64_t low;   // significand

    friend auto operator<=>(const ValueKey&, const ValueKey&) = default;
};
ValueKey KeyOf(Extended v);

// The first 16 bytes of `text` as two big-endian numbers, zeros past its end:
// for texts without a zero byte, a different prefix key orders two texts as
// their bytes do, and an equal one leaves the order to the bytes from 16 on.
struct PrefixKey {
    std::uint64_t first;
    std::uint64_t second;

    friend auto operator<=>(const PrefixKey&, const PrefixKey&) = default;
};
PrefixKey PrefixKeyOf(std::string_view text);

}  // namespace vorlent
