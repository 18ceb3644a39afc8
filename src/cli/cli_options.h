#pragma once
// The command line of vorlent-cli.

#include <optional>
#include <string>
#include <vector>

#include "column_figures.h"
#include "sheet_layout.h"

namespace vorlent::cli {

enum class Command { Deviation, Pairs, Sheet, Help, Version };

struct Options {
    Command command = Command::Help;
    int precisionIndex = 2;
    Divisor divisor = Divisor::kSampleMinusOne;
    SheetFormat sheetFormat = SheetFormat::kTsv;
    bool sheetXlsx = false;                // --format xlsx, which needs --output FILE
    std::optional<std::string> sheetName;  // --sheet NAME|N
    std::string xName;
    std::string yName;
    std::string inputPath = "-";  // "-" is standard input
    std::optional<std::string> outputPath;
};

// The arguments after the program name. Throws UsageError with a one-line
// reason for an unknown command or option, a missing value, a precision that
// is not 0 to 5, a divisor other than n or n-1, a format other than tsv, csv
// or xlsx, xlsx without an output file (or to standard output), or more than
// one file.
Options ParseArguments(const std::vector<std::string>& args);

struct UsageError {
    std::string reason;
};

extern const char* const kUsage;

}  // namespace vorlent::cli
