#pragma once
// Start-up: the application's title and fonts, and its four windows.

#include <memory>

class QApplication;

namespace vorlent {

class Dialogs;
class MainWindow;
class AboutWindow;
class SampleWindow;
class ChartWindow;

// Sets the application title and registers the font substitutes. Call once,
// right after the QApplication is made and before any window is created.
void PrepareApplication(QApplication& app);

// The program's four windows, created hidden and kept until the program
// ends. The main window is centred as it is created.
class Program {
public:
    explicit Program(Dialogs& dialogs);
    ~Program();

    MainWindow& Main() { return *mainWindow_; }
    AboutWindow& About() { return *aboutWindow_; }
    SampleWindow& Sample() { return *sampleWindow_; }
    ChartWindow& Chart() { return *chartWindow_; }

private:
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<AboutWindow> aboutWindow_;
    std::unique_ptr<SampleWindow> sampleWindow_;
    std::unique_ptr<ChartWindow> chartWindow_;
};

}  // namespace vorlent
