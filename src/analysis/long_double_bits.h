#pragma once
// The 80 bits of an x87 extended long double, read without a cast through
// another type, and a hash of them.

#include <cstdint>
#include <cstring>

namespace vorlent {

struct LongDoubleBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;  // the sign in the top bit, the biased exponent below
};

inline LongDoubleBits BitsOf(long double v) {
    LongDoubleBits bits{};
    std::memcpy(&bits.significand, &v, sizeof bits.significand);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&v) + sizeof bits.significand,
                sizeof bits.signAndExponent);
    return bits;
}

// The 80 bits mixed into 64; 0 and -0 hash alike, as they count as one value.
inline std::uint64_t HashOf(long double v) {
    if (v == 0) v = 0;
    const LongDoubleBits bits = BitsOf(v);
    std::uint64_t h = bits.significand ^ (std::uint64_t{bits.signAndExponent} * 0x9E3779B97F4A7C15ULL);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return h;
}

}  // namespace vorlent
