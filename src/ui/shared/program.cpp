/*
 * Prepares the application, then builds the windows and links the chart's line setting to its
 * stored value. The stored choice is read as the chart window is created, and later choices are
 * written back through a signal.
 */
#include "ui/shared/program.h"

#include <QApplication>

#include "ui/chart/chart_window.h"
#include "ui/main/about_window.h"
#include "ui/main/main_window.h"
#include "ui/main/sample_window.h"
#include "ui/shared/application_title.h"
#include "ui/shared/fonts.h"
#include "ui/shared/qt_translations.h"
#include "ui/shared/window_settings.h"
#include "ui/sheet/sheet_window.h"

namespace vorlent {

void PrepareApplication(QApplication& app) {
    // The name, not the display name: Qt would append a display name to
    // every window's caption.
    app.setApplicationName(ApplicationTitle());
    RegisterFontSubstitutes();
    InstallQtTranslations(app);
}

// Members are built in the order the class declares them, so the windows passed to the main window
// must be declared before it. Destruction runs in reverse, and the main window goes before those
// it refers to.
Program::Program(Dialogs& dialogs)
    : about_(std::make_unique<AboutWindow>()),
      sample_(std::make_unique<SampleWindow>()),
      chart_(std::make_unique<ChartWindow>(RememberedLineShown())),
      sheet_(std::make_unique<SheetWindow>(dialogs)),
      main_(std::make_unique<MainWindow>(dialogs, *about_, *chart_, *sheet_)) {
    QObject::connect(chart_.get(), &ChartWindow::LineShownChosen, chart_.get(), &RememberLineShown);
}

// Defined here because the window types are complete here, as the unique pointers need to delete
// them.
Program::~Program() = default;

}  // namespace vorlent
