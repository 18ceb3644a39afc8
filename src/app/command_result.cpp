/*
 * Expands a result's repeated lines into a plain list and words its stored error.
 */
#include "app/command_result.h"

#include "analysis/errors.h"
#include "app/messages/message_catalog.h"

namespace vorlent {

std::vector<std::string> CommandResult::LineList() const {
    const std::size_t count = lines.size() + perValue.LineCount();
    std::vector<std::string> list;
    list.reserve(count);
    ForEachLine([&list](std::string_view line, std::size_t times) {
        list.insert(list.end(), times, std::string(line));
    });
    return list;
}

std::string CommandResult::ErrorReport() const {
    if (!error) return {};
    try {
        // An exception_ptr gives access to its error only by rethrowing; one that is not a
        // CommandError leaves this method.
        std::rethrow_exception(error);
    } catch (const CommandError& e) {
        return ErrorReportText(CommandErrorMessage(e));
    }
}

}  // namespace vorlent
