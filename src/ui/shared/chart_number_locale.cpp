#include "ui/shared/chart_number_locale.h"

#include "platform/locale_separator.h"

namespace vorlent {

QLocale ChartNumberLocale() {
    // Qt's own locale data knows locales the C library may not have
    // installed; where the two disagree, the figures' separator wins.
    QLocale locale = QLocale::system();
    if (locale.decimalPoint() != QString::fromStdString(LocaleDecimalSeparator())) locale = QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

}  // namespace vorlent
