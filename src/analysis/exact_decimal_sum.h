#pragma once
// The exact sum of numbers typed as decimals, rounded once: 70.7 + 80.1 and
// 80.4 + 70.4 are the same 150.8, where Extended additions of the rounded
// values differ in the last bit.

#include <string_view>

#include "analysis/extended.h"

namespace vorlent {

class ExactDecimalSum {
public:
    // Adds a number text as ReadNumberCell gives it ([+-]digits[sep digits]
    // [e[+-]digits]). False, leaving the sum unusable, for a text of another
    // form or one whose exact sum needs more than 38 digits.
    bool Add(std::string_view text, std::string_view separator);
    bool Usable() const { return usable_; }
    // The sum rounded once to Extended, as ParseNumber reads its digits.
    // Throws what ParseNumber throws for a sum out of Extended's range.
    Extended Value() const;

private:
    __int128 mantissa_ = 0;  // the sum is mantissa_ × 10^exponent_
    int exponent_ = 0;
    bool any_ = false;
    bool usable_ = true;
};

}  // namespace vorlent
