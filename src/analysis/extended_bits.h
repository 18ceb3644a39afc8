#pragma once
// The 80 bits of an extended value, as the x87 lays them out, and a hash of
// them.

#include <cstdint>
#include <cstring>

#include "analysis/extended.h"
#include "analysis/extended_layout.h"

namespace vorlent {

#if VORLENT_LONG_DOUBLE_IS_X87
// Read from memory without a cast through another type.
inline ExtendedBits LongDoubleBitsOf(long double v) {
    ExtendedBits bits{};
    std::memcpy(&bits.significand, &v, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&v) + sizeof bits.significand,
                sizeof bits.signAndExponent);
    return bits;
}
#endif

#if VORLENT_EXTENDED_IS_LONG_DOUBLE
inline ExtendedBits BitsOf(Extended v) { return LongDoubleBitsOf(v); }
#else
inline ExtendedBits BitsOf(const Extended& v) { return PortableBitsOf(v); }
#endif

// The 80 bits mixed into 64; 0 and -0 hash alike, as they count as one value.
inline std::uint64_t HashOf(Extended v) {
    if (v == 0) v = 0;
    const ExtendedBits bits = BitsOf(v);
    std::uint64_t h = bits.significand ^ (std::uint64_t{bits.signAndExponent} * 0x9E3779B97F4A7C15ULL);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

}  // namespace vorlent
