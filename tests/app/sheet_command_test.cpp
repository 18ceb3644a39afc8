// The class sheet's command: a file's bytes in, the sheet, its notices and
// its failures out, as vorlent-cli sheet printed them; and table text in,
// the same as its file's bytes.

#include "app/sheet_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/sheet_bytes.h"
#include "homeroom_table.h"
#if VORLENT_SPREADSHEET
#include "class_xlsx_fixture.h"
#endif

namespace vorlent {
namespace {

namespace fs = std::filesystem;

// Two cells exercise the reading rules: ９０ in full-width digits counts as the number 90, while 欠
// is no number, so 鈴木 gets no 数学 results and no 合計 either.
const char* const kClass = "名前,国語,数学\n佐藤,80,72\n鈴木,70,欠\n高橋,９０,80\n";

// 国語 holds 80, 70 and 90: mean 80 and standard deviation 10 with the divisor n - 1, so 70 gives 50
// + 10 * (70 - 80) / 10 = 40. 合計 covers only the two students who have both scores, 152 and 170,
// hence its count of 2 and mean of 161. Score cells keep the text they were entered with, as ９０
// shows, while the summary gives 90.
const char* const kClassSheet =
    "名前\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t合計\t合計偏差値\t合計順位\n"
    "佐藤\t80\t50\t2\t72\t42.93\t2\t152\t42.93\t2\n"
    "鈴木\t70\t40\t3\t欠\t\t\t\t\t\n"
    "高橋\t９０\t60\t1\t80\t57.07\t1\t170\t57.07\t1\n"
    "\n"
    "人数\t3\t\t\t2\t\t\t2\t\t\n"
    "平均値\t80\t\t\t76\t\t\t161\t\t\n"
    "標準偏差\t10\t\t\t5.66\t\t\t12.73\t\t\n"
    "最高点\t90\t\t\t80\t\t\t170\t\t\n"
    "最低点\t70\t\t\t72\t\t\t152\t\t\n"
    "中央値\t80\t\t\t76\t\t\t161\t\t\n";

// Drops the row and column a notice points at, so a comparison covers the wording and the order of
// the notices only.
std::vector<std::string> Texts(const std::vector<SheetNotice>& notices) {
    std::vector<std::string> texts;
    for (const SheetNotice& n : notices) texts.push_back(n.text);
    return texts;
}

// A failed run has no results to format, so its message is returned in their place and shows up in
// the mismatch that the comparison prints.
std::string Tsv(const SheetCommandResult& result) {
    if (!result.results) return "(no sheet: " + result.message + ")";
    return SheetBytes(result.results->sheet, SheetBytesForm::kTsv, result.results->Form());
}

// Gives each test a fresh directory of its own, so files of the same name written by different
// tests never meet.
class SheetCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern must be a writable string, and dir_
        // can take it only after the call.
        std::string pattern = (fs::temp_directory_path() / "vorlent-sheet-command-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
#if VORLENT_SPREADSHEET
        ::setenv("VORLENT_IMPORT_PROGRAM", VORLENT_IMPORT_PROGRAM_FILE, 0);
#endif
    }
    // Runs after a failed SetUp as well; dir_ is then still empty and there is nothing to remove.
    void TearDown() override { fs::remove_all(dir_); }

    // The request of the file `name` holding `bytes`, as the command line reads it.
    SheetRequest Request(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before ReadInput opens it. Binary mode keeps line ends and non-text bytes
        // exactly as the test gives them.
        std::ofstream(path, std::ios::binary) << bytes;
        SheetRequest request;
        request.input = ReadInput(path.string(), InputBudget());
        // Takes the bare name and not the full path, so a message that quotes the path reads the
        // same whatever the temporary directory is called.
        request.path = name;
        return request;
    }

    fs::path dir_;
};

TEST_F(SheetCommand, CsvFileGivesTheSheetAndTheNoticesTheCommandLinePrints) {
    const SheetCommandResult result = RunSheetCommand(Request("class.csv", kClass));
    ASSERT_FALSE(result.Failed()) << result.message;
    // Only the beginning is compared, down to the 中央値 line; whatever follows it is not checked
    // here.
    EXPECT_TRUE(Tsv(result).starts_with(kClassSheet)) << Tsv(result);
    EXPECT_EQ(Texts(result.notices.reading), (std::vector<std::string>{
                                                 "科目：国語、数学",
                                                 "全角の数字を数値として読みました（1件）",
                                                 "3行目の数学「欠」は数値でないので除きました。",
                                             }));
    EXPECT_TRUE(result.notices.columnErrors.empty());
    EXPECT_EQ(result.countsText, "3人、2科目。科目：国語、数学");
    EXPECT_FALSE(result.workbook);
}

// The homeroom's table: 出席番号 left out by the rules, 出席率 for too few
// numbers; each notice names the way to compute it that the front end has.
TEST_F(SheetCommand, TextTableNamesTheLeftOutColumnsInTheFrontEndsWords) {
    SheetRequest request = Request("homeroom.tsv", testing::kHomeroomTsv);
    const SheetCommandResult cli = RunSheetCommand(std::move(request));
    ASSERT_FALSE(cli.Failed()) << cli.message;
    EXPECT_EQ(
        Texts(cli.notices.reading),
        (std::vector<std::string>{
            "科目：国語、数学、英語、理科、社会（出席番号は計算しない）",
            "出席番号は番号の列とみなし、科目として計算しませんでした。（計算するには --scores 出席番号）",
            "出席率は数値が半分に満たないので科目にしませんでした（--scores 出席率 で計算）",
            "全角の数字を数値として読みました（4件）",
            "4行目の数学「欠」は数値でないので除きました。",
        }));
    EXPECT_EQ(cli.countsText, "8人、5科目（出席番号は計算しない）。科目：国語、数学、英語、理科、社会");

    const SheetCommandResult menus = RunSheetCommandOnText(testing::kHomeroomTsv, {}, SheetHints::kMenus);
    EXPECT_EQ(menus.notices.reading.at(1).text,
              "出席番号は番号の列とみなし、科目として計算しませんでした。（計算するには「科目として計算する」"
              "で選ぶ）");
    // Counts from zero in the columns of the output sheet, so 0 means 出席番号 stands first there.
    EXPECT_EQ(menus.notices.reading.at(1).outputColumn, 0);
}

// The page reads a file's text itself and hands it over: the same sheet,
// notices and counts as from the file's bytes, in whatever encoding they came.
TEST_F(SheetCommand, TextEntryGivesWhatTheFileBytesGive) {
    const std::string crlf = "名前,国語,数学\r\n佐藤,80,72\r\n鈴木,70,欠\r\n高橋,９０,80\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain", kClass, kClass},
        {"byte-order mark, CR LF", "\xEF\xBB\xBF" + crlf, kClass},
        {"Shift-JIS", "\x96\xBC\x91\x4F,\x8D\x91\x8C\xEA\n\x8D\xB2\x93\xA1,80\n\x97\xE9\x96\xD8,70\n",
         "名前,国語\n佐藤,80\n鈴木,70\n"},
        {"homeroom", testing::kHomeroomTsv, testing::kHomeroomTsv},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both entries get the same options, since a different precision or divisor could change
        // the figures and hide whether the reading agrees.
        const SheetOptions options{.precisionIndex = 1, .divisor = Divisor::kPopulation};
        SheetRequest request = Request("table.csv", c.bytes);
        request.options = options;
        const SheetCommandResult fromBytes = RunSheetCommand(std::move(request));
        const SheetCommandResult fromText = RunSheetCommandOnText(c.text, options, SheetHints::kCommandLine);
        // Stops here on failure, because the lines below dereference the results, which a failed
        // run does not have.
        ASSERT_FALSE(fromBytes.Failed()) << fromBytes.message;
        EXPECT_EQ(Tsv(fromText), Tsv(fromBytes));
        EXPECT_EQ(SheetBytes(fromText.results->sheet, SheetBytesForm::kCsvFile, fromText.results->Form()),
                  SheetBytes(fromBytes.results->sheet, SheetBytesForm::kCsvFile, fromBytes.results->Form()));
        EXPECT_EQ(Texts(fromText.notices.reading), Texts(fromBytes.notices.reading));
        EXPECT_EQ(fromText.countsText, fromBytes.countsText);
    }
}

// UTF-8 bytes with LF line ends are read where they lie, and kept by the
// results; a text made from other bytes is kept instead of them.
TEST_F(SheetCommand, TheSheetReadsTheInputInPlaceWhenItCan) {
    const std::string marked = std::string("\xEF\xBB\xBF") + kClass;
    const SheetCommandResult inPlace = RunSheetCommand(Request("class.csv", marked));
    // The kept bytes still include the byte-order mark: a mark alone does not force a converted
    // copy.
    EXPECT_EQ(inPlace.results->input.bytes(), marked);
    EXPECT_TRUE(inPlace.results->text.empty());

    const SheetCommandResult converted =
        RunSheetCommand(Request("class.csv", "名前,国語\r\n佐藤,80\r\n鈴木,70\r\n"));
    EXPECT_TRUE(converted.results->input.bytes().empty());
    EXPECT_EQ(converted.results->text, "名前,国語\n佐藤,80\n鈴木,70\n");
}

TEST_F(SheetCommand, FailuresCarryTheMessagesTheFrontEndsShow) {
    const struct {
        const char* bytes;
        SheetOptions options;
        SheetFailure failure;
        const char* message;
    } cases[] = {
        {"名前\n佐藤\n",
         {},
         SheetFailure::kNoScoreColumn,
         "点数の列がありません。数値の入った列があるか確認して下さい。"},
        {"名前,点\n\"A,80\nB,70\n",
         {},
         SheetFailure::kTableText,
         "2行目の1列目で始まる引用符（\"）が閉じていません。引用符の対を確認して下さい。"},
        {kClass,
         {.picks = {{"理科", ColumnPick::kByName, true}}, .onlyPicked = true},
         SheetFailure::kUnknownColumn,
         "列「理科」がありません"},
        {"1\n2\xFF\n",
         {},
         SheetFailure::kNotText,
         "ファイル 'table.csv' の2行目（先頭から 4 バイト目）に文字でないバイトがあります（UTF-8、"
         "Shift-JIS、バイト順マーク付きの UTF-16 のどれでもありません）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        SheetRequest request = Request("table.csv", c.bytes);
        request.options = c.options;
        const SheetCommandResult result = RunSheetCommand(std::move(request));
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_EQ(result.message, c.message);
        EXPECT_FALSE(result.results);
    }
    // The same table is read without trouble elsewhere; asking for a sheet of it is what fails,
    // since a text table has none to choose from.
    SheetRequest sheetOfText = Request("table.csv", kClass);
    sheetOfText.sheet = "2";
    EXPECT_EQ(RunSheetCommand(std::move(sheetOfText)).failure, SheetFailure::kSheetOfText);
}

#if VORLENT_SPREADSHEET
// Reads through stream buffer iterators, which skip no whitespace, so binary content arrives
// unchanged. A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A workbook gives the sheet its table text gives, and says which sheet it read.
TEST_F(SheetCommand, WorkbookGivesTheSheetOfItsTableText) {
    const std::string ods = Slurp(VORLENT_SPREADSHEET_TEST_DATA "/class.ods");
    const SheetCommandResult book = RunSheetCommand(Request("class.ods", ods));
    ASSERT_FALSE(book.Failed()) << book.message;
    // Must hold before the next lines dereference workbook.
    ASSERT_TRUE(book.workbook);
    EXPECT_EQ(book.workbook->sheetRead, "シート「成績」を読みました（2枚のうち1枚目）");
    EXPECT_EQ(book.workbook->skippedHidden, "");
    const SheetCommandResult text = RunSheetCommandOnText(testing::kClassTsv, {}, SheetHints::kCommandLine);
    EXPECT_EQ(Tsv(book), Tsv(text));
    EXPECT_EQ(Texts(book.notices.reading), Texts(text.notices.reading));
    // The workbook is turned into table text first, and the results keep that text, which is why
    // everything after the reading matches the text entry.
    EXPECT_EQ(book.results->text, testing::kClassTsv);

    SheetRequest second = Request("class.ods", ods);
    // The prefix name: picks a sheet by its name, here the second of the two.
    second.sheet = "name:二組";
    EXPECT_EQ(RunSheetCommand(std::move(second)).workbook->sheetRead,
              "シート「二組」を読みました（2枚のうち2枚目）");
    SheetRequest missing = Request("class.ods", ods);
    // The book has two sheets, so 3 is past the last one.
    missing.sheet = "3";
    const SheetCommandResult none = RunSheetCommand(std::move(missing));
    EXPECT_EQ(none.failure, SheetFailure::kWorkbook);
    // Only the opening of the message is fixed here, and it names the file as the request's path
    // gives it. No workbook details come with a failure.
    EXPECT_TRUE(none.message.starts_with("ファイル class.ods を読み込めません：")) << none.message;
    EXPECT_FALSE(none.workbook);
}
#endif

}  // namespace
}  // namespace vorlent
