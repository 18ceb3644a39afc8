// データを整える as the window runs it, on arbitrary text: the outcome for
// either answer about the header is the one a tidy for that answer alone
// gives, though the command tidies once.

#include <cstdint>
#include <string>

#include "analysis/tidy_data.h"
#include "app/messages/message_catalog.h"
#include "app/tidy_command.h"
#include "fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const vorlent::TidyCommandResult tidy = vorlent::RunTidyCommand(text);
    FUZZ_REQUIRE(tidy.header == vorlent::HeaderLine(text), "the header differs from HeaderLine's");
    FUZZ_REQUIRE(tidy.headerRemoved.has_value() == tidy.header.has_value(), "an outcome without its header");
    for (const bool removeHeader : {false, true}) {
        const vorlent::TidyResult alone = vorlent::TidyData(text, removeHeader);
        const vorlent::TidyOutcome& outcome = tidy.Outcome(removeHeader);
        FUZZ_REQUIRE(outcome.text == alone.text, "text differs (header removed: %d)", removeHeader);
        FUZZ_REQUIRE(outcome.message == vorlent::TidyMessage(alone), "report differs (header removed: %d)",
                     removeHeader);
        FUZZ_REQUIRE(outcome.firstUntidyLine == alone.firstUntidyLine,
                     "first untidy line differs (header removed: %d)", removeHeader);
        FUZZ_REQUIRE(outcome.changed == (alone.text != text), "changed mark wrong (header removed: %d)",
                     removeHeader);
    }
    return 0;
}
