/*
 * Runs small texts through TidyData and compares both the rewritten text and the sentence
 * TidyMessage makes from the same result, so a miscounted repair fails even where the text is
 * right. Header removal is on in the table of cases and off in a test of its own. HeaderLine is
 * checked by itself.
 */
#include "analysis/tidy_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/messages/message_catalog.h"

namespace vorlent {
namespace {

// Each rule: the text before, the text after (header removed when asked) and
// the message that reports it.
TEST(TidyData, RewritesIntoTheCheckedForm) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        const char* message;
    };
    // Repairs are counted per character: １．５，－２ and −3,4 together hold three full-width digits and
    // four full-width signs. A removed header's tab is not counted, and the ７ in ７x is neither
    // changed nor counted, since that line cannot become data.
    const Case cases[] = {
        {"already tidy", "45\n60\n", "45\n60\n", "直すところはありませんでした。"},
        {"full-width digits", "８５\n６０", "85\n60", "全角数字 4 か所を直しました。"},
        {"full-width stop, comma and minus", "１．５，－２\n−3,4", "1.5,-2\n-3,4",
         "全角数字 3 か所、全角の記号 4 か所を直しました。"},
        {"spreadsheet pairs", "170\t65\n172\t70\n", "170,65\n172,70\n", "タブ 2 か所を直しました。"},
        {"comma with blanks", "1, 2\n3 ,4\n", "1,2\n3,4\n", "空白 2 か所を直しました。"},
        {"blanks around numbers", " 45 \n　60\n", "45\n60\n", "空白 3 か所を直しました。"},
        {"empty and blank lines", "\n45\n\n \n60\n\n", "45\n60\n", "空の行 4 行を消しました。"},
        {"header removed", "身長\t体重\n170\t65\n", "170,65\n",
         "タブ 1 か所を直しました。見出しの行を消しました。"},
        {"header after an empty line", "\n得点\n45\n", "45\n", "空の行 1 行と見出しの行を消しました。"},
        {"untidy lines stay", "45\n6O\n1 2\n７x", "45\n6O\n1 2\n７x",
         "直すところはありませんでした。データにできない行が 3 行あります。最初の行を選んでいます。"},
        {"three numbers stay", "1,2,3\n1\t2\t3", "1,2,3\n1\t2\t3",
         "直すところはありませんでした。データにできない行が 2 行あります。最初の行を選んでいます。"},
        {"only a minus or a stop stays", "5\n-\n.\n-.5\n5.", "5\n-\n.\n-.5\n5.",
         "直すところはありませんでした。データにできない行が 2 行あります。最初の行を選んでいます。"},
        {"empty text", "", "", "直すところはありませんでした。"},
        {"CR LF and CR end lines", "1\t2\r\nx?\r3\r", "1,2\nx?\n3\n",
         "タブ 1 か所を直しました。データにできない行が 1 行あります。最初の行を選んでいます。"},
    };
    for (const auto& c : cases) {
        const TidyResult result = TidyData(c.before, true);
        EXPECT_EQ(result.text, c.after) << c.name;
        EXPECT_EQ(TidyMessage(result), c.message) << c.name;
    }
}

TEST(TidyData, HeaderStaysWhenNotRemovedAndIsTheFirstUntidyLine) {
    const TidyResult result = TidyData("\n身長\t体重\n１７０\t６５\n", false);
    EXPECT_EQ(result.text, "身長\t体重\n170,65\n");
    EXPECT_EQ(result.firstUntidyLine, std::optional<std::size_t>(0));
    EXPECT_EQ(result.untidyLines, 1u);
}

TEST(HeaderLine, IsAFirstLineThatIsNotDataBeforeDataLines) {
    EXPECT_EQ(HeaderLine("x,y\n1,2"), std::optional<std::string>("x,y"));
    // Blank lines before the header are passed over, and the full-width ５ is enough to count as
    // data after it.
    EXPECT_EQ(HeaderLine("  \nName\n５"), std::optional<std::string>("Name"));
    EXPECT_EQ(HeaderLine("1,2\nx,y"), std::nullopt);  // data first: no header
    EXPECT_EQ(HeaderLine("x,y\nz"), std::nullopt);    // nothing after it is data
    EXPECT_EQ(HeaderLine(""), std::nullopt);
}

}  // namespace
}  // namespace vorlent
