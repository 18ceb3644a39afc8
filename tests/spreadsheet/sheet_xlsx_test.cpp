// The class sheet saved as .xlsx, read back through liborcus.

#include "spreadsheet/sheet_xlsx.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <orcus/zip_archive.hpp>
#include <orcus/zip_archive_stream.hpp>

#include "analysis/sheet_layout.h"
#include "class_xlsx_fixture.h"
#include "file_bytes.h"
#include "output/files/file_errors.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace fs = std::filesystem;

namespace vorlent {
namespace {

using testing::Slurp;

// Class sheets are saved with WriteSheetXlsx and checked from two sides: read back with
// ReadSpreadsheetBook and compared with the headers and texts the sheet itself gives, and unpacked
// with ZipEntry, since the XML shows what the table read back does not, such as number formats,
// bold and the frozen row. An absent part fails the test without stopping it, as ZipEntry still
// returns its bytes, however few. The fixture gives each test a fresh folder with a scratch folder
// for temporary files, so that leftovers of a failed save can be seen.
std::string ZipEntry(const std::string& bytes, std::string_view name) {
    orcus::zip_archive_stream_blob stream(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    orcus::zip_archive archive(&stream);
    archive.load();
    std::vector<unsigned char> entry;
    EXPECT_TRUE(archive.read_file_entry(name, entry)) << name;
    return {entry.begin(), entry.end()};
}

// The process id in the folder's name keeps test processes that run at the same time out of each
// other's files.
class SheetXlsx : public ::testing::Test {
protected:
    // temp_directory_path reads TMPDIR, so the folder is chosen before TMPDIR is pointed inside
    // it, and the scratch folder exists before TMPDIR names it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorlent-xlsx-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "scratch");
        ::setenv("TMPDIR", (dir_ / "scratch").c_str(), 1);
    }
    // TMPDIR has to be unset before the next SetUp: temp_directory_path would otherwise be led to
    // the scratch folder removed here, and throw.
    void TearDown() override {
        ::unsetenv("TMPDIR");
        fs::remove_all(dir_);
    }

    fs::path dir_;
};

TEST_F(SheetXlsx, ReadBackGivesTheSameTableAndSummary) {
    for (int precision : {0, 2, 5}) {
        SCOPED_TRACE(precision);
        // The same precision goes into the computation and the save, because the expected texts
        // are taken from `sheet`.
        const ClassSheet sheet =
            ComputeClassSheet(ReadTableText(testing::kClassTsv), {.precisionIndex = precision});
        const fs::path path = dir_ / "sheet.xlsx";
        WriteSheetXlsx(path.string(), sheet, precision);

        const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(path), "sheet.xlsx");
        ASSERT_EQ(book.SheetNames(), (std::vector<std::string>{"成績表", "集計"}));
        const Table table = SheetTable(book.sheets[0]);
        const Table summary = SheetTable(book.sheets[1]);
        const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
        const std::vector<std::vector<std::string>> summaryRows = SheetSummaryRows(columns);
        // Row 0 is the header, hence the 1 here and the r + 1 below. A wrong row count ends the
        // test before cells are compared.
        ASSERT_EQ(table.RowCount(), 1 + sheet.BodyRowCount());
        ASSERT_EQ(summary.RowCount(), 1 + summaryRows.size());
        std::string buffer;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            EXPECT_EQ(table.Cell(0, c), SheetColumnHeader(sheet, columns[c]));
            EXPECT_EQ(summary.Cell(0, c), SheetColumnHeader(sheet, columns[c]));
            for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r)
                EXPECT_EQ(table.Cell(r + 1, c), SheetCellText(sheet, columns[c], r, buffer))
                    << r << ", " << c;
            for (std::size_t r = 0; r < summaryRows.size(); ++r)
                EXPECT_EQ(summary.Cell(r + 1, c), summaryRows[r][c]) << r << ", " << c;
        }
    }
}

TEST_F(SheetXlsx, NumbersAreNumbersWithTheChosenDecimalsAndTheHeaderIsBoldAndFrozen) {
    const ClassSheet sheet = ComputeClassSheet(ReadTableText(testing::kClassTsv), {.precisionIndex = 3});
    WriteSheetXlsx((dir_ / "sheet.xlsx").string(), sheet, 3);
    const std::string bytes = Slurp(dir_ / "sheet.xlsx");

    const std::string styles = ZipEntry(bytes, "xl/styles.xml");
    // Index 3 gives a format with three decimals, while the cell below still holds 72.5 and not
    // 72.500: the decimals are a matter of display and the stored value is untouched.
    EXPECT_NE(styles.find("formatCode=\"0.000\""), std::string::npos);
    EXPECT_NE(styles.find("<b/>"), std::string::npos);
    const std::string table = ZipEntry(bytes, "xl/worksheets/sheet1.xml");
    EXPECT_NE(table.find("ySplit=\"1\""), std::string::npos);
    EXPECT_NE(table.find("state=\"frozen\""), std::string::npos);
    // 72.5 is a number cell, 欠 a text cell (shared string, t="s").
    EXPECT_NE(table.find("<c r=\"B2\" s=\"2\"><v>72.5</v></c>"), std::string::npos) << table;
    // B4 belongs to the third body row, as row 1 is the header. Unlike the number in B2, the text
    // cell carries no style.
    EXPECT_NE(table.find("<c r=\"B4\" t=\"s\">"), std::string::npos) << table;
}

TEST_F(SheetXlsx, ALongSheetWrittenRowByRowReadsBackTheSame) {
    // From 10^4 rows on, libxlsxwriter writes the rows as they come, texts in
    // their cells; widths and the frozen header are set after the rows.
    std::string text = "名前\t国語\t数学\n";
    for (int r = 0; r < 10'000; ++r)
        text += "生徒" + std::to_string(r) + "\t" + (r % 97 == 0 ? "欠" : std::to_string(r % 101)) + "\t" +
                std::to_string((r * 7) % 89) + ".5\n";
    const ClassSheet sheet = ComputeClassSheet(ReadTableText(text), {});
    const fs::path path = dir_ / "sheet.xlsx";
    WriteSheetXlsx(path.string(), sheet, 2);
    const std::string bytes = Slurp(path);
    const std::string table = ZipEntry(bytes, "xl/worksheets/sheet1.xml");
    EXPECT_NE(table.find("<c r=\"A2\" t=\"inlineStr\"><is><t>生徒0</t></is></c>"), std::string::npos);
    // In a sheet's XML the frozen pane and the column widths stand before the rows, so finding
    // them shows that they reached their place although the rows were written first.
    EXPECT_NE(table.find("state=\"frozen\""), std::string::npos);
    EXPECT_NE(table.find("<col min=\"1\" max=\"1\" width=\"9.7109375\" customWidth=\"1\"/>"),
              std::string::npos);

    const SpreadsheetBook book = ReadSpreadsheetBook(bytes, "sheet.xlsx");
    ASSERT_EQ(book.SheetNames(), (std::vector<std::string>{"成績表", "集計"}));
    const Table read = SheetTable(book.sheets[0]);
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    ASSERT_EQ(read.RowCount(), 1 + sheet.BodyRowCount());
    std::string buffer;
    // A mismatch is counted each time but reported for the first five alone, so a column shifted
    // by one does not print thousands of failures. The total is checked at the end.
    std::size_t differing = 0;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        EXPECT_EQ(read.Cell(0, c), SheetColumnHeader(sheet, columns[c]));
        for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r)
            if (read.Cell(r + 1, c) != SheetCellText(sheet, columns[c], r, buffer) && ++differing <= 5)
                ADD_FAILURE() << "row " << r << ", column " << c << ": " << read.Cell(r + 1, c);
    }
    EXPECT_EQ(differing, 0u);
}

TEST_F(SheetXlsx, AFailedSaveLeavesTheOldFileAndNoOtherFile) {
    const std::string text = "名前\t点\n" + std::string(40000, 'x') + "\t1\nb\t2\n";  // outlives the sheet
    const ClassSheet sheet = ComputeClassSheet(ReadTableText(text), {});
    const fs::path path = dir_ / "sheet.xlsx";
    // The unnamed stream is closed at the end of this statement, so "old" is on disk before the
    // save begins.
    std::ofstream(path) << "old";
    // An .xlsx cell holds at most 32767 characters, so the name of 40000 letters is refused.
    EXPECT_THROW(WriteSheetXlsx(path.string(), sheet, 2), XlsxCellTooLongError);
    EXPECT_EQ(Slurp(path), "old");
    // A half-written file beside the target would make this three.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()),
              2);  // sheet.xlsx, scratch
    EXPECT_TRUE(fs::is_empty(dir_ / "scratch"));

    // Here the folder for the target is missing, so the file cannot be created, and this failure
    // too must leave no temporary file behind.
    EXPECT_THROW(WriteSheetXlsx((dir_ / "missing" / "sheet.xlsx").string(),
                                ComputeClassSheet(ReadTableText(testing::kClassTsv), {}), 2),
                 FileCreationError);
    EXPECT_TRUE(fs::is_empty(dir_ / "scratch"));
}

}  // namespace
}  // namespace vorlent
