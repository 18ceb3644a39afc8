/*
 * Walks the arguments once from left to right, handing options and operands to the callbacks as
 * they are met, so a fault or stop word further on does not undo earlier calls.
 */
#include "app/command_options.h"

#include <algorithm>

namespace vorlent {

std::optional<std::string> ReadOptions(const std::vector<std::string>& args, const OptionRules& rules,
                                       const OptionHandlers& handlers) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The length test makes a lone "-" an operand and also guards the look at arg[1].
        const bool isOption =
            !optionsEnded && arg.size() > 1 && arg[0] == '-' && (rules.singleDashOptions || arg[1] == '-');
        if (!isOption) {
            handlers.operand(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Compared with the whole argument, and never with an option's separate value, which has
        // been consumed by then.
        if (std::find(rules.stopWords.begin(), rules.stopWords.end(), arg) != rules.stopWords.end())
            return arg;
        const std::size_t equals = arg.find('=');
        // Without "=" the position is npos and substr gives the whole argument.
        const std::string name = arg.substr(0, equals);
        const auto option = std::find_if(rules.options.begin(), rules.options.end(),
                                         [&](const OptionName& o) { return o.name == name; });
        if (option == rules.options.end()) throw OptionError{OptionFault::kUnknown, name, arg};
        const auto index = static_cast<std::size_t>(option - rules.options.begin());
        if (!option->takesValue) {
            if (equals != std::string::npos) throw OptionError{OptionFault::kValueNotTaken, name, arg};
            handlers.option(index, {});
        } else if (equals != std::string::npos) {
            handlers.option(index, arg.substr(equals + 1));
        } else {
            if (i + 1 >= args.size()) throw OptionError{OptionFault::kNoValue, name, arg};
            // Advancing i consumes the value, so one that starts with a dash is not read as an
            // option.
            handlers.option(index, args[++i]);
        }
    }
    return std::nullopt;
}

}  // namespace vorlent
