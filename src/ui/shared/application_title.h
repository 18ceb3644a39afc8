#pragma once

#include <QString>

namespace vorlent {

// The caption of information boxes and error reports, and the program's name.
inline QString ApplicationTitle() { return QStringLiteral("Vorlent & STATISTICS"); }

}  // namespace vorlent
