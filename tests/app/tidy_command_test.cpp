// データを整える as one command: the questions, and the tidied text for
// either answer, each the same as a tidy run for that answer alone.

#include "app/tidy_command.h"

#include <gtest/gtest.h>

#include "analysis/tidy_data.h"
#include "app/messages/message_catalog.h"

namespace vorlent {
namespace {

TEST(TidyCommand, HeaderAskedThenEitherAnswer) {
    const TidyCommandResult tidy = RunTidyCommand("身長\t体重\n１７０\t６５\n");
    EXPECT_FALSE(tidy.offerSheet);
    EXPECT_EQ(tidy.header, std::optional<std::string>("身長\t体重"));
    EXPECT_EQ(tidy.Outcome(false).text, "身長\t体重\n170,65\n");
    EXPECT_EQ(tidy.Outcome(false).firstUntidyLine, std::optional<std::size_t>(0));
    const TidyOutcome& removed = tidy.Outcome(true);
    EXPECT_EQ(removed.text, "170,65\n");
    EXPECT_TRUE(removed.changed);
    EXPECT_EQ(removed.message, "全角数字 5 か所、タブ 1 か所を直しました。見出しの行を消しました。");
    EXPECT_FALSE(removed.firstUntidyLine);
}

TEST(TidyCommand, NamesBesideScoresOfferTheSheet) {
    EXPECT_TRUE(RunTidyCommand("佐藤\t72\n鈴木\t85\n").offerSheet);
    EXPECT_TRUE(RunTidyCommand("72,80,91\n65,70,88\n").offerSheet);
    EXPECT_FALSE(RunTidyCommand("72\n85\n").offerSheet);  // nothing left untidy
    EXPECT_FALSE(RunTidyCommand("a\tb\nc\td\n").offerSheet);
    // Text the sheet cannot read is not offered, and the tidy goes on.
    EXPECT_FALSE(RunTidyCommand("\"佐藤\t72\n鈴木\t85\n").offerSheet);
    EXPECT_FALSE(RunTidyCommand("佐藤\t7\x01\n鈴木\t85\n").offerSheet);

    const TidyOutcome tidyAlready = RunTidyCommand("1,2\n3,4\n").Outcome(false);
    EXPECT_FALSE(tidyAlready.changed);
    EXPECT_EQ(tidyAlready.message, "直すところはありませんでした。");
}

// Both answers give what TidyData gives for that answer alone, the header
// removed one included, made without a second tidy.
TEST(TidyCommand, SameAsATidyForEachAnswer) {
    const char* const texts[] = {
        "身長\t体重\n１７０\t６５\n\n172, 70\n",
        "\n  \nx y\n1\nfoo\n2,3\nbar\r\n４\n",
        "見出し\r1\rabc\r\rdef\r",
        "head\n1\n",
        "head\nx\n1\ny",
        "1\n2\n",
        "a\nb\n",
        "",
        "名前\t国語\t数学\n佐藤\t72\t80\n鈴木\t85\t90\n",
    };
    for (const char* text : texts) {
        const TidyCommandResult tidy = RunTidyCommand(text);
        EXPECT_EQ(tidy.header, HeaderLine(text)) << text;
        EXPECT_EQ(tidy.headerRemoved.has_value(), tidy.header.has_value()) << text;
        for (const bool removeHeader : {false, true}) {
            const TidyResult expected = TidyData(text, removeHeader);
            const TidyOutcome& outcome = tidy.Outcome(removeHeader);
            EXPECT_EQ(outcome.text, expected.text) << text << " remove " << removeHeader;
            EXPECT_EQ(outcome.changed, expected.text != text) << text;
            EXPECT_EQ(outcome.message, TidyMessage(expected)) << text << " remove " << removeHeader;
            EXPECT_EQ(outcome.firstUntidyLine, expected.firstUntidyLine)
                << text << " remove " << removeHeader;
        }
    }
}

}  // namespace
}  // namespace vorlent
