/*
 * Asks Qt's system locale at each call and caches nothing.
 */
#include "ui/shared/locale_separator.h"

#include <QLocale>

namespace vorlent {

std::string LocaleDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

}  // namespace vorlent
