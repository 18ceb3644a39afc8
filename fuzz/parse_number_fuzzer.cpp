// ParseNumber on arbitrary bytes, with "." and with "," as the separator:
// only ConversionError may escape, an accepted value is finite, and it is the
// value the C library's correctly rounded strtold gives for the same text.

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "analysis/errors.h"
#include "analysis/parse_number.h"
#include "fuzz_require.h"

namespace {

// strtold in the "C" locale on the text with "." as its separator; false when
// strtold does not read the whole text (it needs a digit, "." alone is ours).
bool ReferenceValue(std::string text, long double& value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    char* end = nullptr;
    value = strtold_l(text.c_str(), &end, cLocale);
    if (end == text.c_str()) return false;
    while (*end == ' ') ++end;
    return *end == '\0';
}

void CheckWith(const std::string& text, const char* separator) {
    long double value = 0;
    try {
        value = vorlent::ParseNumber(text, separator);
    } catch (const vorlent::ConversionError&) {
        return;
    }
    FUZZ_REQUIRE(std::isfinite(value), "text='%s'", text.c_str());

    std::string dotted = text;
    for (char& c : dotted)
        if (c == separator[0]) c = '.';
    long double reference = 0;
    if (!ReferenceValue(dotted, reference)) return;
    FUZZ_REQUIRE(value == reference && std::signbit(value) == std::signbit(reference),
                 "text='%s' value=%.21Lg strtold=%.21Lg", text.c_str(), value, reference);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckWith(text, ".");
    CheckWith(text, ",");
    return 0;
}
