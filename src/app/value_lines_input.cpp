/*
 * Reads one value a line, and turns a failed check into a message and a line to point at.
 */
#include "app/value_lines_input.h"

#include "analysis/data_lines.h"
#include "analysis/single_value_check.h"
#include "app/messages/message_catalog.h"
#include "platform/two_thread_halves.h"

namespace vorlent {

std::optional<ValueColumn> ReadCheckedValueLines(std::string_view text, std::string_view separator,
                                                 std::vector<std::string>& checkMessages,
                                                 std::optional<std::size_t>& faultyLine) {
    std::optional<ValueColumn> column = ReadValueColumn(text, separator, HalvesFor(text));
    if (!column) {
        checkMessages.emplace_back(kSingleValueCheckMessage);
        // The text is split into lines only after a failure, so good input skips this second pass.
        faultyLine = FirstFaultySingleValueLine(SplitDataLines(text));
    }
    return column;
}

}  // namespace vorlent
