// The software extended type (PortableExtended) against the x87 long double,
// bit for bit. This target's ParseNumber is built for the software type.
//   first byte even: an operation (+, -, *, /, sqrt, to double) on two
//     operands, each ten bytes taken as an 80-bit value (zero or normal
//     encodings only: the software type has no subnormals);
//   first byte odd: the rest as a decimal text, read by ParseNumber and by
//     glibc's correctly rounded strtold.
// A subnormal x87 result must be a zero in the software type (of either
// sign); everything else must have the same 80 bits.

#include <locale.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "analysis/errors.h"
#include "analysis/extended_bits.h"
#include "analysis/parse_number.h"
#include "fuzz_require.h"

static_assert(!VORLENT_EXTENDED_IS_LONG_DOUBLE, "this target is built with VORLENT_PORTABLE_EXTENDED");

namespace {

using vorlent::ExtendedBits;
using Soft = vorlent::PortableExtended;

// A zero or a normal finite value: the explicit integer bit set exactly when
// the exponent field is not 0, and the exponent field not all ones.
bool ReadOperand(const std::uint8_t* bytes, long double& value) {
    const bool integerBit = (bytes[7] & 0x80) != 0;
    const unsigned exponentField = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    if (exponentField == 0x7FFF || integerBit != (exponentField != 0)) return false;
    if (exponentField == 0) {
        for (int i = 0; i < 8; ++i)
            if (bytes[i] != 0) return false;  // a subnormal
    }
    value = 0;
    std::memcpy(&value, bytes, 10);
    return true;
}

void RequireSame(long double hardware, const Soft& software, const char* what, long double a, long double b) {
    ExtendedBits expected = vorlent::LongDoubleBitsOf(hardware);
    const ExtendedBits got = vorlent::PortableBitsOf(software);
    if (std::isnan(hardware)) {
        FUZZ_REQUIRE(boost::multiprecision::isnan(software), "%s of %La and %La: x87 NaN", what, a, b);
        return;
    }
    if ((expected.signAndExponent & 0x7FFF) == 0 && expected.significand != 0) {
        expected = {0, static_cast<std::uint16_t>(got.signAndExponent & 0x8000U)};
    }
    FUZZ_REQUIRE(got.significand == expected.significand && got.signAndExponent == expected.signAndExponent,
                 "%s of %La and %La: x87 %La, software %La", what, a, b, hardware,
                 static_cast<long double>(software));
}

void CheckOperation(unsigned op, long double a, long double b) {
    const Soft x = a;
    const Soft y = b;
    RequireSame(a, x, "conversion", a, b);
    switch (op % 6) {
        case 0:
            RequireSame(a + b, x + y, "sum", a, b);
            break;
        case 1:
            RequireSame(a - b, x - y, "difference", a, b);
            break;
        case 2:
            RequireSame(a * b, x * y, "product", a, b);
            break;
        case 3:
            if (b != 0) RequireSame(a / b, x / y, "quotient", a, b);
            break;
        case 4:
            RequireSame(std::sqrt(std::fabs(a)), sqrt(fabs(x)), "root", a, b);
            break;
        default: {
            const double narrowed = static_cast<double>(a);
            const auto softNarrowed = static_cast<double>(x);
            FUZZ_REQUIRE(std::memcmp(&narrowed, &softNarrowed, sizeof narrowed) == 0,
                         "double of %La: %a / %a", a, narrowed, softNarrowed);
        }
    }
}

void CheckText(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    Soft value;
    try {
        value = vorlent::ParseNumber(text);
    } catch (const vorlent::ConversionError&) {
        return;
    }
    // The grammar ParseNumber accepts is a part of strtold's, up to trailing
    // blanks; "." alone reads as 0 in ParseNumber and as no number in strtold.
    const long double expected = strtold_l(text.c_str(), nullptr, cLocale);
    FUZZ_REQUIRE(!std::isinf(expected), "'%s' accepted, strtold overflows", text.c_str());
    if (expected == 0) {
        FUZZ_REQUIRE(value == 0, "'%s': %La, strtold 0", text.c_str(), static_cast<long double>(value));
        return;
    }
    RequireSame(expected, value, text.c_str(), 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (data[0] % 2 == 1) {
        CheckText(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
        return 0;
    }
    if (size < 21) return 0;
    long double a = 0;
    long double b = 0;
    if (ReadOperand(data + 1, a) && ReadOperand(data + 11, b)) CheckOperation(data[0] / 2u, a, b);
    return 0;
}
