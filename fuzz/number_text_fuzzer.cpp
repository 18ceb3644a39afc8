// NumberText of a value taken from the input: the text keeps its written form
// and parses back to a value whose text is the same (except at the bottom of
// the normal range, see below). The value is the input
// read by ParseNumber, or, for input of ten bytes or more that ParseNumber
// rejects, its first ten bytes taken as an 80-bit long double. Input of
// eleven bytes or more is also taken as a decimal, a 64-bit number and a
// fraction, whose text written from its digits (DecimalNumberChars) must be
// NumberText's, wherever it writes one.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "analysis/decimal_number_text.h"
#include "analysis/decimal_scale.h"
#include "analysis/errors.h"
#include "analysis/number_text.h"
#include "analysis/parse_number.h"
#include "fuzz_require.h"
#include "number_text_form.h"

namespace {

// Whether ten bytes are an 80-bit value that arithmetic can produce: the
// explicit integer bit is set exactly when the exponent field is not 0.
// (Pseudo-denormals and unnormals are left out; no figure is ever one.)
bool IsArithmeticEncoding(const std::uint8_t* bytes) {
    const bool integerBit = (bytes[7] & 0x80) != 0;
    const unsigned exponentField = (bytes[8] | (bytes[9] << 8)) & 0x7FFF;
    return integerBit == (exponentField != 0);
}

void CheckRoundTrip(long double x, const char* separator) {
    const std::string text = vorlent::NumberText(x, separator);
    const std::string fault = vorlent::testing::NumberTextFormFault(text, separator);
    FUZZ_REQUIRE(fault.empty(), "value=%.21Lg text='%s': %s", x, text.c_str(), fault.c_str());

    long double back = 0;
    try {
        back = vorlent::ParseNumber(text, separator);
    } catch (const vorlent::ConversionError&) {
        FUZZ_REQUIRE(false, "value=%.21Lg text='%s' does not parse", x, text.c_str());
    }
    // Fifteen digits of a value just above the smallest normal long double can
    // read back below it, where every value is written "0".
    if (std::fabs(back) < LDBL_MIN && std::fabs(x) >= LDBL_MIN) return;
    const std::string again = vorlent::NumberText(back, separator);
    FUZZ_REQUIRE(again == text, "value=%.21Lg text='%s' parses to %.21Lg written '%s'", x, text.c_str(), back,
                 again.c_str());
}

void CheckDecimalText(const std::uint8_t* data, const char* separator) {
    std::uint64_t number = 0;
    std::memcpy(&number, data, sizeof number);
    // As the input reads them: at most 19 digits, so below 10^19.
    number %= 10000000000000000000ULL;
    const int fraction = data[8] % 20;
    const bool negative = (data[8] & 0x80) != 0;
    char text[vorlent::kDecimalNumberRoom];
    const std::size_t length = vorlent::DecimalNumberChars(text, number, fraction, negative, separator);
    if (length == 0) return;
    const long double magnitude = static_cast<long double>(number) / vorlent::ExactPowerOfTen(fraction);
    const std::string expected = vorlent::NumberText(negative ? -magnitude : magnitude, separator);
    FUZZ_REQUIRE(std::string(text, length) == expected, "number=%llu fraction=%d: '%.*s', NumberText '%s'",
                 static_cast<unsigned long long>(number), fraction, static_cast<int>(length), text,
                 expected.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size >= 11) {
        CheckDecimalText(data, data[9] % 2 ? "," : ".");
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    long double x = 0;
    try {
        x = vorlent::ParseNumber(input);
    } catch (const vorlent::ConversionError&) {
        if (size < 10) return 0;
        if (!IsArithmeticEncoding(data)) return 0;
        std::memcpy(&x, data, 10);
        if (!std::isfinite(x)) return 0;
    }
    CheckRoundTrip(x, ".");
    CheckRoundTrip(x, ",");
    return 0;
}
