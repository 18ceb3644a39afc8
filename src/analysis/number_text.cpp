#include "analysis/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "analysis/decimal_scale.h"
#include "analysis/extended_bits.h"

namespace vorlent {
namespace {

constexpr double kTenTo17 = 1e17;  // exact, as 10^18
constexpr double kTenTo18 = 1e18;
constexpr std::uint64_t kTenTo14 = 100000000000000ULL;
constexpr std::uint64_t kTenTo15 = 1000000000000000ULL;
constexpr std::uint64_t kTenTo17Int = 100000000000000000ULL;

struct Decimal {
    char digits[15];  // the first not 0, no trailing 0
    int count;        // 1 to 15
    int exponent;     // value = 0.digits * 10^exponent
};

}  // namespace

int DecimalExponentEstimate(int m) {
    // floor(m * log10(2)) in 64-bit integers: 330985980542 / 2^40 is log10(2)
    // to within 2^-41, too close to change the floor for any exponent of a
    // Extended.
    return static_cast<int>((static_cast<std::int64_t>(m) * 330985980542LL) >> 40);
}

namespace {

// 18 significant digits of a (> 0): a times the power of ten that brings it
// into [10^17, 10^18), rounded to Extended, then to a whole number.
std::uint64_t EighteenDigits(Extended a, int& exponent) {
    // a is normal: its exponent field, less the bias, is floor(log2 a).
    exponent = DecimalExponentEstimate((BitsOf(a).signAndExponent & 0x7FFF) - 16383) + 1;
    Extended scaled = ScaleByPowerOfTen(a, 18 - exponent);
    while (scaled >= kTenTo18) scaled = ScaleByPowerOfTen(a, 18 - ++exponent);
    while (scaled < kTenTo17) scaled = ScaleByPowerOfTen(a, 18 - --exponent);
    // Below 2^63, so llrint rounds it (ties to even) in one step.
    auto whole = static_cast<std::uint64_t>(ext::RoundToInt64(scaled));
    if (whole == static_cast<std::uint64_t>(kTenTo18)) {
        whole = kTenTo17Int;
        ++exponent;
    }
    return whole;
}

Decimal FifteenDigits(Extended a) {
    Decimal d{};
    const std::uint64_t eighteen = EighteenDigits(a, d.exponent);
    std::uint64_t fifteen = eighteen / 1000;
    if (eighteen % 1000 >= 500) ++fifteen;
    if (fifteen == kTenTo15) {
        fifteen = kTenTo14;
        ++d.exponent;
    }
    // fifteen lies in [10^14, 10^15): exactly 15 digits, the first not 0.
    for (int i = 14; i >= 0; --i, fifteen /= 10) d.digits[i] = static_cast<char>('0' + fifteen % 10);
    d.count = 15;
    while (d.digits[d.count - 1] == '0') --d.count;
    return d;
}

}  // namespace

std::string NumberText(Extended x, std::string_view separator) {
    std::string text;
    text.reserve(24);
    AppendNumberText(text, x, separator);
    return text;
}

void AppendNumberText(std::string& text, Extended x, std::string_view separator) {
    if (ext::IsNaN(x)) {
        text += "NAN";
        return;
    }
    if (ext::IsInf(x)) {
        text += x < 0 ? "-INF" : "INF";
        return;
    }
    const Extended a = ext::Abs(x);
    if (a < ext::SmallestNormal()) {
        text += '0';
        return;
    }

    const Decimal d = FifteenDigits(a);
    const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
    const int k = d.count;
    const int e = d.exponent;

    if (x < 0) text += '-';
    if (e > 15 || e < -3) {
        text += digits[0];
        if (k > 1) {
            text += separator;
            text += digits.substr(1);
        }
        text += 'E';
        char exponent[8];
        const auto end = std::to_chars(exponent, exponent + sizeof exponent, e - 1).ptr;
        text.append(exponent, end);
    } else if (e >= 1) {
        if (k <= e) {
            text += digits;
            text.append(static_cast<std::size_t>(e - k), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(e));
            text += separator;
            text += digits.substr(static_cast<std::size_t>(e));
        }
    } else {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-e), '0');
        text += digits;
    }
}

}  // namespace vorlent
