// Reading .xlsx and .ods files into the class sheet's table.

#include "spreadsheet/spreadsheet_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "analysis/class_sheet.h"
#include "analysis/sheet_layout.h"
#include "analysis/table_as_text.h"
#include "app/messages/message_catalog.h"
#include "class_xlsx_fixture.h"
#include "file_bytes.h"
#include "spreadsheet/unreadable_reasons.h"

namespace fs = std::filesystem;

namespace vorlent {
namespace {

using testing::Slurp;

std::string SheetTsv(Table table) {
    const ClassSheet sheet = ComputeClassSheet(std::move(table), {});
    std::string text;
    WriteSheetText(sheet, SheetFormat::kTsv, [&](std::string_view piece) { text += piece; });
    for (const LeftOutCell& cell : sheet.leftOut) text += LeftOutCellReport(sheet, cell) + "\n";
    return text;
}

class SpreadsheetReader : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vorlent-spreadsheet-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ASSERT_TRUE(testing::WriteClassXlsx(dir_ / "class.xlsx"));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

const fs::path kData = VORLENT_SPREADSHEET_TEST_DATA;

TEST_F(SpreadsheetReader, BothFormatsGiveTheSheetOfTheSameDataAsTsv) {
    const std::string expected = SheetTsv(ReadTableText(testing::kClassTsv));
    for (const fs::path& path : {dir_ / "class.xlsx", kData / "class.ods"}) {
        SCOPED_TRACE(path.string());
        const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(path), path.string());
        EXPECT_EQ(book.SheetNames(), (std::vector<std::string>{"成績", "二組"}));
        EXPECT_EQ(SheetTsv(SheetTable(book.sheets[0])), expected);

        const Table table = SheetTable(book.sheets[0]);
        EXPECT_EQ(table.Cell(1, 1), "72.5");
        EXPECT_EQ(table.Cell(1, 2), "0.1");
        EXPECT_EQ(table.Cell(2, 1), "");
        EXPECT_EQ(table.Cell(4, 1), "82.5");  // the formula's cached result
        EXPECT_EQ(table.LineNumber(4), 5u);
    }
}

// Written straight from the cells, the text is the table's text: gaps,
// blank rows, a single column, quoted cells, line breaks and a leading mark.
TEST(SheetTableText, IsTheTextOfTheSheetsTable) {
    struct Case {
        const char* name;
        std::vector<std::tuple<std::size_t, std::size_t, std::string, bool>> cells;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one column", {{0, 0, "国語", false}, {2, 0, "72.5", true}, {3, 0, " ", false}}},
        {"gaps and quotes",
         {{1, 0, "名前", false}, {1, 2, "a,b", false}, {2, 1, "佐藤\n太郎", false}, {2, 3, "7.5", true}}},
        {"a leading mark", {{0, 0, "\xEF\xBB\xBFx", false}, {0, 1, "\"q\"", false}}},
    };
    for (const Case& c : cases) {
        SpreadsheetSheet sheet;
        for (const auto& [row, column, text, number] : c.cells) sheet.cells.Add(row, column, text, number);
        for (const char* separator : {".", ","})
            EXPECT_EQ(SheetTableText(sheet, separator), TableAsText(SheetTable(sheet, separator)))
                << c.name << " " << separator;
    }
}

TEST_F(SpreadsheetReader, RecognisedByContentNotByName) {
    fs::copy_file(kData / "class.ods", dir_ / "class.txt");
    fs::copy_file(dir_ / "class.xlsx", dir_ / "class.ods");
    EXPECT_EQ(ReadSpreadsheetBook(Slurp(dir_ / "class.txt"), "class.txt").sheets.size(), 2u);
    EXPECT_EQ(SheetTable(ReadSpreadsheetBook(Slurp(dir_ / "class.ods"), "class.ods").sheets[1]).Cell(2, 0),
              "渡辺");
}

TEST_F(SpreadsheetReader, SheetAskedForByNumberOrName) {
    SpreadsheetBook book = ReadSpreadsheetBook(Slurp(dir_ / "class.xlsx"), "class.xlsx");
    book.sheets.push_back({"1", {}});  // a sheet named like the first one's number
    const struct {
        const char* choice;
        std::size_t index;
    } found[] = {{"二組", 1}, {"name:二組", 1}, {"1", 0}, {"2", 1}, {"3", 2}, {"name:1", 2}, {"003", 2}};
    for (const auto& c : found) EXPECT_EQ(AskedSheet(book, c.choice, "f").index, c.index) << c.choice;
    const struct {
        const char* choice;
        const char* reason;
    } missing[] = {
        {"4", "4枚目のシートはありません（シートは3枚です）"},
        {"99999999999999999999999", "99999999999999999999999枚目のシートはありません（シートは3枚です）"},
        {"三組", "シート「三組」がありません"},
        {"name:三組", "シート「三組」がありません"},
    };
    for (const auto& c : missing) {
        try {
            AskedSheet(book, c.choice, "f");
            ADD_FAILURE() << c.choice;
        } catch (const SpreadsheetError& error) {
            EXPECT_EQ(error.reason(), c.reason);
        }
    }
}

// The sheet a spreadsheet opens on is read, a hidden one never by default;
// saying which, and what was passed over.
TEST_F(SpreadsheetReader, TheBookIsReadAtTheSheetItOpensOn) {
    for (const char* file : {"hidden-first.xlsx", "hidden-first.ods"}) {
        SCOPED_TRACE(file);
        const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / file), file);
        ASSERT_EQ(book.SheetNames(), (std::vector<std::string>{"設定", "1組", "2組"}));
        EXPECT_TRUE(book.sheets[0].hidden);
        EXPECT_FALSE(book.sheets[1].hidden || book.sheets[2].hidden);
        EXPECT_EQ(book.activeSheet, 1u);
        const SheetChoice chosen = DefaultSheet(book);
        EXPECT_EQ(chosen.index, 1u);
        EXPECT_EQ(SheetReadNotice(book, chosen.index), "シート「1組」を読みました（3枚のうち2枚目）");
        EXPECT_EQ(SkippedHiddenNotice(book, chosen), "非表示のシート「設定」は読みませんでした");
        EXPECT_EQ(AskedSheet(book, "設定", file).index, 0u);  // named, a hidden sheet is read
    }
}

TEST(SheetChoice, TheDefaultPassesOverHiddenSheets) {
    const auto bookOf = [](std::vector<bool> hidden, std::size_t active) {
        SpreadsheetBook book;
        for (std::size_t i = 0; i < hidden.size(); ++i)
            book.sheets.push_back({std::string(1, static_cast<char>('A' + i)), {}, hidden[i]});
        book.activeSheet = active;
        return book;
    };
    const struct {
        std::vector<bool> hidden;
        std::size_t active, chosen;
        std::vector<std::size_t> skipped;
    } cases[] = {
        {{false}, 0, 0, {}},
        {{false, false}, 1, 1, {}},
        {{true, false, false}, 1, 1, {0}},
        {{false, true, false}, 2, 2, {1}},
        {{false, false, true}, 0, 0, {}},     // a hidden sheet after the one read is not in the way
        {{true, false, true}, 2, 1, {0, 2}},  // the active sheet hidden: the first shown one
        {{true, true}, 1, 0, {1}},            // all hidden: the first
        {{true, false}, 7, 1, {0}},           // an active sheet beyond the book: the first shown one
    };
    for (const auto& c : cases) {
        const SheetChoice chosen = DefaultSheet(bookOf(c.hidden, c.active));
        EXPECT_EQ(chosen.index, c.chosen) << c.active;
        EXPECT_EQ(chosen.skippedHidden, c.skipped) << c.active;
    }
}

// A .xlsx in the 1904 date system (LibreOffice writes it, and Excel for the
// Mac did) shows its dates as the spreadsheet does, not four years early.
TEST_F(SpreadsheetReader, DatesOfThe1904SystemAsShown) {
    const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / "date-1904.xlsx"), "date-1904.xlsx");
    const Table table = SheetTable(book.sheets[0]);
    EXPECT_EQ(table.Cell(1, 1), "2026/12/15");
    EXPECT_EQ(table.Cell(2, 1), "2026/12/16 08:30:00");
}

// The booleans of an .ods in each form it may hold them are texts, as the
// same book's .xlsx gives them, not 1 and 0 that would count as a subject.
TEST_F(SpreadsheetReader, BooleansOfAnOdsAreTheTextsOfItsXlsx) {
    const SpreadsheetBook ods = ReadSpreadsheetBook(Slurp(kData / "booleans.ods"), "booleans.ods");
    const SpreadsheetBook xlsx = ReadSpreadsheetBook(Slurp(kData / "booleans.xlsx"), "booleans.xlsx");
    const Table table = SheetTable(ods.sheets[0]);
    for (std::size_t row = 1; row <= 3; ++row) EXPECT_EQ(table.Cell(row, 3), row == 2 ? "FALSE" : "TRUE");
    EXPECT_EQ(ods.sheets[0].cells, xlsx.sheets[0].cells);
}

TEST_F(SpreadsheetReader, NumbersUseTheChosenSeparator) {
    const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / "class.ods"), "class.ods");
    const Table table = SheetTable(book.sheets[0], ",");
    EXPECT_EQ(table.Cell(1, 1), "72,5");
    EXPECT_EQ(table.Cell(4, 1), "82,5");
    EXPECT_EQ(table.Cell(0, 1), "国語");
}

// liborcus 0.17 drops an .ods's percentage cells; they come in as the text
// the spreadsheet shows, as a .xlsx's do, and so are not a subject.
TEST_F(SpreadsheetReader, OdsPercentagesAreTextNotScores) {
    const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / "percent.ods"), "percent.ods");
    const ClassSheet sheet = ComputeClassSheet(SheetTable(book.sheets[0]), {});
    ASSERT_EQ(sheet.scoreColumns.size(), 1u);
    EXPECT_EQ(sheet.NameOf(sheet.scoreColumns[0]), "国語");
    EXPECT_EQ(SheetCountsText(sheet), "4人、1科目");
    const std::vector<std::string> expected = {"95%", "100%", "88%", "92%"};
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(sheet.InputCell(row, 2), expected[row]) << "row " << row;
}

// A merged cell: liborcus skips its covered cells without counting them,
// which moved 佐藤's scores one subject to the left.
TEST_F(SpreadsheetReader, OdsCellsAfterAMergedCellKeepTheirColumns) {
    const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / "merged.ods"), "merged.ods");
    const ClassSheet sheet = ComputeClassSheet(SheetTable(book.sheets[0]), {});
    ASSERT_EQ(sheet.scoreColumns.size(), 3u);
    EXPECT_EQ(sheet.InputCell(0, 1), "");
    EXPECT_EQ(sheet.InputCell(0, 2), "60");
    EXPECT_EQ(sheet.InputCell(0, 3), "70");
    EXPECT_EQ(sheet.InputCell(1, 1), "50");
}

// liborcus 0.17 leaves out an .ods cell's runs of spaces, tabs and line
// breaks and keeps only its last paragraph; the cell's whole text comes in.
TEST_F(SpreadsheetReader, OdsTextsKeepTheirSpacesTabsAndLineBreaks) {
    const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / "spaces.ods"), "spaces.ods");
    ASSERT_EQ(book.sheets.size(), 1u);
    std::vector<std::string> names;
    for (const SpreadsheetCell& cell : book.sheets[0].cells)
        if (cell.column == 0 && cell.row > 0) names.push_back(cell.text);
    EXPECT_EQ(names, (std::vector<std::string>{"佐藤  花子", "鈴木   一郎", "高橋\t次郎", "田中  三郎",
                                               "伊藤\n四郎", "渡辺\n五郎"}));
    EXPECT_EQ(book.sheets[0].cells.size(), 14u);
}

// liborcus 0.17 places a repeated row's cells in its first row only and
// leaves out currency, boolean and time cells and formula errors (or
// reads an error as 0): every row the element stands for comes in, with
// its amounts as numbers, its booleans as TRUE and FALSE, its times as
// shown (or from their value when not shown), its errors as shown.
TEST_F(SpreadsheetReader, OdsRepeatedRowsAndCurrencyCellsComeInWhole) {
    const SpreadsheetBook book = ReadSpreadsheetBook(Slurp(kData / "repeated.ods"), "repeated.ods");
    ASSERT_EQ(book.sheets.size(), 1u);
    std::vector<std::string> rows(5);
    for (const SpreadsheetCell& cell : book.sheets[0].cells) {
        ASSERT_LT(cell.row, rows.size());
        rows[cell.row] += (cell.column == 0 ? "" : "|") + cell.text + (cell.isNumber ? "#" : "");
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"名前|国語|費用|出席率|提出|開始|判定",
                                              "同じ  名前|70#|1500#|50%|TRUE|08:30|#DIV/0!",
                                              "同じ  名前|70#|1500#|50%|TRUE|08:30|#DIV/0!",
                                              "同じ  名前|70#|1500#|50%|TRUE|08:30|#DIV/0!",
                                              "鈴木|80#|2000.5#|100%|FALSE|09:45:10|#N/A"}));
}

// `xlsx` with one bit of a part's packed data flipped: the archive itself
// stays whole, so only the part's CRC can tell.
std::string WithFlippedBit(std::string xlsx, std::string_view part) {
    const std::size_t name = xlsx.find(part);
    const std::size_t header = name - 30;
    const auto field = [&](std::size_t at, int bytes) {
        std::size_t value = 0;
        for (int i = bytes - 1; i >= 0; --i)
            value = value * 256 + static_cast<unsigned char>(xlsx[header + at + i]);
        return value;
    };
    const std::size_t data = header + 30 + field(26, 2) + field(28, 2);
    xlsx[data + field(18, 4) / 2] ^= 0x10;
    return xlsx;
}

// liborcus's reason for some damaged .ods files carries stray bytes
// ("unexpected element encountered: <\x01I…"); the message shows none.
TEST(UnreadableReasons, ABrokenFilesReasonShowsOnlyPrintableText) {
    const struct {
        std::string_view detail, shown;
    } cases[] = {
        {"Zip archive inconsistent", "Zip archive inconsistent"},
        {"unexpected element encountered: <\x01I\x7F", "unexpected element encountered: <?I?"},
        {"名前\xE5\xA4 \xC2\x85x \xF0\x9F\x98\x80", "名前?? ?x 😀"},
        {std::string_view("a\0b", 3), "a?b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unreadable::Broken(c.detail), "ファイルが壊れています（" + std::string(c.shown) + "）")
            << c.detail;
}

TEST_F(SpreadsheetReader, UnreadableFilesNameTheFileAndTheReason) {
    const std::string xlsx = Slurp(dir_ / "class.xlsx");
    std::string encryptedOffice("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    for (char c : std::string("EncryptedPackage")) encryptedOffice += {c, '\0'};
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"truncated", xlsx.substr(0, xlsx.size() / 2),
         "ファイル f を読み込めません：ファイルが壊れています（途中で切れています）"},
        {"zip magic, then nothing", std::string("PK\x03\x04", 4) + std::string(100, 'x'),
         "ファイル f を読み込めません：ファイルが壊れています（途中で切れています）"},
        {"password-protected workbook", encryptedOffice,
         "ファイル f を読み込めません：パスワードで保護されています"},
        {"old .xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\0'),
         "ファイル f を読み込めません：.xlsx や .ods の表計算ファイルではありません"},
        {"password-protected .ods", Slurp(kData / "encrypted.ods"),
         "ファイル f を読み込めません：パスワードで保護されています"},
        // Found by fuzzing: a part stating 4 GB, which liborcus would set aside.
        {"huge stated size", Slurp(kData / "huge-stated-size.ods"),
         "ファイル f を読み込めません：ファイルが壊れています（"},
        // Found by fuzzing: an end record stating no parts, where liborcus's
        // zip reader still finds a part stating 4 GB.
        {"parts hidden from libzip", Slurp(kData / "hidden-parts.ods"),
         "ファイル f を読み込めません：ファイルが壊れています（ZIP の目次と中身が食い違っています）"},
        {"text", "名前\t国語\n", "ファイル f を読み込めません：.xlsx や .ods の表計算ファイルではありません"},
        {"a flipped bit in a stored part", WithFlippedBit(Slurp(kData / "class.ods"), "mimetype"),
         "ファイル f を読み込めません：ファイルが壊れています（mimetype: CRC が合いません）"},
        {"a flipped bit in the sheet", WithFlippedBit(xlsx, "xl/worksheets/sheet1.xml"),
         "ファイル f を読み込めません：ファイルが壊れています（xl/worksheets/sheet1.xml: CRC が合いません）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReadSpreadsheetBook(c.bytes, "f");
            ADD_FAILURE() << "no error";
        } catch (const SpreadsheetError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

}  // namespace
}  // namespace vorlent
