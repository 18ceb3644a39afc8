#pragma once
// What the window program is asked to do by its arguments, decided before
// anything needs a display:
//   vorlent [QT-OPTION ...] [FILE]
//   vorlent --export-chart IMAGE [OPTION ...] [DATAFILE]
//   vorlent --export-boxplot FILE --output IMAGE [OPTION ...]
//   vorlent --help | --version
// Qt's own options (-platform NAME, -style=NAME, -reverse, ...) are left to
// Qt; "--" ends the options, so that a file named "-x" can be opened.

#include <string>
#include <vector>

namespace vorlent {

struct ProgramRequest {
    enum class Action { kWindow, kHelp, kVersion, kExportChart, kExportBoxPlot, kUsageError };
    Action action = Action::kWindow;
    std::string file;   // kWindow: the file to open, empty for none
    std::string error;  // kUsageError: the reason, in one line
};

// The arguments after the program's name.
//   {} -> kWindow          {"a.txt"} -> kWindow, "a.txt"
//   {"-platform", "xcb", "a.txt"} -> kWindow, "a.txt"
//   {"a.txt", "--help"} -> kHelp          {"--export-chart", ...} -> kExportChart
//   {"--frobnicate"} -> kUsageError, "unknown option --frobnicate"
ProgramRequest ParseProgramArguments(const std::vector<std::string>& args);

// The text of `vorlent --help`.
const char* ProgramUsage();

}  // namespace vorlent
