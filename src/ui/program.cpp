#include "program.h"

#include <QApplication>

#include "about_window.h"
#include "application_title.h"
#include "chart_window.h"
#include "fonts.h"
#include "main_window.h"
#include "sample_window.h"

namespace vorlent {

void PrepareApplication(QApplication& app) {
    // The name, not the display name: Qt would append a display name to
    // every window's caption.
    app.setApplicationName(ApplicationTitle());
    RegisterFontSubstitutes();
}

Program::Program(Dialogs& dialogs)
    : mainWindow_(std::make_unique<MainWindow>(dialogs)),
      aboutWindow_(std::make_unique<AboutWindow>(*mainWindow_)),
      sampleWindow_(std::make_unique<SampleWindow>()),
      chartWindow_(std::make_unique<ChartWindow>()) {
    mainWindow_->AttachWindows(aboutWindow_.get(), chartWindow_.get());
}

Program::~Program() = default;

}  // namespace vorlent
