#pragma once
// The fields of an x87 80-bit extended value.

#include <cstdint>

namespace vorlent {

struct ExtendedBits {
    std::uint64_t significand;      // with the explicit integer bit on top
    std::uint16_t signAndExponent;  // the sign in the top bit, the biased exponent below
};

}  // namespace vorlent
