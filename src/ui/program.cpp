/*
 * Prepares the application's name, fonts and translations, then builds the windows and joins them:
 * the main window receives the ones it opens, and the chart's line choice is passed on to be
 * remembered.
 */
#include "program.h"

#include <QApplication>

#include "about_window.h"
#include "application_title.h"
#include "chart_window.h"
#include "fonts.h"
#include "main_window.h"
#include "qt_translations.h"
#include "sample_window.h"
#include "sheet_window.h"
#include "window_settings.h"

namespace vorlent {

void PrepareApplication(QApplication& app) {
    // The name, not the display name: Qt would append a display name to
    // every window's caption.
    app.setApplicationName(ApplicationTitle());
    RegisterFontSubstitutes();
    InstallQtTranslations(app);
}

// `main_` is given references to three other windows, so those must be constructed before it.
Program::Program(Dialogs& dialogs)
    : about_(std::make_unique<AboutWindow>()),
      sample_(std::make_unique<SampleWindow>()),
      chart_(std::make_unique<ChartWindow>(RememberedLineShown())),
      sheet_(std::make_unique<SheetWindow>(dialogs)),
      main_(std::make_unique<MainWindow>(dialogs, *about_, *chart_, *sheet_)) {
    QObject::connect(chart_.get(), &ChartWindow::LineShownChosen, chart_.get(), &RememberLineShown);
}

// Defined here because unique_ptr needs the complete window classes to delete them.
Program::~Program() = default;

}  // namespace vorlent
