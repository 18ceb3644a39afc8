#include "platform/locale_separator.h"

#include <clocale>
#include <new>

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

FullStopNumbersInThisThread::FullStopNumbersInThisThread() {
    // The user's locale in every other part (texts, character classes).
    const locale_t user = duplocale(LC_GLOBAL_LOCALE);
    if (user == locale_t{}) throw std::bad_alloc();
    numbers_ = newlocale(LC_NUMERIC_MASK, "C", user);
    if (numbers_ == locale_t{}) {
        freelocale(user);
        throw std::bad_alloc();
    }
    previous_ = uselocale(numbers_);
}

FullStopNumbersInThisThread::~FullStopNumbersInThisThread() {
    uselocale(previous_);
    freelocale(numbers_);
}

}  // namespace vorlent
