#pragma once
// What the main window remembers between runs: the folder of the last file
// opened or saved, the divisor of the standard deviation, the window's size.
// Kept with QSettings under "vorlent/vorlent" (on Linux
// ~/.config/vorlent/vorlent.conf).

#include <QSize>
#include <QString>

#include "column_figures.h"

namespace vorlent {

QString RememberedFolder();  // the home folder at first
void RememberFolder(const QString& folder);

Divisor RememberedDivisor();  // n - 1 at first
void RememberDivisor(Divisor divisor);

QSize RememberedWindowSize();  // an invalid size at first
void RememberWindowSize(QSize size);

}  // namespace vorlent
