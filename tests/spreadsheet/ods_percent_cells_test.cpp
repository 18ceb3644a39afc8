// .ods percentage cells, which liborcus 0.17 would drop: read from
// content.xml and placed where the spreadsheet shows them.

#include "spreadsheet/ods_percent_cells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spreadsheet/book_collector.h"

namespace vorlent {
namespace {

// Small content.xml strings are built from helpers and given to ContentPercentCells and
// ContentSpacedTextCells, whose maps of sheet name to placed cells are mostly compared whole, so a
// stray cell fails a test just as a missing one does. OdsPercentMark is tested apart: it gets such
// text in pieces, from one byte up to the whole, and must raise its flags however a tag is cut.
// ShiftPastCoveredCells gets a hand-built book and corrects its columns in place. Rows and columns
// count from 0, and a SpreadsheetCell reads row, column, text, is-a-number.
const std::string kContentStart =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
    R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
    R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>)";
const std::string kContentEnd = "</office:spreadsheet></office:body></office:document-content>";

// The opening tag declares three prefixes, so `tables` may use office:, table: and text: freely
// but must declare any other prefix itself, as the case with x:table does.
std::string Content(const std::string& tables) { return kContentStart + tables + kContentEnd; }

// `value` is the stored fraction and `paragraphs` the shown text, so empty `paragraphs` make a
// cell with nothing to show but its value. `more` is put inside the start tag right after a
// closing quote and therefore has to begin with a space.
std::string Percent(const std::string& value, const std::string& paragraphs, const std::string& more = "") {
    return R"(<table:table-cell office:value-type="percentage" office:value=")" + value + "\"" + more + ">" +
           paragraphs + "</table:table-cell>";
}

// A number cell that belongs in no result but still takes up its place: before a percentage cell
// it pushes that cell to column 1, and in a row of its own it pushes the next row to 1.
const std::string kNumber =
    R"(<table:table-cell office:value-type="float" office:value="72"><text:p>72</text:p></table:table-cell>)";

struct Case {
    const char* name;
    std::string tables;
    // A sheet without percentage cells has no key at all, so an empty map is not the same as a
    // sheet name with an empty list. The cases with the value "x" and with the foreign table rely
    // on this.
    std::map<std::string, std::vector<SpreadsheetCell>> expected;
};

// Nesting decides what counts. Rows in a group or among the header rows are counted in order, but
// a row within a row, or a table within a cell, neither gives its percentages nor moves the outer
// position. When a table's name was already read, the first table's cells stand.
TEST(ContentPercentCells, ReadsTheShownTextWherePlaced) {
    // Places are counted through elements that give no cell. Three repeated empty rows put the
    // next row at 3; two empty cells and a covered one put the percentage at column 3 and its
    // repeat at 4. At the edge, 1048575 repeated rows leave row 1048575 as the last, and 16382
    // empty columns leave 16382 and 16383, so five repeats give two cells and the row after gives
    // none. Without text the value is rounded: 0.926 becomes 93%.
    const std::vector<Case> cases = {
        {"shown text",
         R"(<table:table table:name="出席"><table:table-row>)" + kNumber +
             Percent("0.95", "<text:p>95%</text:p>") + "</table:table-row></table:table>",
         {{"出席", {{0, 1, "95%", false}}}}},
        {"no text: the value without decimals",
         R"(<table:table table:name="s"><table:table-row>)" + Percent("0.926", "") +
             "</table:table-row></table:table>",
         {{"s", {{0, 0, "93%", false}}}}},
        {"no text and no number",
         R"(<table:table table:name="s"><table:table-row>)" + Percent("x", "") +
             "</table:table-row></table:table>",
         {}},
        {"repeated rows and cells, covered cells counted",
         R"(<table:table table:name="s"><table:table-row table:number-rows-repeated="3"><table:table-cell/></table:table-row>)"
         R"(<table:table-row><table:table-cell table:number-columns-repeated="2"/><table:covered-table-cell/>)" +
             Percent("0.5", "<text:p>50%</text:p>", R"( table:number-columns-repeated="2")") +
             "</table:table-row></table:table>",
         {{"s", {{3, 3, "50%", false}, {3, 4, "50%", false}}}}},
        {"rows in groups and header rows count in order",
         R"(<table:table table:name="s"><table:table-header-rows><table:table-row><table:table-cell/></table:table-row>)"
         R"(</table:table-header-rows><table:table-row-group><table:table-row>)" +
             Percent("1", "<text:p>100%</text:p>") +
             "</table:table-row></table:table-row-group></table:table>",
         {{"s", {{1, 0, "100%", false}}}}},
        {"a comment is not the cell's text; paragraphs joined",
         R"(<table:table table:name="s"><table:table-row>)" +
             Percent("0.1",
                     "<office:annotation><text:p>note</text:p></office:annotation><text:p>10</"
                     "text:p><text:p>%</text:p>") +
             "</table:table-row></table:table>",
         {{"s", {{0, 0, "10\n%", false}}}}},
        {"a table inside a cell is passed over",
         R"(<table:table table:name="s"><table:table-row><table:table-cell><table:table table:name="inner">)"
         R"(<table:table-row>)" +
             Percent("0.2", "<text:p>20%</text:p>") +
             R"(</table:table-row></table:table></table:table-cell>)" +
             Percent("0.3", "<text:p>30%</text:p>") + "</table:table-row></table:table>",
         {{"s", {{0, 1, "30%", false}}}}},
        {"each table its own",
         R"(<table:table table:name="a"><table:table-row>)" + Percent("0.1", "<text:p>10%</text:p>") +
             R"(</table:table-row></table:table><table:table table:name="b"><table:table-row>)" + kNumber +
             "</table:table-row><table:table-row>" + Percent("0.2", "<text:p>20%</text:p>") +
             "</table:table-row></table:table>",
         {{"a", {{0, 0, "10%", false}}}, {"b", {{1, 0, "20%", false}}}}},
        {"a second table of the same name is passed over",
         R"(<table:table table:name="a"><table:table-row>)" + Percent("0.1", "<text:p>10%</text:p>") +
             R"(</table:table-row></table:table><table:table table:name="a"><table:table-row>)" +
             Percent("0.2", "<text:p>20%</text:p>") + "</table:table-row></table:table>",
         {{"a", {{0, 0, "10%", false}}}}},
        {"a row inside a row moves nothing",
         R"(<table:table table:name="s"><table:table-row><table:table-row>)" +
             Percent("0.1", "<text:p>10%</text:p>") + "</table:table-row>" +
             Percent("0.2", "<text:p>20%</text:p>") + "</table:table-row></table:table>",
         {{"s", {{0, 0, "20%", false}}}}},
        {"repeats end at the sheet's edge",
         R"(<table:table table:name="s"><table:table-row table:number-rows-repeated="1048575"><table:table-cell/>)"
         R"(</table:table-row><table:table-row><table:table-cell table:number-columns-repeated="16382"/>)" +
             Percent("0.5", "<text:p>50%</text:p>", R"( table:number-columns-repeated="5")") +
             "</table:table-row><table:table-row>" + Percent("0.6", "<text:p>60%</text:p>") +
             "</table:table-row></table:table>",
         {{"s", {{1048575, 16382, "50%", false}, {1048575, 16383, "50%", false}}}}},
        {"another namespace's table is not a table",
         R"(<x:table xmlns:x="urn:x" table:name="s"><table:table-row>)" +
             Percent("0.1", "<text:p>10%</text:p>") + "</table:table-row></x:table>",
         {}},
        {"not well-formed: what was read before the fault",
         R"(<table:table table:name="s"><table:table-row>)" + Percent("0.4", "<text:p>40%</text:p>") +
             "<table:table-cell></table:table-row>",
         {{"s", {{0, 0, "40%", false}}}}},
    };
    // The case that is not well-formed expects a result too, so a fault in the XML must not
    // surface as an exception. After a mismatch the remaining cases still run, and the name tells
    // which one failed.
    for (const Case& c : cases) EXPECT_EQ(ContentPercentCells(Content(c.tables)), c.expected) << c.name;
}

TEST(ContentPercentCells, RepeatsBeyondTheCellLimitAreRefused) {
    // Both repeats fit the sheet exactly, so cutting at its edge takes nothing off: 1048576 rows
    // times 16384 columns would be 17179869184 cells from one short element.
    const std::string tables =
        R"(<table:table table:name="s"><table:table-row table:number-rows-repeated="1048576">)" +
        Percent("0.5", "<text:p>50%</text:p>", R"( table:number-columns-repeated="16384")") +
        "</table:table-row></table:table>";
    // Too many cells end in an exception and not in a shortened list, unlike repeats past the
    // sheet's edge, which are dropped quietly.
    EXPECT_THROW(ContentPercentCells(Content(tables)), spreadsheet_import::TooManyCells);
}

// A piece may end in the middle of the word, so the mark has to carry what it has seen from one
// See call to the next. Once raised, a flag stays raised through the pieces that follow.
TEST(OdsPercentMark, FoundInContentWhereverThePiecesAreCut) {
    const std::string content = R"(<table:table-cell office:value-type="percentage" office:value="0.95"/>)";
    for (std::size_t size = 1; size <= content.size(); ++size) {
        OdsPercentMark mark;
        // The part's name matters: the same word in styles.xml must leave the mark unset, or a
        // mere percentage style would count as a percentage cell.
        mark.See("styles.xml", "percentage");
        EXPECT_FALSE(mark.Found()) << size;
        // substr stops at the end of the string, so the last piece may be shorter than `size`. At
        // size 1 each byte comes alone; at the largest size the tag comes whole.
        for (std::size_t at = 0; at < content.size(); at += size)
            mark.See("content.xml", std::string_view(content).substr(at, size));
        EXPECT_TRUE(mark.Found()) << size;
    }
    // Here the word stands in the text of a float cell, split over two calls, and still counts.
    // The mark looks for the word and not for the attribute, so a raised mark does not prove that
    // there is a percentage cell.
    OdsPercentMark mark;
    for (const char* piece :
         {"<table:table-cell office:value-type=\"float\" office:value=\"95\">", "percent", "age"})
        mark.See("content.xml", piece);
    EXPECT_TRUE(mark.Found());
    OdsPercentMark none;
    none.See("content.xml", R"(<table:table-cell office:value-type="float" office:value="95"/>)");
    EXPECT_FALSE(none.Found());
}

// Like Percent, but for any value type. office:value is left to `more`, which again needs its
// leading space, and `inside` may hold annotations as well as paragraphs.
std::string Cell(const std::string& type, const std::string& inside, const std::string& more = "") {
    return R"(<table:table-cell office:value-type=")" + type + "\"" + more + ">" + inside +
           "</table:table-cell>";
}

// The kinds of cell share one row, so a cell that is not counted shifts the columns of those after
// it and shows up in the comparison.
TEST(ContentSpacedTextCells, GivesTheWholeTextOfTheCellsLiborcusShortens) {
    // text:c is the number of spaces, and a text:s without it stands for one. In the second cell a
    // typed space and one text:s give two spaces between a and b, and this string gives two more
    // between b and c.
    const std::string spaces = "<text:s text:c=\"2\"/>";
    const std::string tables =
        R"(<table:table table:name="s"><table:table-row>)" + Cell("string", "<text:p>plain</text:p>") +
        Cell("string", "<text:p>a <text:s/>b" + spaces + "c</text:p>") +
        Cell("string", "<text:p><text:span>x<text:tab/></text:span>y<text:line-break/>z</text:p>") +
        Cell("string",
             "<office:annotation><text:p>note</text:p></office:annotation><text:p>p1</text:p><text:p>p2</"
             "text:p>") +
        Cell("float", "<text:p>7 <text:s/>2</text:p>", R"( office:value="72")") +
        Cell("string", "<text:p>r<text:s/></text:p>", R"( table:number-columns-repeated="2")") +
        "</table:table-row></table:table>";
    // Columns 0 and 4 are absent but counted: the plain text needs no mending, and the float cell
    // is no text cell although its paragraph holds a text:s. The annotation's "note" stays out of
    // column 3, and the repeated cell comes twice, at 5 and 6.
    const std::map<std::string, std::vector<SpreadsheetCell>> expected = {{"s",
                                                                           {{0, 1, "a  b  c", false},
                                                                            {0, 2, "x\ty\nz", false},
                                                                            {0, 3, "p1\np2", false},
                                                                            {0, 5, "r ", false},
                                                                            {0, 6, "r ", false}}}};
    EXPECT_EQ(ContentSpacedTextCells(Content(tables)), expected);

    // A run of spaces does not make a cell longer than a spreadsheet's.
    const auto huge = ContentSpacedTextCells(
        Content(R"(<table:table table:name="s"><table:table-row>)" +
                Cell("string", R"(<text:p>a<text:s text:c="1000000000"/><text:s text:c="9"/></text:p>)") +
                "</table:table-row></table:table>"));
    // The next line takes the first cell by index, so the test has to stop here if there is none.
    ASSERT_EQ(huge.at("s").size(), 1u);
    // The letter takes one of the kMaxCellText places, so kMaxCellText - 1 of the 1000000000
    // spaces fit and the later run of 9 adds none. Without the limit, one short attribute would
    // ask for about a gigabyte of text.
    EXPECT_EQ(huge.at("s")[0].text, "a" + std::string(kMaxCellText - 1, ' '));
}

TEST(OdsPercentMark, NotesTextThatLiborcusShortensWhereverThePiecesAreCut) {
    // Four of the strings hold an element that stands for white space. The last holds none: its
    // second paragraph alone must raise the flag, as the two have to be joined.
    for (const std::string content : {"<text:p>a<text:s/></text:p>", R"(<text:s text:c="2"/>)", "<text:tab/>",
                                      "<text:line-break/>", "<text:p>a</text:p><text:p>b</text:p>"}) {
        for (std::size_t size = 1; size <= content.size(); ++size) {
            OdsPercentMark mark;
            mark.See("styles.xml", content);
            for (std::size_t at = 0; at < content.size(); at += size)
                mark.See("content.xml", std::string_view(content).substr(at, size));
            EXPECT_TRUE(mark.Spaced()) << content << " in pieces of " << size;
            // The flags are independent: white space must not pass for a merged cell or a
            // percentage.
            EXPECT_FALSE(mark.Covered() || mark.Found()) << content;
        }
    }
    OdsPercentMark none;
    // text:span and text:soft-page-break begin with the same letters as text:s, so the name has to
    // be matched to its end. A single typed space and a lone paragraph do not count either.
    none.See("content.xml", "<text:p><text:span>a b</text:span></text:p><text:soft-page-break/>");
    EXPECT_FALSE(none.Spaced());
}

TEST(OdsPercentMark, NotesAMergedCellToo) {
    // A covered cell here has neither a value type nor text, so the element's name by itself has
    // to raise the flag.
    const std::string content = R"(<table:covered-table-cell/>)";
    for (std::size_t size = 1; size <= content.size(); ++size) {
        OdsPercentMark mark;
        for (std::size_t at = 0; at < content.size(); at += size)
            mark.See("content.xml", std::string_view(content).substr(at, size));
        EXPECT_TRUE(mark.Covered()) << size;
        EXPECT_FALSE(mark.Found()) << size;
    }
}

// A repeated row with a valued cell, a currency, a boolean, a time and an error cell
// are noted wherever the pieces are cut; a repeated row of empty cells (the
// rows to a sheet's end) and a row repeated once are not.
TEST(OdsPercentMark, NotesRepeatedRowsWithValuesAndCurrencyWhereverThePiecesAreCut) {
    const std::string valued = R"(<table:table-cell office:value-type="float" office:value="7"/>)";
    // A repeat of columns is not a repeat of rows, and an empty cell has no value that could be
    // lost.
    const std::string empty = R"(<table:table-cell table:number-columns-repeated="1024"/>)";
    // `attributes` is joined straight to the tag's name and so starts with a space unless it is
    // empty.
    const auto row = [](const std::string& attributes, const std::string& cells) {
        return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
    };
    // The last three flags default to false, so a case lists them just up to the last one it sets.
    // In the third case the row repeated 1048570 times is empty and the value stands in the next
    // row, which is not repeated: the repeat must be forgotten when its row ends. The second case
    // has single quotes and its value behind an empty cell.
    const struct {
        std::string content;
        bool repeated, currency, boolean = false, time = false, error = false;
    } cases[] = {
        {row(R"( table:style-name="ro1" table:number-rows-repeated="3")", valued), true, false},
        {row(R"( table:number-rows-repeated='12')", "<table:table-cell/>" + valued), true, false},
        {row(R"( table:number-rows-repeated="1048570")", empty) + row("", valued), false, false},
        {row(R"( table:number-rows-repeated="1")", valued), false, false},
        {row("", R"(<table:table-cell office:value-type="currency" office:value="5"/>)"), false, true},
        {row("", R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"/>)"), false,
         false, true},
        {row("", R"(<table:table-cell office:value-type="time" office:time-value="PT08H30M00S"/>)"), false,
         false, false, true},
        {row("", R"(<table:table-cell office:value-type="string" calcext:value-type="error"/>)"), false,
         false, false, false, true},
    };
    for (const auto& c : cases) {
        // At size 1 the count '12' arrives as 1 and then 2, so the mark cannot tell it from a
        // count of 1, which must not be noted, before the closing quote.
        for (std::size_t size = 1; size <= c.content.size(); ++size) {
            OdsPercentMark mark;
            for (std::size_t at = 0; at < c.content.size(); at += size)
                mark.See("content.xml", std::string_view(c.content).substr(at, size));
            // The five flags are compared in each case, the false ones too, so a currency cell
            // that also raised Boolean would fail.
            EXPECT_EQ(mark.RepeatedRow(), c.repeated) << c.content << " in pieces of " << size;
            EXPECT_EQ(mark.Currency(), c.currency) << c.content << " in pieces of " << size;
            EXPECT_EQ(mark.Boolean(), c.boolean) << c.content << " in pieces of " << size;
            EXPECT_EQ(mark.Time(), c.time) << c.content << " in pieces of " << size;
            EXPECT_EQ(mark.Error(), c.error) << c.content << " in pieces of " << size;
        }
    }
}

// The first two numbers of a CoveredCells are its first row and its number of rows: 2, 2 stands
// for rows 2 and 3. The entry "other" names no sheet of the book and must change nothing.
TEST(ShiftPastCoveredCells, EachCellMovesPastTheCoveredCellsBeforeIt) {
    SpreadsheetBook book;
    book.sheets.push_back({"成績",
                           {{0, 0, "名前", false},
                            {0, 1, "国語", false},  // row without covered cells
                            {1, 0, "佐藤", false},
                            {1, 1, "60", true},
                            {1, 2, "70", true},
                            {2, 0, "題", false},
                            {2, 1, "x", false},
                            {3, 0, "題", false},
                            {3, 1, "x", false}}});
    // Row 1: B covered; rows 2 and 3 (one row element repeated): B to D covered.
    const std::map<std::string, std::vector<CoveredCells>> covered = {{"成績", {{1, 1, 1, 1}, {2, 2, 1, 3}}},
                                                                      {"other", {{0, 1, 0, 5}}}};
    // In row 1 the covered B moves "60" from column 1 to 2 and "70" from 2 to 3. In rows 2 and 3
    // the covered B to D move "x" from 1 to 4. Column 0 lies before them and stays, as does the
    // whole of row 0.
    ShiftPastCoveredCells(covered, book);
    // One column for each cell in the order they were added, which the shift has to keep.
    const std::vector<std::size_t> columns = {0, 1, 0, 2, 3, 0, 4, 0, 4};
    ASSERT_EQ(book.sheets[0].cells.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(book.sheets[0].cells[i].column, columns[i]) << i;
}

}  // namespace
}  // namespace vorlent
