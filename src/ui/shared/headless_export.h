#pragma once
// What the program's exports without a display share: the offscreen
// application, and the errors told on standard error with their exit codes.

#include <QApplication>
#include <functional>
#include <memory>
#include <string>

namespace vorlent {

// The application on the offscreen platform, prepared as the windows'
// (fonts, translations), without the platform's notices about what a
// picture drawn without a display does not need. Make it before any other.
class HeadlessApplication {
public:
    HeadlessApplication(int& argc, char* argv[]);
    ~HeadlessApplication();
    HeadlessApplication(const HeadlessApplication&) = delete;
    HeadlessApplication& operator=(const HeadlessApplication&) = delete;

private:
    std::unique_ptr<QApplication> app_;
};

// Runs `work`, which sets `imagePath` as soon as it knows it and returns
// the exit code, and turns what it throws into a message on standard error
// and its exit code: 64 bad usage (with `usage`) or unreadable data, 1 a
// computation error, 71 out of memory, 73 the image cannot be created or
// replaced, 74 it cannot be written whole.
int RunHeadlessExport(const char* usage, const std::function<int(std::string& imagePath)>& work);

}  // namespace vorlent
