#include "chart_settings.h"

#include <QSettings>

namespace vorlent {
namespace {

// The one place that names the settings' organisation and application, so
// that they land in ~/.config/Vorlent/vorlent.conf whatever the window titles.
QSettings Settings() { return QSettings(QStringLiteral("Vorlent"), QStringLiteral("vorlent")); }

const QString kLineShownKey = QStringLiteral("chart/leastSquaresLine");

}  // namespace

bool LoadLineShown() { return Settings().value(kLineShownKey, false).toBool(); }

void SaveLineShown(bool shown) { Settings().setValue(kLineShownKey, shown); }

}  // namespace vorlent
