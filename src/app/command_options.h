#pragma once
// Reading a program's options: the one reader behind vorlent-cli's commands,
// the window program's own arguments and its --export-chart.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlent {

struct OptionName {
    std::string_view name;  // with its dashes: "--precision"
    bool takesValue = true;
};

struct OptionRules {
    std::span<const OptionName> options;
    // Arguments that end the reading where they stand ("--help"), whatever
    // follows them.
    std::span<const std::string_view> stopWords = {};
    // Whether "-x" is an option (so unknown unless named) or an operand. "-"
    // alone is always an operand, and "--" always ends the options.
    bool singleDashOptions = true;
};

enum class OptionFault {
    kUnknown,        // no option of that name
    kNoValue,        // the option's value is missing at the end
    kValueNotTaken,  // "--flag=value" for an option that takes none
};

// The arguments' fault, with what a front end needs to word it.
struct OptionError {
    OptionFault fault;
    std::string name;      // the option's name, without "=value"
    std::string argument;  // the argument as given
};

// Where the reader hands what it finds, in the arguments' order.
struct OptionHandlers {
    // The option `options[index]` of the rules, with its value ("" for one
    // that takes none). May throw the front end's own errors.
    std::function<void(std::size_t index, const std::string& value)> option;
    std::function<void(const std::string& operand)> operand;
};

// Reads `args` (the arguments after the program's or command's name). An
// option's value is the rest after "=" or else the next argument, whatever it
// is ("--x-name -5"). Returns the stop word that ended the reading, if one
// did. Throws OptionError at the first argument at fault; what came before it
// has been handed over.
//   {"--precision=3", "a.txt"} -> option(precision, "3"), operand("a.txt")
//   {"--", "-x"} -> operand("-x")        {"--help", "--bad"} -> "--help"
//   {"--precision"} -> OptionError{kNoValue, "--precision", "--precision"}
std::optional<std::string> ReadOptions(const std::vector<std::string>& args, const OptionRules& rules,
                                       const OptionHandlers& handlers);

}  // namespace vorlent
