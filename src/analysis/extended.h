#pragma once
// Fault-checked arithmetic on long double (x87 80-bit extended on x86-64).
//
// Every operation is one plain long double operation, so it rounds to
// extended, to nearest with ties to even. Faults are found by testing the
// operands and the result of each step, not by the floating-point exception
// flags, which the optimiser does not keep in order. The operands are always
// finite here, so an infinite result is an overflow and a NaN an invalid
// operation.

#include <cfloat>
#include <cmath>

#include "errors.h"

static_assert(LDBL_MANT_DIG == 64, "the arithmetic needs the 80-bit extended long double");

namespace vorlent::ext {

inline long double Checked(long double r) {
    if (std::isnan(r)) throw InvalidOperationError();
    if (std::isinf(r)) throw OverflowError();
    return r;
}

inline long double Add(long double a, long double b) { return Checked(a + b); }
inline long double Sub(long double a, long double b) { return Checked(a - b); }
inline long double Mul(long double a, long double b) { return Checked(a * b); }

inline long double Div(long double a, long double b) {
    if (b == 0) {
        if (a == 0) throw InvalidOperationError();
        throw ZeroDivideError();
    }
    return Checked(a / b);
}

inline long double Sqrt(long double a) {
    if (a < 0) throw InvalidOperationError();
    return std::sqrt(a);
}

}  // namespace vorlent::ext
