/*
 * Keeps a few values in one QSettings store, which each function opens anew through Store() and
 * lets go at the end of its statement or scope, when changes are written. No copy stays in memory,
 * and a reader supplies its own default for a missing key.
 */
#include "ui/shared/window_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace vorlent {
namespace {

QSettings Store() { return QSettings(QStringLiteral("vorlent"), QStringLiteral("vorlent")); }

const QString kLineShownKey = QStringLiteral("chart/leastSquaresLine");

}  // namespace

QString RememberedFolder() { return Store().value("folder", QDir::homePath()).toString(); }

void RememberFolder(const QString& folder) { Store().setValue("folder", folder); }

// Only a stored "n" gives the population divisor; a missing or unknown value gives n - 1.
Divisor RememberedDivisor() {
    return Store().value("divisor").toString() == QLatin1String("n") ? Divisor::kPopulation
                                                                     : Divisor::kSampleMinusOne;
}

void RememberDivisor(Divisor divisor) {
    Store().setValue("divisor",
                     divisor == Divisor::kPopulation ? QStringLiteral("n") : QStringLiteral("n-1"));
}

QSize RememberedWindowSize() { return Store().value("mainWindowSize").toSize(); }

void RememberWindowSize(QSize size) { Store().setValue("mainWindowSize", size); }

bool RememberedLineShown() { return Store().value(kLineShownKey, false).toBool(); }

void RememberLineShown(bool shown) { Store().setValue(kLineShownKey, shown); }

void MoveOldChartSetting() {
    // The organisation's name differs in case only: another folder on Linux.
    QSettings old(QStringLiteral("Vorlent"), QStringLiteral("vorlent"));
    if (!old.contains(kLineShownKey)) return;
    QSettings store = Store();
    // A choice already in the new store wins, and the old one is then just dropped.
    if (!store.contains(kLineShownKey)) {
        store.setValue(kLineShownKey, old.value(kLineShownKey).toBool());
        // Writes at once, so that status() below reports whether the write worked.
        store.sync();
        // Never drop the old choice before the new file holds it.
        if (store.status() != QSettings::NoError) return;
    }
    old.remove(kLineShownKey);
    // Leaves no change pending that the destructor could write out after the file is removed.
    old.sync();
    if (old.allKeys().isEmpty()) {
        const QFileInfo file(old.fileName());
        QFile::remove(file.filePath());
        QDir().rmdir(file.path());  // only when empty
    }
}

}  // namespace vorlent
