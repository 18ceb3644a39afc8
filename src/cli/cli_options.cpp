#include "cli_options.h"

namespace vorlent::cli {

const char* const kUsage =
    "usage: vorlent-cli deviation [--precision N] [--divisor n|n-1] [--output FILE] [FILE]\n"
    "       vorlent-cli pairs [--precision N] [--divisor n|n-1] [--x-name TEXT] [--y-name TEXT] [--output "
    "FILE] "
    "[FILE]\n"
    "       vorlent-cli sheet [--precision N] [--divisor n|n-1] [--format tsv|csv|xlsx] [--sheet NAME|N]\n"
    "                         [--output FILE] [FILE]\n"
    "       vorlent-cli --help | --version\n";

namespace {

int ParsePrecision(const std::string& text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '5')
        throw UsageError{"--precision takes a whole number from 0 to 5, not '" + text + "'"};
    return text[0] - '0';
}

Divisor ParseDivisor(const std::string& text) {
    if (text == "n") return Divisor::kPopulation;
    if (text == "n-1") return Divisor::kSampleMinusOne;
    throw UsageError{"--divisor takes n or n-1, not '" + text + "'"};
}

void ParseSheetFormat(const std::string& text, Options& options) {
    options.sheetXlsx = text == "xlsx";
    if (text == "tsv")
        options.sheetFormat = SheetFormat::kTsv;
    else if (text == "csv")
        options.sheetFormat = SheetFormat::kCsv;
    else if (!options.sheetXlsx)
        throw UsageError{"--format takes tsv, csv or xlsx, not '" + text + "'"};
}

}  // namespace

Options ParseArguments(const std::vector<std::string>& args) {
    Options options;
    if (args.empty()) throw UsageError{"no command given"};
    const std::string& command = args[0];
    if (command == "--help" || command == "-h") return options;
    if (command == "--version") {
        options.command = Command::Version;
        return options;
    }
    if (command == "deviation")
        options.command = Command::Deviation;
    else if (command == "pairs")
        options.command = Command::Pairs;
    else if (command == "sheet")
        options.command = Command::Sheet;
    else
        throw UsageError{"unknown command '" + command + "'"};

    bool haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError{arg + " needs a value"};
            return args[++i];
        };
        const bool pairsOnly = arg == "--x-name" || arg == "--y-name";
        if (pairsOnly && options.command != Command::Pairs)
            throw UsageError{arg + " belongs to the pairs command"};
        if ((arg == "--format" || arg == "--sheet") && options.command != Command::Sheet)
            throw UsageError{arg + " belongs to the sheet command"};
        if (arg == "--help" || arg == "-h") {
            options.command = Command::Help;
            return options;
        } else if (arg == "--precision") {
            options.precisionIndex = ParsePrecision(value());
        } else if (arg == "--divisor") {
            options.divisor = ParseDivisor(value());
        } else if (arg == "--format") {
            ParseSheetFormat(value(), options);
        } else if (arg == "--sheet") {
            options.sheetName = value();
        } else if (arg == "--x-name") {
            options.xName = value();
        } else if (arg == "--y-name") {
            options.yName = value();
        } else if (arg == "--output") {
            options.outputPath = value();
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            throw UsageError{"unknown option '" + arg + "'"};
        } else {
            if (haveFile) throw UsageError{"more than one input file"};
            options.inputPath = arg;
            haveFile = true;
        }
    }
    if (options.sheetXlsx && (!options.outputPath || *options.outputPath == "-"))
        throw UsageError{"--format xlsx writes a file: give it with --output FILE"};
    return options;
}

}  // namespace vorlent::cli
