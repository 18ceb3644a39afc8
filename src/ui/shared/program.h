#pragma once
// Start-up: the application's title and fonts, and its windows.

#include <memory>

class QApplication;

namespace vorlent {

class AboutWindow;
class ChartWindow;
class Dialogs;
class MainWindow;
class SampleWindow;
class SheetWindow;

// Sets the application title, registers the font substitutes and installs
// Qt's own Japanese texts (qt_translations.h). Call once,
// right after the QApplication is made and before any window is created.
void PrepareApplication(QApplication& app);

// The program's windows, created hidden and kept until the program
// ends. The main window comes last, so that it is given the windows its
// commands open; it is centred as it is created.
class Program {
public:
    explicit Program(Dialogs& dialogs);
    ~Program();

    MainWindow& Main() { return *main_; }
    AboutWindow& About() { return *about_; }
    SampleWindow& Sample() { return *sample_; }
    ChartWindow& Chart() { return *chart_; }
    SheetWindow& Sheet() { return *sheet_; }

private:
    std::unique_ptr<AboutWindow> about_;
    std::unique_ptr<SampleWindow> sample_;
    std::unique_ptr<ChartWindow> chart_;
    std::unique_ptr<SheetWindow> sheet_;
    std::unique_ptr<MainWindow> main_;
};

}  // namespace vorlent
