/*
 * Turns the command line into Options and writes the usage and help texts from the same tables.
 * Each option is an OptionSpec constant with its name, help and the function that stores its
 * value; Commands() says which command takes which options and in what order. ParseArguments
 * passes one command's option names to ReadOptions, which calls back with an index into that
 * command's list, and the setter at that index checks the value. Rules that join several options
 * are checked once the arguments have been read. A bad value or combination leaves as a
 * UsageError.
 */
#include "cli/cli_options.h"

#include <algorithm>
#include <span>

#include "app/command_options.h"
#include "app/shown_text.h"

namespace vorlent::cli {
namespace {

// One option as both the parser and the help see it. The constants below fill it by position, so a
// new field belongs at the end with a default, as takesValue has, or every constant must change.
struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* help;
    // A plain function pointer, so a lambda given here cannot capture anything; what it needs has
    // to come through Options or the value.
    void (*apply)(Options&, const std::string& value);
    bool takesValue = true;
};

// The length test comes first, so text[0] is read from a one-character string. It also refuses "",
// "10", "+3" and "03"; "3" becomes '3' - '0' = 3, within the range 0 to 5.
void SetPrecision(Options& options, const std::string& text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '5')
        throw UsageError{"--precision には 0 から 5 の整数を指定します（'" + ShownText(text) +
                         "' は使えません）"};
    options.precisionIndex = text[0] - '0';
}

// The words are compared exactly: "N" or "n - 1" is refused. Without the option, Options keeps its
// own default, the n-1 divisor.
void SetDivisor(Options& options, const std::string& text) {
    if (text == "n")
        options.divisor = Divisor::kPopulation;
    else if (text == "n-1")
        options.divisor = Divisor::kSampleMinusOne;
    else
        throw UsageError{"--divisor には n か n-1 を指定します（'" + ShownText(text) + "' は使えません）"};
}

// Marks the format as given, which makes TakeFormatFromExtension leave it alone even if the file
// is called result.csv. xlsx is a separate flag beside sheetFormat and is set anew on each call,
// so a later tsv or csv also clears an earlier xlsx.
void SetSheetFormat(Options& options, const std::string& text) {
    options.sheetFormatGiven = true;
    options.sheetXlsx = text == "xlsx";
    if (options.sheetXlsx)
        return;
    else if (text == "tsv")
        options.sheetFormat = SheetFormat::kTsv;
    else if (text == "csv")
        options.sheetFormat = SheetFormat::kCsv;
    else
        throw UsageError{"--format には tsv、csv、xlsx のどれかを指定します（'" + ShownText(text) +
                         "' は使えません）"};
}

const OptionSpec kPrecision{"--precision", "N", "decimal places of the figures, 0 to 5 (default 2)",
                            SetPrecision};
const OptionSpec kDivisor{"--divisor", "n|n-1",
                          "what the variance divides the variation by:\n"
                          "                        n (population) or n-1 (default)",
                          SetDivisor};
const OptionSpec kXName{"--x-name", "TEXT", "name of the first column (default データⅠ)",
                        [](Options& o, const std::string& v) { o.xName = v; }};
const OptionSpec kYName{"--y-name", "TEXT", "name of the second column (default データⅡ)",
                        [](Options& o, const std::string& v) { o.yName = v; }};
const OptionSpec kOutput{"--output", "FILE",
                         "write the result to FILE instead of standard output, replacing\n"
                         "                        it only once complete: for deviation and pairs the bytes\n"
                         "                        of the window's saved file (Shift-JIS, CR LF), for sheet\n"
                         "                        its UTF-8 text (as csv, the window's UTF-8 CSV file:\n"
                         "                        byte-order mark, CR LF); - is standard output",
                         [](Options& o, const std::string& v) { o.outputPath = v; }};
const OptionSpec kFormat{"--format", "tsv|csv|xlsx",
                         "the class sheet as tab- or comma-separated text, or as a\n"
                         "                        workbook (xlsx, needs --output FILE); without it, as\n"
                         "                        the --output file's extension says (.xlsx, .csv, .tsv\n"
                         "                        or .txt), otherwise tsv",
                         SetSheetFormat};
// The sheet as "N" (a number from 1), "name:TEXT", or a name that is not all digits.
void SetSheet(Options& options, const std::string& text) {
    // True for "2" and "007", false for "3年" and for the empty string, which would otherwise count
    // as all digits because find_first_not_of finds nothing in it.
    const bool number = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (text.empty() || text == "name:")
        throw UsageError{"--sheet にはシートの番号か名前を指定します（名前は name:名前 とも書けます）"};
    // Catches "0" and also "000": a number made of zeros alone has no sheet when counting starts
    // from 1. "010" passes, since it holds a 1.
    if (number && text.find_first_not_of('0') == std::string::npos)
        throw UsageError{"--sheet の番号は 1 から数えます（'" + ShownText(text) + "' は使えません）"};
    // Kept as typed, with any "name:" prefix still on it, so whoever reads sheetName has to tell a
    // number from a name again.
    options.sheetName = text;
}

const OptionSpec kSheet{"--sheet", "N|name:NAME",
                        "the sheet of a .xlsx or .ods file: the N-th from 1, or the\n"
                        "                        one named NAME (name: may be left out when NAME\n"
                        "                        is not all digits); default the sheet the file\n"
                        "                        opens on, never a hidden one; the sheet read is\n"
                        "                        said on standard error",
                        SetSheet};

// Columns named by header or number from 1, separated by commas; a list
// that names none is refused rather than taken as no choice.
void AddColumnPicks(Options& options, const std::string& list, bool score) {
    // Both --scores and --not-scores append to the same list, so it may already hold picks from an
    // earlier option. Comparing sizes shows whether this list added one; testing for an empty
    // vector would miss that.
    const std::size_t before = options.columnPicks.size();
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further comma find returns npos, and min turns that into the end of the list.
        // Left as npos, the step start = comma + 1 would wrap to 0 and the loop would begin again
        // without end.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        // Empty pieces are skipped: "a,,b" has length 4 and gives a (0 to 1), nothing at 2, then b
        // (3 to 4), after which start is 5 and the loop ends. A list such as "," adds nothing and
        // is refused below.
        if (comma > start)
            options.columnPicks.push_back({list.substr(start, comma - start), ColumnPick::kByName, score});
        // A comma is a separator wherever it stands, so a header that contains one is split here;
        // such a column has to be given by its number.
        start = comma + 1;
    }
    if (options.columnPicks.size() == before)
        throw UsageError{std::string(score ? "--scores" : "--not-scores") +
                         " には列の見出しか番号を指定します（'" + ShownText(list) + "' は使えません）"};
}

// Beyond adding picks, --scores sets onlyPicked, which --not-scores leaves as it is. When both are
// given, onlyPicked is therefore true whatever their order.
const OptionSpec kScores{"--scores", "COLUMNS",
                         "科目として計算する列（見出しか 1 からの列番号、コンマ区切り）",
                         [](Options& o, const std::string& v) {
                             AddColumnPicks(o, v, true);
                             o.onlyPicked = true;
                         }};
const OptionSpec kNotScores{"--not-scores", "COLUMNS",
                            "科目として計算しない列（出席番号など。見出しか列番号）",
                            [](Options& o, const std::string& v) { AddColumnPicks(o, v, false); }};

// The sheet's format as the output file's extension names it, when --format
// does not: a .csv file that is TSV inside opens as one column.
void TakeFormatFromExtension(Options& options) {
    // With any of these conditions the format stays as it is: --format wins over the extension,
    // and without --output there is no name to look at.
    if (options.command != Command::Sheet || options.sheetFormatGiven || !options.outputPath) return;
    const std::string& name = *options.outputPath;
    const std::size_t dot = name.rfind('.');
    // A dot followed later by a slash belongs to a directory: in "out.d/result" the last dot is at
    // 3 and a slash stands at 5, so the file has no extension. "-" has no dot and returns here
    // too.
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos) return;
    std::string extension = name.substr(dot + 1);
    // Lower-cases A to Z alone, whatever the locale, so RESULT.XLSX counts as xlsx while the bytes
    // of non-ASCII letters are left as they are.
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Other extensions, .tsv and .txt among them, need no branch: sheetFormat still holds its
    // default, TSV, because --format was not given.
    if (extension == "xlsx")
        options.sheetXlsx = true;
    else if (extension == "csv")
        options.sheetFormat = SheetFormat::kCsv;
}
// The header field has a third state, kGuess, which stays in place when this setter is not called;
// that is why yes and no map to an enum and not to a bool.
void SetHeader(Options& options, const std::string& text) {
    if (text != "yes" && text != "no")
        throw UsageError{"--header には yes か no を指定します（'" + ShownText(text) + "' は使えません）"};
    options.header = text == "yes" ? HeaderChoice::kYes : HeaderChoice::kNo;
}
const OptionSpec kHeader{"--header", "yes|no",
                         "1行目を見出しとして読むか（yes）、データとして読むか（no）。\n"
                         "                        なければ表から判断し、判断を標準エラーに書く",
                         SetHeader};
void SetGroups(Options& options, const std::string& text) {
    if (text.empty())
        throw UsageError{"--by には組の列の見出しか番号、または none を指定します（'' は使えません）"};
    // The word "none" is taken before any column name, so a column headed none has to be chosen by
    // its number. A group choice other than kGuess also tells CheckInputFiles that --by was given.
    options.groups = text == "none" ? GroupChoice::kNone : GroupChoice::kColumn;
    options.groupColumn = {text};
}
const OptionSpec kBy{"--by", "COLUMN|none",
                     "組の列（見出しか 1 からの列番号）。組ごとの順位と集計を加える。\n"
                     "                        なければ見出しの 組・クラス・学級・Class の列。none で分けない",
                     SetGroups};
void SetHints(Options& options, const std::string& text) {
    if (text != "option" && text != "menu")
        throw UsageError{"--hints には option か menu を指定します（'" + ShownText(text) +
                         "' は使えません）"};
    // The words are checked above, so false here means "option", which is also the default in
    // Options.
    options.menuHints = text == "menu";
}
// A switch: takesValue is false at the end, the empty value name is not printed, and the setter
// ignores its second argument. CheckInputFiles applies the rules about how many files go with it.
const OptionSpec kByFile{
    "--by-file", "",
    "ファイルを一つずつ組として合わせて読む（1組.csv 2組.csv …、二つ以上）。\n"
    "                        組の名前はファイル名から。見出しの行はどのファイルも同じであること",
    [](Options& o, const std::string&) { o.byFile = true; }, false};
const OptionSpec kHints{"--hints", "option|menu",
                        "計算しなかった列の知らせに、計算する方法として --scores を書くか（option）、\n"
                        "                        画面の「科目として計算する」を書くか（menu、ページ用）",
                        SetHints};
const OptionSpec kFixed{"--fixed", "", "偏差値・平均値などを精度の桁数そろえで書く（63.30、50.00）",
                        [](Options& o, const std::string&) { o.fixedDecimals = true; }, false};

// A command with the options it accepts. The order of the pointers is the order shown in the
// synopsis and help, and also the numbering ParseArguments relies on for the index it gets back.
struct CommandSpec {
    const char* name;
    Command command;
    std::vector<const OptionSpec*> options;
};

// Built on the first call and kept until the program ends, so references, iterators and OptionSpec
// pointers taken from it stay valid. To give an existing option to another command, add its
// pointer here; parsing, usage and help then follow.
const std::vector<CommandSpec>& Commands() {
    static const std::vector<CommandSpec> commands = {
        {"deviation", Command::Deviation, {&kPrecision, &kDivisor, &kOutput}},
        {"pairs", Command::Pairs, {&kPrecision, &kDivisor, &kXName, &kYName, &kOutput}},
        {"sheet",
         Command::Sheet,
         {&kPrecision, &kDivisor, &kFormat, &kSheet, &kHeader, &kScores, &kNotScores, &kBy, &kByFile, &kHints,
          &kFixed, &kOutput}},
        {"summary", Command::Summary, {&kPrecision}},
    };
    return commands;
}

// Returns null when the list lacks the name; OwnerOf uses that as its yes or no. name is a
// std::string, so == compares the characters and not the pointers.
const OptionSpec* Find(std::span<const OptionSpec* const> options, const std::string& name) {
    const auto found =
        std::find_if(options.begin(), options.end(), [&](const OptionSpec* o) { return name == o->name; });
    return found == options.end() ? nullptr : *found;
}

// The command that has the option, for the message about a misplaced one.
const CommandSpec* OwnerOf(const std::string& name) {
    // Takes the first command in table order. For "--divisor" after summary that is deviation,
    // although pairs and sheet have the option too, so the message names one owner and not the
    // full list.
    for (const CommandSpec& c : Commands())
        if (Find(c.options, name)) return &c;
    return nullptr;
}

std::string Reason(const OptionError& error) {
    switch (error.fault) {
        case OptionFault::kUnknown:
            // An option this command lacks may still exist elsewhere; naming that command helps
            // more than calling the option unknown. With no owner, the argument is shown through
            // ShownText, as it can hold whatever was typed.
            if (const CommandSpec* owner = OwnerOf(error.name))
                return error.name + " は " + owner->name + " コマンドのオプションです";
            return "'" + ShownText(error.argument) + "' というオプションはありません";
        case OptionFault::kNoValue:
            return error.name + " の値がありません";
        case OptionFault::kValueNotTaken:
            // This case leaves the switch for the return at the end, which also gives the function
            // a value on every path.
            break;
    }
    return error.name + " は値をとりません";
}

// Builds one line from the table, for example "vorlent-cli summary [--precision N] [FILE]". A
// switch such as --fixed appears without a value name, and the prefix "usage: " is left to the
// caller.
std::string SynopsisLine(const CommandSpec& c) {
    std::string text = std::string("vorlent-cli ") + c.name;
    for (const OptionSpec* o : c.options)
        text += std::string(" [") + o->name + (o->takesValue ? std::string(" ") + o->valueName : "") + "]";
    return text + " [FILE]\n";
}

std::string OptionLines(const std::vector<const OptionSpec*>& options) {
    std::string text =
        "Options (a value follows its option or is joined to it by \"=\": --precision 3 or\n"
        "--precision=3):\n";
    for (const OptionSpec* o : options) {
        std::string head =
            std::string("  ") + o->name + (o->takesValue ? std::string(" ") + o->valueName : "");
        // Pads the head to column 24 but keeps at least two spaces. "  --precision N" has 15
        // characters and becomes 24; "  --format tsv|csv|xlsx" has 23, so 25 wins and its help
        // starts one column later. Further help lines carry their own indentation inside the text.
        head.resize(std::max<std::size_t>(head.size() + 2, 24), ' ');
        text += head + o->help + "\n";
    }
    return text;
}

// What one command does and reads, for its own help.
const char* CommandSummary(Command command) {
    // No default label, so a compiler that checks enum switches can point out a new Command
    // without a summary. Help and Version fall through to the empty string; HelpText calls this
    // just for commands in the table.
    switch (command) {
        case Command::Deviation:
            return "Every value's deviation value and the basic statistics of the values: the\n"
                   "lines the window's 偏差値変換 shows.\n"
                   "\n"
                   "Input: one value per line (digits and \".\" only, at least two lines).\n";
        case Command::Pairs:
            return "The statistics of x,y pairs, their correlation and the least-squares line: the\n"
                   "lines the window's 二変数のデータ shows.\n"
                   "\n"
                   "Input: one x,y pair per line.\n";
        case Command::Sheet:
            return "A class table back with each score column's deviation values and ranks, in\n"
                   "the input's row order, and a summary; with two or more score columns the\n"
                   "per-row total too. With a column of classes (組), each rank within the\n"
                   "row's class too, and a summary of each class. Cells the score columns\n"
                   "cannot use are reported on standard error.\n"
                   "\n"
                   "Input: a table (names and scores, a header row optional), its cells\n"
                   "separated by tabs when a tab stands outside the quoted cells, otherwise by\n"
                   "commas; or a .xlsx or .ods file.\n";
        case Command::Summary:
            return "The count, the mean and the textbook's quartiles of the values, one figure a\n"
                   "line: 標本数, 平均, 最小値, 第1四分位数, 中央値, 第3四分位数, 最大値, 範囲,\n"
                   "四分位範囲, 四分位偏差, 最頻値. The quartiles are the medians of the lower\n"
                   "and the upper half; for an odd count the median is in neither half.\n"
                   "\n"
                   "Input: one value per line, as for deviation.\n";
        case Command::Help:
        case Command::Version:
            break;
    }
    return "";
}

// Used in a single command's help. The general help in HelpText words the same facts itself, so a
// change to the accepted encodings or line ends has to be made in both.
const char* const kInputAndOutput =
    "FILE, or standard input when FILE is omitted or -, is text in UTF-8 (with or\n"
    "without a byte-order mark), Shift-JIS, or UTF-16 with a byte-order mark; lines\n"
    "end with LF, CR LF or CR. The results are written to standard output in UTF-8.\n";

// One file, or with --by-file one file per class.
void CheckInputFiles(Options& options) {
    // Only sheet can arrive here with more than one file, as ParseArguments refuses a second one
    // for the other commands while reading. The list is emptied because inputPath already holds
    // the single file; gradeFiles is therefore non-empty just with --by-file.
    if (!options.byFile) {
        if (options.gradeFiles.size() > 1) throw UsageError{"入力ファイルは一つだけです"};
        options.gradeFiles.clear();
        return;
    }
    // Anything but kGuess means --by was given, and that includes --by none, which is refused
    // together with --by-file as well.
    if (options.groups != GroupChoice::kGuess) throw UsageError{"--by と --by-file は一緒には使えません"};
    if (options.gradeFiles.size() < 2) throw UsageError{"--by-file には組のファイルを二つ以上指定します"};
    for (const std::string& path : options.gradeFiles)
        if (path == "-") throw UsageError{"--by-file では標準入力は読めません"};
}

}  // namespace

// Reads args[0] as the command and the rest as its options and files. The setters fill options as
// the arguments are read, so the checks that need the whole line come after ReadOptions, in an
// order that matters.
Options ParseArguments(const std::vector<std::string>& args) {
    Options options;
    if (args.empty()) throw UsageError{"コマンドがありません"};
    const std::string& command = args[0];
    // A default Options already has Help as both command and topic, which HelpText answers with
    // the general text. Arguments after this word are not looked at.
    if (command == "--help" || command == "-h") return options;
    if (command == "--version") {
        options.command = Command::Version;
        return options;
    }
    const auto& commands = Commands();
    const auto spec = std::find_if(commands.begin(), commands.end(),
                                   [&](const CommandSpec& c) { return command == c.name; });
    if (spec == commands.end()) throw UsageError{"'" + ShownText(command) + "' というコマンドはありません"};
    options.command = spec->command;

    std::vector<OptionName> names;
    // Must keep the order of spec->options: the index the callback receives is a position in names
    // and is used directly on spec->options below.
    for (const OptionSpec* o : spec->options) names.push_back({o->name, o->takesValue});
    static constexpr std::string_view kHelpWords[] = {"--help", "-h"};
    bool haveFile = false;
    try {
        const std::optional<std::string> help =
            ReadOptions(std::vector<std::string>(args.begin() + 1, args.end()), {names, kHelpWords},
                        {[&](std::size_t index, const std::string& value) {
                             // A UsageError thrown by a setter passes the catch below untouched,
                             // since that one takes OptionError alone, and reaches the caller with
                             // its own text.
                             spec->options[index]->apply(options, value);
                         },
                         [&](const std::string& operand) {
                             // sheet's files are counted once --by-file may have come
                             if (haveFile && options.command != Command::Sheet)
                                 throw UsageError{"入力ファイルは一つだけです"};
                             // The first file goes into inputPath even for --by-file, while
                             // gradeFiles collects each one. Without a file inputPath stays "-",
                             // standard input.
                             if (!haveFile) options.inputPath = operand;
                             options.gradeFiles.push_back(operand);
                             haveFile = true;
                         }});
        // Returns before the checks below, so "sheet --by-file --help" shows sheet's help and does
        // not complain about missing files. The command moves to helpTopic because command itself
        // must say Help.
        if (help) {
            options.helpTopic = options.command;
            options.command = Command::Help;
            return options;
        }
    } catch (const OptionError& error) {
        throw UsageError{Reason(error)};
    }
    CheckInputFiles(options);
    // Comes before the extension and "-" tests, which assume a name is there; "--output=" would
    // otherwise get through as a path of no characters.
    if (options.outputPath && options.outputPath->empty()) throw UsageError{"--output のファイル名が空です"};
    // Has to run before the next check, because a name ending in .xlsx can set sheetXlsx here.
    TakeFormatFromExtension(options);
    // A workbook needs a real file, so neither a missing --output nor "-" will do. When the flag
    // came from the extension, a path is present and this passes.
    if (options.sheetXlsx && (!options.outputPath || *options.outputPath == "-"))
        throw UsageError{
            "--format xlsx はファイルに書き出します: --output FILE で書き出すファイルを指定してください"};
    return options;
}

// The first line starts with "usage: " and the others with seven spaces, the same width, so the
// command names stand in one column.
std::string UsageText() {
    std::string text;
    for (const CommandSpec& c : Commands()) text += (text.empty() ? "usage: " : "       ") + SynopsisLine(c);
    text += "       vorlent-cli --help | --version\n";
    return text;
}

// A topic found in the table gets that command's page. Help, the default, and Version are not in
// the table and fall through to the general text, which lists the options of every command.
std::string HelpText(Command topic) {
    const auto& commands = Commands();
    const auto own = std::find_if(commands.begin(), commands.end(),
                                  [&](const CommandSpec& c) { return c.command == topic; });
    if (own != commands.end()) {
        return "usage: " + SynopsisLine(*own) + "\n" + CommandSummary(topic) + "\n" +
               OptionLines(own->options) +
               "  --help                show this text\n"
               "\n" +
               kInputAndOutput + "\n" + ExitCodeLines();
    }
    std::string text = UsageText();
    text +=
        "\n"
        "deviation  every value's deviation value and the basic statistics of the values\n"
        "pairs      the statistics of x,y pairs, their correlation and the least-squares line\n"
        "sheet      a class table back with each score column's deviation values and ranks\n"
        "summary    the count, the mean, the quartiles and the mode of the values\n"
        "\n";
    // Options shared by commands are one constant each, so comparing pointers is enough to list
    // them once. The order is that of first use: --output comes third, after --precision and
    // --divisor, because deviation has it.
    std::vector<const OptionSpec*> all;
    for (const CommandSpec& c : Commands())
        for (const OptionSpec* o : c.options)
            if (std::find(all.begin(), all.end(), o) == all.end()) all.push_back(o);
    text += OptionLines(all);
    text +=
        "  --help                show this text (after a command, that command's own)\n"
        "  --version             show the version\n"
        "\n"
        "Input: FILE, or standard input when FILE is omitted or -. Text in UTF-8 (with\n"
        "or without a byte-order mark), Shift-JIS, or UTF-16 with a byte-order mark;\n"
        "lines end with LF, CR LF or CR. One value per line for deviation and summary\n"
        "(digits and \".\" only, at least two lines), one x,y pair per line for pairs, a table for\n"
        "sheet (names and scores; cells separated by tabs when a tab stands outside\n"
        "the quoted cells, otherwise by commas), or a .xlsx or .ods file. The results\n"
        "are written to standard output in UTF-8: for deviation and pairs the same\n"
        "lines the window shows, for sheet the table with the deviation values and\n"
        "ranks, and its left-out cells on standard error.\n"
        "\n";
    return text + ExitCodeLines();
}

std::string ExitCodeLines() {
    return "Exit codes:\n"
           "   0  complete\n"
           "   1  the computation ended with an error (the lines so far on standard output)\n"
           "   2  the input check failed (its messages on standard error)\n"
           "  64  bad usage, or the input file cannot be read\n"
           "  71  out of memory\n"
           "  73  the output file cannot be created or replaced\n"
           "  74  a write error on standard output or the output file\n";
}

}  // namespace vorlent::cli
