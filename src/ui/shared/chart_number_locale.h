#pragma once

#include <QLocale>

namespace vorlent {

// The locale the charts write their axis numbers in: the decimal separator
// of the figures (LocaleDecimalSeparator), never a group separator.
QLocale ChartNumberLocale();

}  // namespace vorlent
