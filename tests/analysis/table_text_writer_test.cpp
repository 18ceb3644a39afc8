/*
 * Checks the writing of table cells as comma- or tab-separated text. The first test calls
 * AppendTableCell directly and pins the exact bytes, the guard against formulas and the returned
 * number of line ends. The second sends random tables through TableTextWriter, which hands its
 * output to a callback in pieces, and reads the collected text with ReadTableText. Writer and
 * reader have to agree on quoting, so a change to either can fail here.
 */
#include "analysis/table_text_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/table_text.h"

namespace vorlent {
namespace {

TEST(AppendTableCell, QuotesWhatTheReaderWouldSplitAndGuardsFormulas) {
    struct Case {
        std::string cell;
        char separator;
        bool guard;
        std::string written;
        std::size_t lineEnds;
    };
    // A tab is quoted even in comma-separated text, because one outside quotes would make the
    // reader take tabs as the separator. CR LF counts as one line end, so the mixed cell has 3.
    // The apostrophe goes inside the quotes, as part of the cell.
    const Case cases[] = {
        {"佐藤", ',', false, "佐藤", 0},
        {"a,b", ',', false, "\"a,b\"", 0},
        {"a,b", '\t', false, "a,b", 0},
        {"a\tb", '\t', false, "\"a\tb\"", 0},
        {"a\tb", ',', false, "\"a\tb\"", 0},
        {"5\"6", '\t', false, "5\"6", 0},
        {"5\"6", ',', false, "\"5\"\"6\"", 0},
        {"a, \"b", '\t', false, "\"a, \"\"b\"", 0},
        {"\xEF\xBB\xBF\"a", '\t', false, "\"\xEF\xBB\xBF\"\"a\"", 0},
        {"\"x\" y", '\t', false, "\"\"\"x\"\" y\"", 0},
        {"x\ny\r\nz\rw", '\t', false, "\"x\ny\r\nz\rw\"", 3},
        // Formulas: text that begins with = + - @ gets an apostrophe; numbers stay.
        {"=1+1", ',', true, "'=1+1", 0},
        {"=1+1", ',', false, "=1+1", 0},
        {"+81 3", '\t', true, "'+81 3", 0},
        {"@SUM(A1)", ',', true, "'@SUM(A1)", 0},
        {"-", ',', true, "'-", 0},
        {"=A1,B1", ',', true, "\"'=A1,B1\"", 0},
        {"-5", ',', true, "-5", 0},
        {"-7.25", '\t', true, "-7.25", 0},
        {"−3", ',', true, "−3", 0},
        {"a=b", ',', true, "a=b", 0},
    };
    for (const Case& c : cases) {
        std::string out;
        const std::size_t lineEnds =
            AppendTableCell(c.cell, {.separator = c.separator, .guardFormulas = c.guard}, out);
        EXPECT_EQ(out, c.written) << c.cell;
        EXPECT_EQ(lineEnds, c.lineEnds) << c.cell;
    }
    std::string out;
    // With a decimal comma -1,5 is a number, so it gets no apostrophe, and between tabs its comma
    // needs no quotes.
    AppendTableCell("-1,5", {.separator = '\t', .guardFormulas = true, .decimalSeparator = ","}, out);
    EXPECT_EQ(out, "-1,5");
}

// Tables of awkward cells written as CSV and as TSV read back to themselves.
TEST(TableTextWriter, WrittenTablesReadBackToTheSameCells) {
    const std::vector<std::string> pieces = {"a", "佐藤", ",", "\t", "\"", "\n", "\r\n", "x y", "72", "=1"};
    // The fixed seed gives the same tables on each run.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::vector<std::string>> rows(1 + random() % 4);
        // At least two columns, so that a separator is written in each row for the reader to find.
        const std::size_t columns = 2 + random() % 3;
        for (auto& row : rows) {
            for (std::size_t c = 0; c < columns; ++c) {
                std::string cell = "c";  // never empty nor blank-edged, as read cells are
                for (unsigned k = random() % 4; k > 0; --k) cell += pieces[random() % pieces.size()];
                row.push_back(cell + "e");
            }
        }
        for (const char separator : {',', '\t'}) {
            std::string text;
            TableTextWriter writer({.separator = separator, .lineEnd = "\r\n"},
                                   [&](std::string_view piece) { text += piece; });
            for (const auto& row : rows) {
                for (const std::string& cell : row) writer.Cell(cell);
                writer.EndRow();
            }
            // The text is complete only after Flush, so it must come before reading.
            writer.Flush();
            const Table table = ReadTableText(text);
            ASSERT_EQ(table.RowCount(), rows.size()) << text;
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < columns; ++c) {
                    std::string expected = rows[r][c];
                    // The reader turns CR LF inside quotes into LF, so the expected cell loses its
                    // CRs. No piece holds a lone CR.
                    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;)
                        expected.erase(at, 1);
                    EXPECT_EQ(table.Cell(r, c), expected) << text;
                }
        }
    }
}

}  // namespace
}  // namespace vorlent
