#include "platform/locale_separator.h"

#include <clocale>

namespace vorlent {
namespace {

std::string SeparatorFromEnvironment() {
    std::setlocale(LC_NUMERIC, "");
    const char* const point = std::localeconv()->decimal_point;
    return point != nullptr && *point != '\0' ? point : ".";
}

}  // namespace

const std::string& LocaleDecimalSeparator() {
    // Read once: setlocale is not safe while another thread formats numbers.
    static const std::string separator = SeparatorFromEnvironment();
    return separator;
}

}  // namespace vorlent
