#pragma once
// What the windows remember between runs: the folder of the last file opened
// or saved, the divisor of the standard deviation, the main window's size and
// whether the chart shows its least-squares line. All of it is kept in one
// file, ~/.config/vorlent/vorlent.conf; this is the only code that reads or
// writes it.

#include <QSize>
#include <QString>

#include "app/command_choices.h"

namespace vorlent {

QString RememberedFolder();  // the home folder at first
void RememberFolder(const QString& folder);

Divisor RememberedDivisor();  // n - 1 at first
void RememberDivisor(Divisor divisor);

QSize RememberedWindowSize();  // an invalid size at first
void RememberWindowSize(QSize size);

bool RememberedLineShown();  // off at first
void RememberLineShown(bool shown);

// Earlier versions kept the chart's line choice in a file of its own,
// ~/.config/Vorlent/vorlent.conf. Moves it into the one file (unless that
// already holds a choice) and takes it out of the old one, which is removed
// once nothing is left in it. Call at start-up, before any window reads.
void MoveOldChartSetting();

}  // namespace vorlent
