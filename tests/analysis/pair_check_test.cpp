/*
 * Checks the test that pasted x,y lines must pass before any statistics are computed.
 * SplitDataLines cuts the text into lines, CheckPairedLines sets two fault flags and splits the
 * lines into x and y texts, and FirstFaultyPairLine gives the zero-based index of the line to
 * point at.
 */
#include "analysis/pair_check.h"

#include <gtest/gtest.h>

namespace vorlent {
namespace {

TEST(CheckPairedLines, DecidesBothFaults) {
    struct Case {
        const char* name;
        const char* text;
        bool commaFault;
        bool contentFault;
    };
    // The comma fault means an empty first line or a line with two commas; a missing comma is only
    // a content fault. One final line break is ignored, a second leaves an empty line. The content
    // check looks at characters and not at number form, so "1.2.3" and a lone minus pass here and
    // are refused later, on conversion.
    const Case cases[] = {
        {"empty box", "", true, true},
        {"single line", "1,2", false, true},
        {"single line with final break", "1,2\n", false, true},
        {"two lines with final break", "1,2\n3,4\n", false, false},
        {"two final breaks", "1,2\n3,4\n\n", false, true},
        {"empty first line", "\n1,2\n3,4", true, true},
        {"empty line between", "1,2\n\n3,4", false, true},
        {"two commas", "1,2\n1,2,3", true, true},
        {"blank after the comma", "1, 2\n3,4", false, true},
        {"plus sign", "+1,2\n3,4", false, true},
        {"exponent", "1e3,2\n3,4", false, true},
        {"full-width digits", "１,２\n3,4", false, true},
        {"full-width comma", "1，2\n3,4", false, true},
        {"no comma on the first line", "12\n3,4", false, true},
        {"empty x text", ",5\n3,4", false, false},
        {"empty y text", "5,\n3,4", false, false},
        {"lone minus", "-,5\n3,4", false, false},
        {"minus inside", "1-2,3\n3,4", false, false},
        {"two full stops", "1.2.3,4\n3,4", false, false},
        {"negative values", "-3,-4.5\n3,4", false, false},
    };
    for (const auto& c : cases) {
        const PairCheck check = CheckPairedLines(SplitDataLines(c.text));
        EXPECT_EQ(check.commaFault, c.commaFault) << c.name;
        EXPECT_EQ(check.contentFault, c.contentFault) << c.name;
    }
}

TEST(CheckPairedLines, SplitsAtTheFirstComma) {
    const PairCheck check = CheckPairedLines(SplitDataLines("-3,-4.5\n.,5\n7,\n8"));
    // Both lists keep one entry for each line, even for "8", which has no comma and gives two
    // empty texts.
    EXPECT_EQ(check.xTexts, (std::vector<std::string>{"-3", ".", "7", ""}));
    EXPECT_EQ(check.yTexts, (std::vector<std::string>{"-4.5", "5", "", ""}));
}

// The line the window selects after the messages; the check fails exactly
// when there is one, or when there is a single line.
TEST(FirstFaultyPairLine, PointsAtTheFirstLineEitherFaultObjectsTo) {
    struct Case {
        const char* text;
        std::optional<std::size_t> line;
    };
    // An empty box or a single line has no line to point at, though the check fails. Where two
    // lines are faulty the earlier one counts, whichever fault it has.
    const Case cases[] = {
        {"", std::nullopt},     {"1,2", std::nullopt},   {"1,2\n3,4\n", std::nullopt},
        {"\n1,2\n3,4", 0},      {"1,2\n3,4\n\n", 2},     {"1,2\n3,4\n5", 2},
        {"1,2\n3,4,5\n6;7", 1}, {"1,2\n3\t4\n5,6,7", 1}, {"1,2\n 3,4", 1},
        {"1,2\n3,+4", 1},       {"１,2\n3,4", 0},        {",\n-,.", std::nullopt},
    };
    for (const auto& c : cases) {
        const DataLines lines = SplitDataLines(c.text);
        EXPECT_EQ(FirstFaultyPairLine(lines), c.line) << "text=" << c.text;
        EXPECT_EQ(CheckPairedLines(lines).Passed(), !c.line && lines.size() >= 2) << "text=" << c.text;
    }
}

}  // namespace
}  // namespace vorlent
