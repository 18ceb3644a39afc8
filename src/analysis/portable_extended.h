#pragma once
// The x87 80-bit extended format in software: a 64-bit significand, the
// exponent from -16382 to 16383, each operation rounded to nearest with ties
// to even. It gives the same results as the x87 long double bit for bit,
// except that it has no subnormal numbers: a result below 2^-16382 in
// magnitude becomes 0 where the x87 keeps a subnormal.

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>

#include "analysis/extended_layout.h"

namespace boost::multiprecision::backends {

using VorlentExtendedBackend = cpp_bin_float<64, digit_base_2, void, std::int32_t, -16382, 16383>;

// Boost 1.74 rounds a difference of magnitudes wrongly when the exponents lie
// exactly 65 apart (one more than the significand's bits): it takes the
// smaller one for half a unit in the last place of the larger, a tie, and
// may round away from the larger. The exact difference is less than half a
// unit from the larger, so unless the larger is a power of two (below which
// the units halve, a case Boost gets right) it rounds to the larger. These
// overloads, chosen over Boost's templates for this type, settle that case
// and leave all others to Boost.
inline const VorlentExtendedBackend* VorlentLargerOfAFarDifference(const VorlentExtendedBackend& a,
                                                                   const VorlentExtendedBackend& b) {
    using Backend = VorlentExtendedBackend;
    constexpr int kFarApart = static_cast<int>(Backend::bit_count) + 1;
    auto normal = [](const Backend& v) {
        return v.exponent() >= Backend::min_exponent && v.exponent() <= Backend::max_exponent;
    };
    if (!normal(a) || !normal(b)) return nullptr;
    const Backend* larger = a.exponent() > b.exponent() ? &a : &b;
    const Backend* smaller = larger == &a ? &b : &a;
    if (larger->exponent() - smaller->exponent() != kFarApart) return nullptr;
    if (default_ops::eval_lsb(larger->bits()) == Backend::bit_count - 1) return nullptr;  // a power of two
    return larger;
}

inline void eval_add(VorlentExtendedBackend& res, const VorlentExtendedBackend& a,
                     const VorlentExtendedBackend& b) {
    if (a.sign() != b.sign()) {
        if (const VorlentExtendedBackend* larger = VorlentLargerOfAFarDifference(a, b)) {
            res = *larger;
            return;
        }
    }
    eval_add<64, digit_base_2, void, std::int32_t, -16382, 16383>(res, a, b);
}

inline void eval_subtract(VorlentExtendedBackend& res, const VorlentExtendedBackend& a,
                          const VorlentExtendedBackend& b) {
    if (a.sign() == b.sign()) {
        if (const VorlentExtendedBackend* larger = VorlentLargerOfAFarDifference(a, b)) {
            const bool negate = larger == &b;
            res = *larger;
            if (negate) res.negate();
            return;
        }
    }
    eval_subtract<64, digit_base_2, void, std::int32_t, -16382, 16383>(res, a, b);
}

inline void eval_add(VorlentExtendedBackend& res, const VorlentExtendedBackend& a) {
    const VorlentExtendedBackend left = res;
    eval_add(res, left, a);
}

inline void eval_subtract(VorlentExtendedBackend& res, const VorlentExtendedBackend& a) {
    const VorlentExtendedBackend left = res;
    eval_subtract(res, left, a);
}

}  // namespace boost::multiprecision::backends

namespace vorlent {

using PortableExtended =
    boost::multiprecision::number<boost::multiprecision::backends::VorlentExtendedBackend,
                                  boost::multiprecision::et_off>;

// The whole number nearest to v, ties to even, for |v| < 2^63 (Boost's rint
// rounds ties away from zero).
inline std::int64_t PortableRoundToInt64(const PortableExtended& v) {
    const PortableExtended below = boost::multiprecision::floor(v);
    const PortableExtended fraction = v - below;  // exact
    auto n = below.convert_to<std::int64_t>();
    if (fraction > 0.5 || (fraction == 0.5 && (n & 1) != 0)) ++n;
    return n;
}

// The fields as the x87 would hold the value, built from its parts: zero, a
// normal value, infinity or NaN (as the x87's default NaN).
inline ExtendedBits PortableBitsOf(const PortableExtended& v) {
    namespace mp = boost::multiprecision;
    constexpr int kBias = 16383;
    constexpr std::uint16_t kSign = 0x8000U;
    constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
    if (mp::isnan(v)) return {kTopBit | (kTopBit >> 1), 0xFFFFU};
    const std::uint16_t sign = mp::signbit(v) ? kSign : 0;
    if (mp::isinf(v)) return {kTopBit, static_cast<std::uint16_t>(sign | 0x7FFFU)};
    if (v == 0) return {0, sign};
    int e = 0;
    const PortableExtended fraction = mp::frexp(mp::fabs(v), &e);  // in [0.5, 1)
    const auto significand = mp::ldexp(fraction, 64).convert_to<std::uint64_t>();
    return {significand, static_cast<std::uint16_t>(sign | (e - 1 + kBias))};
}

}  // namespace vorlent
