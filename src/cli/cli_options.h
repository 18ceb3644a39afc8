#pragma once
// The command line of vorlent-cli.

#include <optional>
#include <string>
#include <vector>

#include "app/command_choices.h"
#include "app/sheet_command.h"

namespace vorlent::cli {

enum class Command { Deviation, Pairs, Sheet, Summary, Help, Version };

struct Options {
    Command command = Command::Help;
    Command helpTopic = Command::Help;  // with Help: the command whose help is asked for
    int precisionIndex = 2;
    Divisor divisor = Divisor::kSampleMinusOne;
    std::string xName;
    std::string yName;
    std::string inputPath = "-";            // "-" is standard input
    bool byFile = false;                    // --by-file: each of `gradeFiles` is a class (組)
    std::vector<std::string> gradeFiles;    // with --by-file, in the order given
    std::optional<std::string> outputPath;  // "-" is standard output
    SheetFormat sheetFormat = SheetFormat::kTsv;
    bool sheetXlsx = false;                      // --format xlsx, which needs --output FILE
    bool sheetFormatGiven = false;               // --format given; otherwise the --output file's extension
    std::optional<std::string> sheetName;        // --sheet NAME|N
    std::vector<ColumnPick> columnPicks;         // --scores and --not-scores, in their order
    bool onlyPicked = false;                     // --scores names every subject
    HeaderChoice header = HeaderChoice::kGuess;  // --header yes|no
    GroupChoice groups = GroupChoice::kGuess;    // --by COLUMN|none
    ColumnPick groupColumn;                      // --by COLUMN
    bool menuHints = false;                      // --hints menu: notices name the page's choice
    bool fixedDecimals = false;                  // --fixed
};

// The arguments after the program name. An option's value follows it as the
// next argument or after "=" ("--precision 3", "--precision=3"). Throws
// UsageError with a one-line reason for an unknown command or option, an
// option of another command, a missing or bad value (an empty --scores list
// among them), or more than one file (for sheet --by-file, fewer than two,
// or standard input among them). For sheet without --format, the
// --output file's extension chooses the format: .xlsx, .csv, .tsv or .txt
// (in any case of letters); any other is TSV.
Options ParseArguments(const std::vector<std::string>& args);

struct UsageError {
    std::string reason;
};

// The input file cannot be read or is not text: said in one line, with no
// usage text after it, since the command line itself was right (exit 64).
struct InputFileError {
    std::string reason;
};

// One synopsis line per command.
std::string UsageText();

// The synopsis, every option, the input format and the exit codes; for a
// command's `topic`, that command's alone.
std::string HelpText(Command topic = Command::Help);

// The exit codes and what they mean.
std::string ExitCodeLines();

}  // namespace vorlent::cli
