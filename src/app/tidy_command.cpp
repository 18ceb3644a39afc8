#include "app/tidy_command.h"

#include <algorithm>

#include "analysis/errors.h"
#include "analysis/table_for_sheet.h"
#include "analysis/tidy_data.h"
#include "app/messages/message_catalog.h"

namespace vorlent {
namespace {

TidyOutcome OutcomeOf(const TidyResult& result, std::string_view text) {
    return {result.text, result.text != text, TidyMessage(result), result.firstUntidyLine};
}

// TidyData(text, true) from TidyData(text, false): the header is the first
// line that is not blank, which the tidy leaves as it was, so it is the
// first line of the tidied text; it adds to no count. The lines after it
// that the tidy left as they were are those it still cannot tidy, as every
// line it tidied stays as it is when tidied again.
TidyResult WithoutHeader(const TidyResult& kept, const std::string& header) {
    TidyResult removed;
    removed.text = kept.text.substr(header.size() + 1);
    removed.counts = kept.counts;
    removed.counts.headerRemoved = true;
    removed.untidyLines = kept.untidyLines - 1;
    if (removed.untidyLines > 0) {
        std::size_t line = 0;
        for (std::size_t start = 0; start < removed.text.size(); ++line) {
            const std::size_t end = std::min(removed.text.find('\n', start), removed.text.size());
            if (!TidyLine(std::string_view(removed.text).substr(start, end - start))) {
                removed.firstUntidyLine = line;
                break;
            }
            start = end + 1;
        }
    }
    return removed;
}

// Text the class sheet cannot read (an unclosed quote, a control character)
// is not offered to it: reading it there would only end in that error.
bool SheetTakesIt(std::string_view text) {
    try {
        return IsScoreTable(text);
    } catch (const TableTextError&) {
        return false;
    }
}

}  // namespace

TidyCommandResult RunTidyCommand(std::string_view text) {
    TidyCommandResult command;
    const TidyResult kept = TidyData(text, false);
    command.offerSheet = kept.untidyLines > 0 && SheetTakesIt(text);
    command.header = HeaderLine(text);
    command.headerKept = OutcomeOf(kept, text);
    if (command.header) command.headerRemoved = OutcomeOf(WithoutHeader(kept, *command.header), text);
    return command;
}

}  // namespace vorlent
