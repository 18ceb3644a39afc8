/*
 * Checks how delimited text becomes a Table and how a Table is written back as text. The reading
 * tests feed literal texts to ReadTableText and compare cells, line numbers or the thrown
 * TableTextError; CellsOf and LineNumbersOf flatten a table so that it can be compared whole. The
 * storage tests look at which cells are views into the text and which the table holds itself.
 * Because of those views, the source text has to stay alive and unchanged as long as its table is
 * used. The last test builds tables by hand, writes them with TableAsText and reads them back.
 */
#include "analysis/table_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/table_as_text.h"

namespace vorlent {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Goes by each row's own CellCount, not ColumnCount, so a short row stays short and a trailing
// empty cell differs from a missing one.
Rows CellsOf(const Table& table) {
    Rows rows;
    for (std::size_t r = 0; r < table.RowCount(); ++r) {
        rows.emplace_back();
        for (std::size_t c = 0; c < table.CellCount(r); ++c) rows.back().emplace_back(table.Cell(r, c));
    }
    return rows;
}

// Line numbers count from 1 and refer to the source text, so they jump where lines were skipped or
// a cell spans several.
std::vector<std::size_t> LineNumbersOf(const Table& table) {
    std::vector<std::size_t> lines;
    for (std::size_t r = 0; r < table.RowCount(); ++r) lines.push_back(table.LineNumber(r));
    return lines;
}

TEST(ReadTableText, CellsAndLineNumbers) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {"empty text", "", {}, {}},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF名前,国語\n佐藤,72",
         {{"名前", "国語"}, {"佐藤", "72"}},
         {1, 2}},
        {"LF, CR LF and CR end rows", "a\nb\r\nc\rd\r", {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}},
        {"empty and blank rows skipped, still counted",
         "a,b\n\n , \n\r\nc,d\n,,\n",
         {{"a", "b"}, {"c", "d"}},
         {1, 5}},
        {"a tab anywhere makes tabs the separator", "a,b\tc\nd,e", {{"a,b", "c"}, {"d,e"}}, {1, 2}},
        {"rows of different lengths", "a\tb\tc\nd\n\te", {{"a", "b", "c"}, {"d"}, {"", "e"}}, {1, 2, 3}},
        {"blanks trimmed, ideographic space too",
         " a \t\xE3\x80\x80"
         "72\xE3\x80\x80 \tb c",
         {{"a", "72", "b c"}},
         {1}},
        {"a trailing separator gives an empty cell", "a,b,\nc,,d", {{"a", "b", ""}, {"c", "", "d"}}, {1, 2}},
        {"quoted cell keeps commas", "\"山田, 花子\",72", {{"山田, 花子", "72"}}, {1}},
        {"doubled quotes stand for one", "\"a \"\"b\"\"\",c", {{"a \"b\"", "c"}}, {1}},
        {"blanks around quotes", "  \"a\"  , \" b \"", {{"a", "b"}}, {1}},
        {"text after the closing quote is kept", "\"a\"b,c", {{"ab", "c"}}, {1}},
        {"a quote inside an unquoted cell is plain", "5\"6,x", {{"5\"6", "x"}}, {1}},
        {"quoted line ends, LF and CR LF, the rows numbered by the lines they start on",
         "名前,点\n\"佐藤\n太郎\",80\n\"a\r\nb\rc\",1\nd,2",
         {{"名前", "点"}, {"佐藤\n太郎", "80"}, {"a\nb\nc", "1"}, {"d", "2"}},
         {1, 2, 4, 7}},
        {"quoted cells in tab-separated text",
         "\"a\"\"\tb\"\t5\"6\n\"x\ny\"\tz",
         {{"a\"\tb", "5\"6"}, {"x\ny", "z"}},
         {1, 2}},
        {"a tab inside a quoted cell does not make tabs the separator",
         "\"a\tb\",c\nd,e",
         {{"a\tb", "c"}, {"d", "e"}},
         {1, 2}},
        {"a quoted comma before the first tab", "\"a,b\"\tc", {{"a,b", "c"}}, {1}},
    };
    for (const Case& c : cases) {
        const Table table = ReadTableText(c.text);
        EXPECT_EQ(CellsOf(table), c.rows) << c.name;
        EXPECT_EQ(LineNumbersOf(table), c.lines) << c.name;
    }
}

// Here column is the number of the cell in its row, from 1, not a character offset. An unclosed
// quote is reported where it opened, not at the end of the text where it is noticed.
TEST(ReadTableText, UnclosedQuotesAndControlCharactersAreErrorsNamingWhere) {
    struct Case {
        const char* name;
        std::string text;
        TableTextFault fault;
        std::size_t line, column;
        char32_t character;
    };
    const Case cases[] = {
        {"a quote left open takes no rows", "名前,点\n\"B,70\nC,80\nD,90", TableTextFault::kUnclosedQuote, 2,
         1, 0},
        {"open in a later cell", "a,b\nc,\"d\ne", TableTextFault::kUnclosedQuote, 2, 2, 0},
        {"open in tab-separated text", "a\tb\nc\t\"d", TableTextFault::kUnclosedQuote, 2, 2, 0},
        {"NUL", std::string("名前,点\nA,9") + '\0' + "\n", TableTextFault::kControlCharacter, 2, 2, 0},
        {"U+0001 in a tab-separated cell", "a\tb\x01", TableTextFault::kControlCharacter, 1, 2, 1},
        {"DEL inside quotes, row counted by its first line", "x\n\n\"a\nb\x7f\"",
         TableTextFault::kControlCharacter, 3, 1, 0x7F},
        {"a C1 control", "a,\xC2\x85", TableTextFault::kControlCharacter, 1, 2, 0x85},
        {"form feed", "a\fb", TableTextFault::kControlCharacter, 1, 1, 0x0C},
    };
    for (const Case& c : cases) {
        try {
            ReadTableText(c.text);
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const TableTextError& error) {
            EXPECT_EQ(error.fault(), c.fault) << c.name;
            EXPECT_EQ(error.line(), c.line) << c.name;
            EXPECT_EQ(error.column(), c.column) << c.name;
            EXPECT_EQ(error.character(), c.character) << c.name;
        }
    }
}

TEST(ReadTableText, CellsAreViewsIntoTheTextUnlessUnquotedWithDoubledQuotes) {
    const std::string text = "名前,\"国語\"\n\"a\"\"b\",72\n";
    const Table table = ReadTableText(text);
    // True when the cell's bytes lie wholly inside the text's buffer, which means that nothing was
    // copied.
    auto inText = [&](std::string_view cell) {
        return cell.data() >= text.data() && cell.data() + cell.size() <= text.data() + text.size();
    };
    EXPECT_TRUE(inText(table.Cell(0, 0)));
    EXPECT_TRUE(inText(table.Cell(0, 1)));
    // The cell's value a"b does not occur as one run of bytes in the source, where the quote is
    // doubled, so the table has to make its own copy.
    EXPECT_FALSE(inText(table.Cell(1, 0)));
    EXPECT_EQ(table.Cell(1, 0), "a\"b");
    EXPECT_TRUE(inText(table.Cell(1, 1)));
}

TEST(ReadTableText, LongCellsKeepTheirLength) {
    // 255 is the most one byte can hold and 70000 is past the 65535 of two bytes, so a cell length
    // kept too narrowly would show. The last cell ends in a doubled quote and is therefore a
    // copied one, 256 characters long.
    const std::string long1(254, 'a'), long2(255, 'b'), long3(70000, 'c');
    const std::string text = long1 + "," + long2 + ",x\n" + long3 + ",\"" + long2 + "\"\"\"";
    const Table table = ReadTableText(text);
    // Compared inside EXPECT_TRUE, so a failure does not print cells of 70000 characters.
    EXPECT_TRUE(CellsOf(table) == (Rows{{long1, long2, "x"}, {long3, long2 + "\""}}));
}

// Short rows of views are read again from the text when asked for; a long
// row, or one with a cell the table made, is stored. Both kinds mix, and
// dropping rows at the end keeps the others' cells.
TEST(ReadTableText, RowsReadAgainAndStoredRowsMix) {
    std::vector<std::string> wide;
    std::string wideLine;
    // The <= makes the row one cell longer than kReadAgainCells, just enough to have it stored.
    for (std::size_t c = 0; c <= Table::kReadAgainCells; ++c) {
        wide.push_back(std::to_string(c));
        wideLine += (c == 0 ? "" : ",") + wide.back();
    }
    const std::string text =
        " a , \"b,c\" ,\xE3\x80\x80"
        "d\n" +
        wideLine + "\n\"x\"\"y\",z\n\n" + "\"p\nq\"  ,r\n" + wideLine + "\n1,2\r\n3";
    const Rows all = {{"a", "b,c", "d"}, wide, {"x\"y", "z"}, {"p\nq", "r"}, wide, {"1", "2"}, {"3"}};
    Table table = ReadTableText(text);
    EXPECT_TRUE(CellsOf(table) == all);
    EXPECT_EQ(LineNumbersOf(table), (std::vector<std::size_t>{1, 2, 3, 5, 7, 8, 9}));
    EXPECT_EQ(table.ColumnCount(), wide.size());
    EXPECT_EQ(table.Cell(0, 3), "");
    // Seven rows become four. The first wide row is among them, so the column count must not
    // change.
    table.DropLastRows(3);
    EXPECT_TRUE(CellsOf(table) == Rows(all.begin(), all.begin() + 4));
    EXPECT_EQ(table.ColumnCount(), wide.size());
    table.DropLastRows(3);
    EXPECT_TRUE(CellsOf(table) == Rows{all.front()});
    // With the wide row gone the column count falls to the three cells of the remaining row, so it
    // may not be a maximum remembered from before.
    EXPECT_EQ(table.ColumnCount(), 3u);
}

// AddSourceCell takes a piece of the text the table was constructed with, while AddCell takes text
// from elsewhere. Cell(1, 1) lies within ColumnCount but past the end of its row and must read as
// empty.
TEST(Table, CellsOfItsOwnMixWithSourceCellsAndReadEmptyPastARowsEnd) {
    const std::string source = "72";
    Table table(source);
    table.AddRow(1);
    table.AddCell("国語");
    table.AddSourceCell(source);
    table.AddRow(3);
    table.AddCell("x");
    EXPECT_EQ(table.ColumnCount(), 2u);
    EXPECT_EQ(table.Cell(0, 0), "国語");
    EXPECT_EQ(table.Cell(0, 1), "72");
    EXPECT_EQ(table.Cell(1, 0), "x");
    EXPECT_EQ(table.Cell(1, 1), "");
    EXPECT_EQ(table.LineNumber(1), 3u);
}

// A table built as a spreadsheet file's sheet gives one: cells copied, rows
// numbered with gaps.
Table TableOf(const Rows& rows, const std::vector<std::size_t>& lines) {
    Table table;
    // lines needs one entry for each row.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        table.AddRow(lines[r]);
        for (const std::string& cell : rows[r]) table.AddCell(cell);
    }
    return table;
}

TEST(TableAsText, ReadsBackToTheSameCellsAndLineNumbers) {
    struct Case {
        const char* name;
        Rows rows;
        std::vector<std::size_t> lines;
        Rows readBack;                           // where table text cannot hold the cells as they are
        std::vector<std::size_t> readBackLines;  // where a cell's line ends push the rows down
    };
    const Case cases[] = {
        {"empty table", {}, {}, {}, {}},
        {"rows with gaps and of different lengths",
         {{"名前", "国語", "数学"}, {"佐藤", "72"}, {"", "", "65"}},
         {2, 3, 7},
         {},
         {}},
        {"commas and quotes in a table of columns",
         {{"山田, 花子", "\"72\""}, {"a\"b", "0,5"}},
         {1, 2},
         {},
         {}},
        {"one column: commas and a leading quote quoted",
         {{"名前"}, {"山田, 花子"}, {"\"x\" y"}, {"5\"6"}},
         {1, 2, 3, 5},
         {},
         {}},
        {"tabs and line ends inside cells are quoted, CR LF read back as LF",
         {{"国語\n(100点)", "a\tb"}, {"c\r\nd", "1"}, {"e", "2"}},
         {1, 2, 6},
         {{"国語\n(100点)", "a\tb"}, {"c\nd", "1"}, {"e", "2"}},
         {1, 3, 6}},
        {"line ends inside a cell of one column", {{"x\ny"}, {"z,\tw"}}, {1, 3}, {}, {}},
        {"a first cell starting with a byte-order mark",
         {{"\xEF\xBB\xBF"
           "a",
           "b"}},
         {1},
         {},
         {}},
    };
    for (const Case& c : cases) {
        const std::string text = TableAsText(TableOf(c.rows, c.lines));
        const Table back = ReadTableText(text);
        EXPECT_TRUE(CellsOf(back) == (c.readBack.empty() ? c.rows : c.readBack)) << c.name << ": " << text;
        EXPECT_EQ(LineNumbersOf(back), c.readBackLines.empty() ? c.lines : c.readBackLines) << c.name;
    }
    EXPECT_EQ(TableAsText(TableOf({{"名前", "国語"}, {"佐藤", "72"}}, {1, 3})), "名前\t国語\n\n佐藤\t72\n");
}

}  // namespace
}  // namespace vorlent
