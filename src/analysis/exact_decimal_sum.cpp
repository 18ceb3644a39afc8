/*
 * Sums decimals as one 128-bit integer times a power of ten, so nothing is rounded until Value.
 * Add reads each text into that form, brings both numbers to the smaller exponent and adds the
 * integers. A text that does not parse or an overflow makes the sum unusable for good.
 */
#include "analysis/exact_decimal_sum.h"

#include <charconv>
#include <string>

#include "analysis/decimal_scale.h"
#include "analysis/parse_number.h"

namespace vorlent {
namespace {

constexpr int kLargestShift = 38;  // 10^38 < 2^127

bool TimesPowerOfTen(__int128& value, int k) {
    // Zero stays zero at any shift, while any other whole number times 10^39 would overflow.
    if (k > kLargestShift) return value == 0;
    for (int i = 0; i < k; ++i)
        if (__builtin_mul_overflow(value, 10, &value)) return false;
    return true;
}

// A number text as a mantissa and a power of ten, or false.
bool ReadDecimal(std::string_view text, std::string_view separator, __int128& mantissa, int& exponent) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    mantissa = 0;
    exponent = 0;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (__builtin_mul_overflow(mantissa, 10, &mantissa) ||
                __builtin_add_overflow(mantissa, c - '0', &mantissa))
                return false;
            digits = true;
            if (point) --exponent;
        } else if (!point && !separator.empty() && text.substr(i, separator.size()) == separator) {
            point = true;
            // The loop's own step skips the separator's last byte, so separators of several bytes
            // work.
            i += separator.size() - 1;
        } else {
            break;
        }
    }
    if (!digits) return false;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return false;
        ++i;
        // from_chars accepts a minus sign but no plus.
        if (i < text.size() && text[i] == '+') ++i;
        int power = 0;
        const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), power);
        if (ec != std::errc() || end != text.data() + text.size() || i == text.size()) return false;
        if (power > 100000 || power < -100000) return false;
        exponent += power;
    }
    if (negative) mantissa = -mantissa;
    return true;
}

// The do loop makes zero come out as "0" rather than as an empty text.
std::string DigitsOf(unsigned __int128 value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(value % 10)));
        value /= 10;
    } while (value != 0);
    return digits;
}

}  // namespace

bool ExactDecimalSum::Add(std::string_view text, std::string_view separator) {
    if (!usable_) return false;
    __int128 mantissa = 0;
    int exponent = 0;
    usable_ = ReadDecimal(text, separator, mantissa, exponent);
    // The first number keeps its exponent: aligning 1e50 with an initial 0 × 10^0 would overflow.
    if (usable_ && !any_) {
        mantissa_ = mantissa;
        exponent_ = exponent;
    } else if (usable_) {
        // The larger exponent is always scaled down to the smaller, which loses no digits: 5 +
        // 0.25 becomes 500 + 25 at exponent -2.
        if (exponent < exponent_) {
            usable_ = TimesPowerOfTen(mantissa_, exponent_ - exponent);
            exponent_ = exponent;
        } else {
            usable_ = TimesPowerOfTen(mantissa, exponent - exponent_);
        }
        usable_ = usable_ && !__builtin_add_overflow(mantissa_, mantissa, &mantissa_);
    }
    any_ = true;
    return usable_;
}

Extended ExactDecimalSum::Value() const {
    const bool negative = mantissa_ < 0;
    const auto magnitude = static_cast<unsigned __int128>(negative ? -mantissa_ : mantissa_);
    // A magnitude below 2^64 fits Extended's 64-bit significand exactly, so the one division or
    // multiplication is the only rounding: 1508 at exponent -1 is 1508 / 10.
    if (magnitude >> 64 == 0 && exponent_ >= -kLargestExactPowerOfTen &&
        exponent_ <= kLargestExactPowerOfTen) {
        // One exact factor: a single rounding, as ParseNumber gives it.
        const auto whole = static_cast<Extended>(static_cast<std::uint64_t>(magnitude));
        const Extended value =
            exponent_ < 0 ? whole / ExactPowerOfTen(-exponent_) : whole * ExactPowerOfTen(exponent_);
        return negative ? -value : value;
    }
    const std::string text = (negative ? "-" : "") + DigitsOf(magnitude) + "e" + std::to_string(exponent_);
    return ParseNumber(text, ".");
}

}  // namespace vorlent
