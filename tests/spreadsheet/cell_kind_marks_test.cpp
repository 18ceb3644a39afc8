// The marks the archive check notes while it unpacks a workbook's parts:
// found wherever the pieces are cut.

#include "spreadsheet/cell_kind_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlent {
namespace {

// Each case is one worksheet part, with the marks it should leave. The row with E1, "e1", "E-1"
// and "1e" holds no exponent: a cell reference, a name in an attribute and an e without digits
// after it must not count as one.
TEST(CellKindMarks, FoundWhereverThePiecesAreCut) {
    const struct {
        std::string text;
        bool inlineStrings, numberCells, exponents, leftOut = false;
    } cases[] = {
        {R"(<c r="A1" t="inlineStr"><is><t>a</t></is></c>)", true, false, false},
        {R"(<c r="B1" t="n"><v>80</v></c>)", false, true, false},
        {R"(<c r='B1' t='n'><v>80</v></c><c t='inlineStr'/>)", true, true, false},
        {R"(<c r="B1" t="s"><v>0</v></c><c r="C1"><v>inlineSt</v></c>)", false, false, false},
        {R"(<c r="B1"><v>1e5</v></c>)", false, false, true},
        {R"(<c r="B1"><v>1E+05</v></c>)", false, false, true},
        {R"(<c r="B1" t="n"><v>2.5e-3</v></c>)", false, true, true},
        {R"(<c r="E1"><v>1</v></c><sheetPr codeName="e1"/><c r="E-1"/><v>1e</v>)", false, false, false},
        {R"(<c r="D2" t="b"><v>1</v></c>)", false, false, false, true},
        {R"(<c r='D2' t='b'><v>0</v></c>)", false, false, false, true},
        {R"(<c r="C2" s="1" t="d"><v>2026-12-15T00:00:00</v></c>)", false, false, false, true},
        {"", false, false, false},
    };
    for (const auto& c : cases) {
        // The sizes run from single characters to one more than the text, which hands it over
        // whole.
        for (std::size_t size = 1; size <= c.text.size() + 1; ++size) {
            CellKindMarks marks;
            // This part sets the inline string and number marks before the worksheet is seen. The
            // Any checks below are therefore true in every case, while the worksheet's own answers
            // must stay free of it.
            marks.See("xl/other.xml", "inlineStr t=\"n\"");
            for (std::size_t at = 0; at < c.text.size() || at == 0; at += size)
                marks.See("xl/worksheets/sheet1.xml", std::string_view(c.text).substr(at, size));
            // A later part with a number mark must not change what was noted for the worksheet.
            marks.See("xl/styles.xml", "t=\"n\"");
            EXPECT_EQ(marks.InlineStrings("xl/worksheets/sheet1.xml"), c.inlineStrings)
                << c.text << " " << size;
            EXPECT_EQ(marks.NumberCells("xl/worksheets/sheet1.xml"), c.numberCells) << c.text << " " << size;
            EXPECT_EQ(marks.Exponents("xl/worksheets/sheet1.xml"), c.exponents) << c.text << " " << size;
            EXPECT_EQ(marks.AnyExponents(), c.exponents) << c.text << " " << size;
            EXPECT_EQ(marks.LeftOutCells("xl/worksheets/sheet1.xml"), c.leftOut) << c.text << " " << size;
            EXPECT_EQ(marks.AnyLeftOutCells(), c.leftOut) << c.text << " " << size;
            EXPECT_TRUE(marks.AnyInlineStrings() && marks.AnyNumberCells());
            EXPECT_FALSE(marks.InlineStrings("xl/styles.xml"));
        }
    }
    // A mark does not run on from one part into the next.
    CellKindMarks marks;
    // Joined together, the three pieces would hold both inlineStr and t="n", but each belongs to
    // another part.
    marks.See("a.xml", "inline");
    marks.See("b.xml", "Str t=\"");
    marks.See("c.xml", "n\"");
    EXPECT_FALSE(marks.AnyInlineStrings() || marks.AnyNumberCells());
}

// The four cells are the ones opened by "<c r", "<c/", "<c>" and "<c" with a line break. "<cols",
// "<col" and "<comment" only begin alike, and the "<c" at the very end is not counted because
// nothing yet shows that the name is over.
TEST(CellKindMarks, CountsCellElementsWhereverThePiecesAreCut) {
    const std::string text =
        R"(<cols><col min="1"/></cols><row><c r="A1" t="inlineStr"><is><t>a</t></is></c><c/><c>)"
        "<v>1</v></c><c\n r=\"D1\"/><comment/></row><c";
    for (std::size_t size = 1; size <= text.size(); ++size) {
        CellKindMarks marks;
        for (std::size_t at = 0; at < text.size(); at += size)
            marks.See("xl/worksheets/sheet1.xml", std::string_view(text).substr(at, size));
        // The first part ended on an open "<c". That remainder must neither raise the first part's
        // count nor disturb the one cell here.
        marks.See("xl/worksheets/sheet2.xml", "<c/>");
        EXPECT_EQ(marks.CellElements("xl/worksheets/sheet1.xml"), 4u) << size;
        EXPECT_EQ(marks.CellElements("xl/worksheets/sheet2.xml"), 1u) << size;
    }
}

}  // namespace
}  // namespace vorlent
