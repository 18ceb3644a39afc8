#include "ui/shared/program_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vorlent {
namespace {

// The options QGuiApplication and QApplication take from the command line;
// Qt also accepts them with two dashes.
constexpr std::array<std::string_view, 12> kQtOptionsWithValue = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-style",           "-stylesheet",         "-display",       "-qmljsdebugger"};
constexpr std::array<std::string_view, 5> kQtFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                                      "-sync"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ProgramRequest ParseProgramArguments(const std::vector<std::string>& args) {
    using Action = ProgramRequest::Action;
    if (!args.empty() && args.front() == "--export-chart") return {Action::kExportChart, {}, {}};
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return {Action::kHelp, {}, {}};
    }
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--version") return {Action::kVersion, {}, {}};
    }

    ProgramRequest request;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || arg.empty() || arg.front() != '-') {
            // Only the first file is opened, as the desktop entry hands over one.
            if (request.file.empty()) request.file = arg;
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view name = arg;
        if (name.starts_with("--")) name.remove_prefix(1);
        const bool joinedValue = name.find('=') != std::string_view::npos;
        name = name.substr(0, name.find('='));
        if (Contains(kQtFlags, name) && !joinedValue) continue;
        if (Contains(kQtOptionsWithValue, name)) {
            if (!joinedValue && ++i == args.size())
                return {Action::kUsageError, {}, "option " + arg + " needs a value"};
            continue;
        }
        return {Action::kUsageError, {}, "unknown option " + arg};
    }
    return request;
}

const char* ProgramUsage() {
    return "usage: vorlent [FILE]\n"
           "       vorlent --export-chart IMAGE [--line] [--x-name TEXT] [--y-name TEXT]\n"
           "                              [--precision N] [--size WxH] [DATAFILE]\n"
           "       vorlent --help | --version\n"
           "\n"
           "Opens the window, with FILE in the input box when one is named: a text file\n"
           "(UTF-8, Shift-JIS or UTF-16) or the number columns of a .xlsx or .ods file.\n"
           "Qt's own options (-platform NAME, -style NAME, ...) are passed to Qt.\n"
           "\n"
           "  --export-chart IMAGE  draw the scatter chart of DATAFILE's pairs (standard\n"
           "                        input when omitted or -) without a display and write\n"
           "                        it to IMAGE (.png, .svg or .pdf)\n"
           "    --line              with the least-squares line, its equation and r\n"
           "    --x-name TEXT       the x axis's title (default ｘ→)\n"
           "    --y-name TEXT       the y axis's title (default ｙ→)\n"
           "    --precision N       decimals of the equation, 0 to 5 (default 2)\n"
           "    --size WxH          the picture's size in pixels (default 545x381)\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n";
}

}  // namespace vorlent
