/*
 * Sorts the command line into one request in a fixed order: an export word in first place, then a
 * help word, then the version word, then Qt's options and the operands. The first of the early
 * steps that matches returns at once. The option table serves to step over Qt's options and their
 * values while looking for the file; acting on them is left to Qt.
 */
#include "ui/shared/program_arguments.h"

#include <iterator>
#include <span>

#include "app/command_options.h"

namespace vorlent {
namespace {

// The options QGuiApplication and QApplication take from the command line.
constexpr OptionName kQtOptions[] = {
    {"-platform"},        {"-platformpluginpath"}, {"-platformtheme"}, {"-plugin"},
    {"-qwindowgeometry"}, {"-qwindowicon"},        {"-qwindowtitle"},  {"-session"},
    {"-style"},           {"-stylesheet"},         {"-display"},       {"-qmljsdebugger"},
    {"-reverse", false},  {"-widgetcount", false}, {"-nograb", false}, {"-dograb", false},
    {"-sync", false}};

// Qt's options with one dash and with two, as Qt takes them.
std::span<const OptionName> QtOptions() {
    // Owns the two-dash spellings, "-platform" becoming "--platform". The names in the list below
    // refer to this text without copying it, so it must live as long as that list and stay
    // unchanged once built.
    static const std::vector<std::string> doubled = [] {
        std::vector<std::string> names;
        for (const OptionName& option : kQtOptions) names.push_back("-" + std::string(option.name));
        return names;
    }();
    // The one-dash entries come first, then a two-dash twin of each with the same takesValue:
    // "--style" takes a value as "-style" does, "--sync" takes none. Both lists are built on the
    // first call and kept until the program ends, which keeps the returned span valid.
    static const std::vector<OptionName> both = [] {
        std::vector<OptionName> options(std::begin(kQtOptions), std::end(kQtOptions));
        for (std::size_t i = 0; i < doubled.size(); ++i)
            options.push_back({doubled[i], kQtOptions[i].takesValue});
        return options;
    }();
    return both;
}

}  // namespace

ProgramRequest ParseProgramArguments(const std::vector<std::string>& args) {
    using Action = ProgramRequest::Action;
    // The export words count only in first place. The request then carries just the action, and
    // the remaining arguments are not examined here. The test for an empty list comes first
    // because front() needs an element.
    if (!args.empty() && args.front() == "--export-chart") return {Action::kExportChart, {}, {}};
    if (!args.empty() && args.front() == "--export-boxplot") return {Action::kExportBoxPlot, {}, {}};
    // A whole pass of its own before the one for the version, so "--version --help" gives help.
    // Neither pass knows which options take values: in "-style --help" the second word still asks
    // for help. Words after "--" are not looked at.
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--help" || arg == "-h") return {Action::kHelp, {}, {}};
    }
    for (const std::string& arg : args) {
        if (arg == "--") break;
        if (arg == "--version") return {Action::kVersion, {}, {}};
    }

    ProgramRequest request;
    try {
        // Qt reads its own options; only the first file is opened, as the
        // desktop entry hands over one.
        ReadOptions(args, {.options = QtOptions()},
                    {[](std::size_t, const std::string&) {},
                     [&request](const std::string& operand) {
                         // Keeps the first operand that is not empty: "a.txt b.txt" gives a.txt.
                         // An empty operand leaves the field empty, so a later one can still fill
                         // it.
                         if (request.file.empty()) request.file = operand;
                     }});
    } catch (const OptionError& error) {
        // A missing value for "-style" reads "option -style needs a value"; any other fault is
        // told as an unknown option. A file already found is not returned with the error.
        return {Action::kUsageError,
                {},
                error.fault == OptionFault::kNoValue ? "option " + error.argument + " needs a value"
                                                     : "unknown option " + error.argument};
    }
    return request;
}

// The defaults named here are plain text, not taken from the code that applies them, so a changed
// default has to be changed here as well. The result is a string literal, which the caller must
// not free.
const char* ProgramUsage() {
    return "usage: vorlent [FILE]\n"
           "       vorlent --export-chart IMAGE [--line] [--x-name TEXT] [--y-name TEXT]\n"
           "                              [--precision N] [--size WxH] [DATAFILE]\n"
           "       vorlent --export-boxplot FILE --output IMAGE [--subject NAME] [--by COLUMN]\n"
           "                                [--outliers] [--precision N] [--size WxH]\n"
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
           "  --export-boxplot FILE draw the 箱ひげ図 of FILE's class table (a text, .xlsx or\n"
           "                        .ods file; standard input when -), one box per subject,\n"
           "                        without a display\n"
           "    --output IMAGE      the picture to write (.png, .svg or .pdf)\n"
           "    --subject NAME      only this subject's box\n"
           "    --by COLUMN         a box per class (組) of COLUMN, for the subject\n"
           "                        (the first when --subject is not given)\n"
           "    --outliers          values beyond 1.5 box lengths drawn apart\n"
           "    --size WxH          the picture's size in pixels (default 800x450)\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n";
}

}  // namespace vorlent
