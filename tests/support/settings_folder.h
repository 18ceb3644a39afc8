#pragma once
// Every program that links the test doubles (the window tests, the window
// benchmarks) keeps its settings under a folder of its own, named by
// XDG_CONFIG_HOME before the program starts and removed at exit, never in the
// user's: the program's settings file is SettingsFolder()/vorlent/vorlent.conf.

#include <QString>

namespace vorlent::testing {

QString SettingsFolder();

// Removes every settings file, as on a machine where the program never ran.
void ForgetSettings();

}  // namespace vorlent::testing
