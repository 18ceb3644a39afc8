#include "analysis/table_for_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/score_columns.h"
#include "analysis/table_text.h"

namespace vorlent {
namespace {

std::vector<std::string> FirstColumn(const Table& table) {
    std::vector<std::string> cells;
    for (std::size_t row = 0; row < table.RowCount(); ++row) cells.emplace_back(table.Cell(row, 0));
    return cells;
}

// What the sheet reads back is one column: the name, then every line as it
// stands, in input order.
TEST(OneColumnTable, ReadsBackAsOneColumnInInputOrder) {
    struct Case {
        const char* name;
        DataLines lines;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"国語", {"72", "45", "85"}, {"国語", "72", "45", "85"}},
        {"", {"1"}, {"データ", "1"}},
        {"身長, 体重",
         {"170,65", "172", "say \"hi\"", "160"},
         {"身長, 体重", "170,65", "172", "say \"hi\"", "160"}},
        {"x", {"1\t2", "3"}, {"x", "1\t2", "3"}},
    };
    for (const Case& c : cases) {
        const std::string text = OneColumnTable(c.name, c.lines);
        const Table table = ReadTableText(text);
        EXPECT_EQ(table.ColumnCount(), 1u) << text;
        EXPECT_EQ(FirstColumn(table), c.cells) << text;
        EXPECT_TRUE(FindScoreColumns(table, ".").hasHeader) << text;
    }
}

TEST(IsScoreTable, NamesBesideScoresOrThreeScoreColumnsButNotPairs) {
    struct Case {
        const char* text;
        bool table;
    };
    const Case cases[] = {
        {"名前\t点数\n佐藤\t72\n鈴木\t85\n", true},
        {"72,80,91\n65,70,88\n", true},
        {"名前,国語,数学\n佐藤,72,欠\n", true},
        {"身長\t体重\n170\t65\n172\t70\n17O\t1\n", false},  // pairs, one with a typo
        {"x,y\n1,72\n2,\n", false},                         // no text beside the scores
        {"番号,点数\n1,72\n2,\n", true},                    // an identifier column beside them
        {"72\n85\n欠\n", false},                            // one column: the input box's own data
        {"a\tb\nc\td\n", false},                            // no scores
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsScoreTable(c.text), c.table) << c.text;
}

}  // namespace
}  // namespace vorlent
