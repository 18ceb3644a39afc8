#pragma once
// Extended, the type every figure is computed in, and fault-checked
// arithmetic on it.
//
// Extended is the x87 80-bit format: the hardware long double on x86 with
// GCC or Clang, and PortableExtended (the same format in software) elsewhere
// or when VORLENT_PORTABLE_EXTENDED is defined. Every operation is one plain
// operation of the type, so it rounds to extended, to nearest with ties to
// even. Faults are found by testing the operands and the result of each
// step, not by the floating-point exception flags, which the optimiser does
// not keep in order. The operands are always finite here, so an infinite
// result is an overflow and a NaN an invalid operation.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "analysis/errors.h"

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define VORLENT_LONG_DOUBLE_IS_X87 1
#else
#define VORLENT_LONG_DOUBLE_IS_X87 0
#endif

#if VORLENT_LONG_DOUBLE_IS_X87 && !defined(VORLENT_PORTABLE_EXTENDED)
#define VORLENT_EXTENDED_IS_LONG_DOUBLE 1
#else
#define VORLENT_EXTENDED_IS_LONG_DOUBLE 0
#include "analysis/portable_extended.h"
#endif

namespace vorlent {

#if VORLENT_EXTENDED_IS_LONG_DOUBLE
static_assert(LDBL_MANT_DIG == 64, "the arithmetic needs the 80-bit extended long double");
using Extended = long double;
#else
using Extended = PortableExtended;
#endif

}  // namespace vorlent

namespace vorlent::ext {

// The functions of <cmath> that the figures need, for either type: each is
// exact (no rounding) for both.
#if VORLENT_EXTENDED_IS_LONG_DOUBLE
inline bool IsNaN(Extended x) { return std::isnan(x); }
inline bool IsInf(Extended x) { return std::isinf(x); }
inline bool SignBit(Extended x) { return std::signbit(x); }
inline Extended Abs(Extended x) { return std::fabs(x); }
inline Extended Floor(Extended x) { return std::floor(x); }
inline Extended Ceil(Extended x) { return std::ceil(x); }
inline Extended TimesPowerOfTwo(Extended x, int e) { return std::ldexp(x, e); }
// |x| = f * 2^e with f in [0.5, 1), as std::frexp.
inline Extended SplitPowerOfTwo(Extended x, int& e) { return std::frexp(x, &e); }
// The whole number nearest to x, ties to even; |x| < 2^63.
inline std::int64_t RoundToInt64(Extended x) { return std::llrint(x); }
// The same with ties away from zero, as std::llround.
inline std::int64_t RoundHalfAwayToInt64(Extended x) { return std::llround(x); }
inline Extended SquareRoot(Extended x) { return std::sqrt(x); }
#else
inline bool IsNaN(const Extended& x) { return boost::multiprecision::isnan(x); }
inline bool IsInf(const Extended& x) { return boost::multiprecision::isinf(x); }
inline bool SignBit(const Extended& x) { return boost::multiprecision::signbit(x) != 0; }
inline Extended Abs(const Extended& x) { return boost::multiprecision::fabs(x); }
inline Extended Floor(const Extended& x) { return boost::multiprecision::floor(x); }
inline Extended Ceil(const Extended& x) { return boost::multiprecision::ceil(x); }
inline Extended TimesPowerOfTwo(const Extended& x, int e) { return boost::multiprecision::ldexp(x, e); }
inline Extended SplitPowerOfTwo(const Extended& x, int& e) { return boost::multiprecision::frexp(x, &e); }
inline std::int64_t RoundToInt64(const Extended& x) { return PortableRoundToInt64(x); }
inline std::int64_t RoundHalfAwayToInt64(const Extended& x) {
    return PortableRoundToInt64(boost::multiprecision::round(x));
}
inline Extended SquareRoot(const Extended& x) { return boost::multiprecision::sqrt(x); }
#endif

// The smallest normal and the largest finite value.
inline Extended SmallestNormal() { return std::numeric_limits<Extended>::min(); }
inline Extended LargestFinite() { return std::numeric_limits<Extended>::max(); }

inline Extended Checked(Extended r) {
    if (IsNaN(r)) throw InvalidOperationError();
    if (IsInf(r)) throw OverflowError();
    return r;
}

inline Extended Add(Extended a, Extended b) { return Checked(a + b); }
inline Extended Sub(Extended a, Extended b) { return Checked(a - b); }
inline Extended Mul(Extended a, Extended b) { return Checked(a * b); }

inline Extended Div(Extended a, Extended b) {
    if (b == 0) {
        if (a == 0) throw InvalidOperationError();
        throw ZeroDivideError();
    }
    return Checked(a / b);
}

inline Extended Sqrt(Extended a) {
    if (a < 0) throw InvalidOperationError();
    return SquareRoot(a);
}

}  // namespace vorlent::ext
