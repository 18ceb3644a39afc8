#pragma once
// The decimal separator the user's locale asks for.

#include <locale.h>

#include <string>

namespace vorlent {

// The decimal separator of the locale the environment names (LC_ALL, then
// LC_NUMERIC, then LANG), as the C library reads it: "," under de_DE.UTF-8,
// "." under C, C.UTF-8, ja_JP.UTF-8, and under any locale that is not
// installed. Sets the program's LC_NUMERIC from the environment on the first
// call (the windows' QApplication has set every category so already) and
// keeps the answer. Both programs pass it to NumberText and ParseNumber.
const std::string& LocaleDecimalSeparator();

// While it lives, the calling thread's C library writes and reads numbers
// with the full stop ("%g" gives "72.5"), whatever the user's locale: for a
// library that prints numbers into a file format (libxlsxwriter's cell values
// and column widths), which a comma would break.
class FullStopNumbersInThisThread {
public:
    FullStopNumbersInThisThread();
    ~FullStopNumbersInThisThread();
    FullStopNumbersInThisThread(const FullStopNumbersInThisThread&) = delete;
    FullStopNumbersInThisThread& operator=(const FullStopNumbersInThisThread&) = delete;

private:
    locale_t numbers_ = locale_t{};
    locale_t previous_ = locale_t{};
};

}  // namespace vorlent
