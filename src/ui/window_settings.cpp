/*
 * Each function opens its own short-lived QSettings object, whose destructor writes what was set,
 * so the functions share state only through the stored keys.
 */
#include "window_settings.h"

#include <QDir>
#include <QSettings>

namespace vorlent {
namespace {

// QSettings can be neither copied nor moved; returning a temporary works through C++17's
// guaranteed elision.
QSettings Store() { return QSettings(QStringLiteral("vorlent"), QStringLiteral("vorlent")); }

}  // namespace

QString RememberedFolder() { return Store().value("folder", QDir::homePath()).toString(); }

void RememberFolder(const QString& folder) { Store().setValue("folder", folder); }

Divisor RememberedDivisor() {
    // A missing or unknown text also ends up as n - 1.
    return Store().value("divisor").toString() == QLatin1String("n") ? Divisor::kPopulation
                                                                     : Divisor::kSampleMinusOne;
}

void RememberDivisor(Divisor divisor) {
    Store().setValue("divisor",
                     divisor == Divisor::kPopulation ? QStringLiteral("n") : QStringLiteral("n-1"));
}

QSize RememberedWindowSize() { return Store().value("mainWindowSize").toSize(); }

void RememberWindowSize(QSize size) { Store().setValue("mainWindowSize", size); }

}  // namespace vorlent
