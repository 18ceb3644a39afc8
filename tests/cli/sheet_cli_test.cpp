// vorlent-cli sheet on small tables: standard output, standard error, exit code.

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "class_xlsx_fixture.h"
#include "cli_fixture.h"
#include "homeroom_fixture.h"

namespace {

using cli_test::Outcome;
namespace fs = std::filesystem;

class SheetCli : public cli_test::Cli {
protected:
    // Runs "vorlent-cli sheet" with arguments (already shell-quoted) and `input` on standard input.
    Outcome Run(const std::string& args, const std::string& input) {
        return Cli::Run("sheet " + args, input);
    }
};

// Standard error without the lines that tell how the table as a whole was
// read (the subjects, the sheet, the header, full-width digits): the
// notices a test is about.
std::string Notices(const std::string& err) {
    std::string kept;
    for (std::size_t start = 0; start < err.size();) {
        const std::size_t end = std::min(err.find('\n', start), err.size());
        const std::string line = err.substr(start, end - start);
        const bool whole = line.starts_with("科目：") || line.starts_with("シート「") ||
                           line.starts_with("非表示のシート") || line.starts_with("全角の数字を") ||
                           line.starts_with("1行目を");
        if (!whole) kept += line + "\n";
        start = end + 1;
    }
    return kept;
}

const char* const kClass = "名前,国語,数学\n佐藤,80,72\n鈴木,70,欠\n高橋,９０,80\n";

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
    "中央値\t80\t\t\t76\t\t\t161\t\t\n"
    "第1四分位数\t70\t\t\t72\t\t\t152\t\t\n"
    "第3四分位数\t90\t\t\t80\t\t\t170\t\t\n"
    "四分位範囲\t20\t\t\t8\t\t\t18\t\t\n";

// kClassSheet laid out for a report.
const char* const kClassSheetFixed =
    "名前\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t合計\t合計偏差値\t合計順位\n"
    "佐藤\t80\t50.00\t2\t72\t42.93\t2\t152\t42.93\t2\n"
    "鈴木\t70\t40.00\t3\t欠\t\t\t\t\t\n"
    "高橋\t90\t60.00\t1\t80\t57.07\t1\t170\t57.07\t1\n"
    "\n"
    "人数\t3\t\t\t2\t\t\t2\t\t\n"
    "平均値\t80.00\t\t\t76.00\t\t\t161.00\t\t\n"
    "標準偏差\t10.00\t\t\t5.66\t\t\t12.73\t\t\n"
    "最高点\t90\t\t\t80\t\t\t170\t\t\n"
    "最低点\t70\t\t\t72\t\t\t152\t\t\n"
    "中央値\t80.00\t\t\t76.00\t\t\t161.00\t\t\n"
    "第1四分位数\t70.00\t\t\t72.00\t\t\t152.00\t\t\n"
    "第3四分位数\t90.00\t\t\t80.00\t\t\t170.00\t\t\n"
    "四分位範囲\t20.00\t\t\t8.00\t\t\t18.00\t\t\n";

TEST_F(SheetCli, WritesTheSheetAndReportsLeftOutCells) {
    const Outcome piped = Run("", kClass);
    EXPECT_EQ(piped.exitCode, 0);
    EXPECT_EQ(piped.out, kClassSheet);
    EXPECT_EQ(Notices(piped.err), "3行目の数学「欠」は数値でないので除きました。\n");

    const fs::path file = dir_ / "class.csv";
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << kClass;
    const Outcome spaced = Run("--precision 0 --format csv '" + file.string() + "'", "");
    EXPECT_EQ(spaced.exitCode, 0);
    EXPECT_EQ(spaced.out.substr(0, spaced.out.find('\n', spaced.out.find('\n') + 1)),
              "名前,国語,国語偏差値,国語順位,数学,数学偏差値,数学順位,合計,合計偏差値,合計順位\n"
              "佐藤,80,50,2,72,43,2,152,43,2");
}

TEST_F(SheetCli, DivisorAndOutputFile) {
    const Outcome population = Run("--divisor n", "45\n60\n72\n38\n85\n");
    EXPECT_EQ(population.exitCode, 0);
    EXPECT_NE(population.out.find("\t85\t64.54\t1\n"), std::string::npos) << population.out;

    const fs::path file = dir_ / "sheet.tsv";
    const Outcome saved = Run("--output '" + file.string() + "'", kClass);
    EXPECT_EQ(saved.exitCode, 0);
    EXPECT_EQ(saved.out, "");
    EXPECT_EQ(Slurp(file), kClassSheet);

    // A CSV file gets the bytes of the window's UTF-8 save: a byte-order mark,
    // CR LF, the figures with the chosen decimals and the scores as numbers (９０ as 90).
    std::string windowCsv = "\xEF\xBB\xBF";
    for (const char c : std::string(kClassSheetFixed))
        windowCsv += c == '\t' ? "," : c == '\n' ? "\r\n" : std::string(1, c);
    // --fixed gives that form in TSV too.
    EXPECT_EQ(Run("--fixed", kClass).out, kClassSheetFixed);
    const fs::path csv = dir_ / "sheet.csv";
    const Outcome savedCsv = Run("--format csv --output '" + csv.string() + "'", kClass);
    EXPECT_EQ(savedCsv.exitCode, 0);
    EXPECT_EQ(Slurp(csv), windowCsv);
    EXPECT_EQ(Run("--format csv --output -", kClass).out.substr(0, 14), "名前,国語,");
}

TEST_F(SheetCli, FailuresAndTheirExitCodes) {
    const Outcome noScores = Run("", "名前\n佐藤\n");
    EXPECT_EQ(noScores.exitCode, 2);
    EXPECT_EQ(noScores.out, "");
    EXPECT_EQ(noScores.err, "点数の列がありません。数値の入った列があるか確認して下さい。\n");

    // The sheet is written whole; the column without deviation values is named on standard error.
    const Outcome tooFew = Run("", "名前,国語,数学\nA,50,1\nB,欠,2\n");
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_NE(tooFew.out.find("中央値\t50\t\t\t1.5\t\t\t51\t\t\n"), std::string::npos) << tooFew.out;
    EXPECT_EQ(Notices(tooFew.err),
              "3行目の国語「欠」は数値でないので除きました。\n"
              "国語：数値が２つ以上ありません。\n"
              "合計：数値が２つ以上ありません。\n");

    for (const char* args : {"--divisor 2", "--format xlsx", "--x-name a", "a b"})
        EXPECT_EQ(Run(args, kClass).exitCode, 64) << args;
}

TEST_F(SheetCli, QuotedCellsAsSpreadsheetsWriteThemAndTextThatIsNoTable) {
    // A cell with a line break stays one student; formulas in the CSV are
    // guarded; the CSV is in the report's form (fixed decimals).
    const Outcome quoted = Run("--format csv", "名前,点\r\n\"佐藤\r\n太郎\",80\r\n=1+1,70\r\nC,60\r\n");
    EXPECT_EQ(quoted.exitCode, 0);
    EXPECT_TRUE(
        quoted.out.starts_with("名前,点,点偏差値,点順位\n\"佐藤\n太郎\",80,60.00,1\n'=1+1,70,50.00,2\n"))
        << quoted.out;
    EXPECT_EQ(Notices(quoted.err), "2行目から3行目までを一つのセルとして読みました\n");

    struct Case {
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {"名前,点\nA,80\n\"B,70\nC,60\nD,90\n",
         "3行目の1列目で始まる引用符（\"）が閉じていません。引用符の対を確認して下さい。\n"},
        {std::string("名前,点\nA,80\nB") + '\0' + "x,70\n",
         "3行目の1列目のセルに制御文字（U+0000）があります。取り除いて下さい。\n"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir_ / "out.tsv";
        const Outcome refused = Run("--output '" + file.string() + "'", c.input);
        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, c.message);
        EXPECT_FALSE(fs::exists(file));
    }
}

// `utf8` in another encoding, by glibc's iconv.
std::string Encoded(const char* encoding, const std::string& utf8) {
    const iconv_t descriptor = iconv_open(encoding, "UTF-8");
    std::string out(utf8.size() * 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    char* to = out.data();
    std::size_t inLeft = utf8.size(), outLeft = out.size();
    EXPECT_NE(iconv(descriptor, &in, &inLeft, &to, &outLeft), static_cast<std::size_t>(-1)) << encoding;
    iconv_close(descriptor);
    out.resize(out.size() - outLeft);
    return out;
}

TEST_F(SheetCli, EveryEncodingOfTheWindowsGivesTheSameSheet) {
    const std::string crlf = "名前,国語,数学\r\n佐藤,80,72\r\n鈴木,70,欠\r\n高橋,９０,80\r\n";
    const std::string inputs[] = {
        "\xEF\xBB\xBF" + std::string(kClass),
        Encoded("CP932", crlf),
        "\xFF\xFE" + Encoded("UTF-16LE", crlf),
        "\xFE\xFF" + Encoded("UTF-16BE", kClass),
    };
    for (const std::string& input : inputs) {
        const Outcome run = Run("", input);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, kClassSheet);
        EXPECT_EQ(Notices(run.err), "3行目の数学「欠」は数値でないので除きました。\n");
    }
    // The deviation command decodes alike.
    EXPECT_EQ(Cli::Run("deviation", Encoded("CP932", "45\r\n60\r\n")).out,
              Cli::Run("deviation", "45\n60\n").out);

    const Outcome notText = Run("", std::string("\xFF\xFE\x00\xD8", 4));  // a lone surrogate
    EXPECT_EQ(notText.exitCode, 64);
    EXPECT_TRUE(notText.err.starts_with(
        "vorlent-cli: 標準入力の1行目（先頭から 3 バイト目）に文字でないバイトがあります"))
        << notText.err;
}

// The class table written by other programs: tests/spreadsheet/data/interop/README.md.
TEST_F(SheetCli, TheClassTableFromEveryWriterGivesTheSheetOfItsTsv) {
    const fs::path data = fs::path(VORLENT_SPREADSHEET_TEST_DATA) / "interop";
    const std::string tsv = Slurp(data / "class.tsv");
    const Outcome fromTsv = Run("", tsv);
    ASSERT_EQ(fromTsv.exitCode, 0);
    ASSERT_NE(fromTsv.err, "");  // 欠 is named

    // libxlsxwriter, as the table's cells: ASCII digits as numbers.
    const fs::path written = dir_ / "libxlsxwriter.xlsx";
    lxw_workbook* book = workbook_new(written.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "成績");
    std::istringstream lines(tsv);
    std::string line;
    for (lxw_row_t r = 0; std::getline(lines, line); ++r) {
        std::istringstream cells(line);
        std::string cell;
        for (lxw_col_t c = 0; std::getline(cells, cell, '\t'); ++c) {
            if (cell.empty()) continue;
            if (cell.find_first_not_of("0123456789") == std::string::npos)
                worksheet_write_number(sheet, r, c, std::stod(cell), nullptr);
            else
                worksheet_write_string(sheet, r, c, cell.c_str(), nullptr);
        }
    }
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    for (const fs::path& file : {data / "libreoffice.xlsx", data / "libreoffice.ods",
                                 data / "libreoffice-utf8.csv", data / "libreoffice-shift-jis.csv",
                                 data / "libreoffice-unicode.txt", data / "openpyxl.xlsx", written}) {
        SCOPED_TRACE(file.filename().string());
        const Outcome fromFile = Run("'" + file.string() + "'", "");
        EXPECT_EQ(fromFile.exitCode, 0);
        EXPECT_EQ(fromFile.out, fromTsv.out);
        EXPECT_EQ(Notices(fromFile.err), Notices(fromTsv.err));
    }
    // Our own --format xlsx: SpreadsheetFilesGiveTheSheetOfTheirTable reads it back.

    // A formula's error comes in as the text it shows, and is named as a score that is no number.
    const Outcome errorsFromTsv = Run("", Slurp(data / "errors.tsv"));
    ASSERT_EQ(errorsFromTsv.exitCode, 0);
    EXPECT_NE(errorsFromTsv.err.find("3行目の国語「#DIV/0!」は数値でないので除きました。"), std::string::npos)
        << errorsFromTsv.err;
    for (const char* file : {"libreoffice-errors.xlsx", "libreoffice-errors.ods", "openpyxl-errors.xlsx"}) {
        SCOPED_TRACE(file);
        const Outcome fromFile = Run("'" + (data / file).string() + "'", "");
        EXPECT_EQ(fromFile.exitCode, 0);
        EXPECT_EQ(fromFile.out, errorsFromTsv.out);
        EXPECT_EQ(Notices(fromFile.err), Notices(errorsFromTsv.err));
    }
}

// Spreadsheet files: tests/spreadsheet/class_xlsx_fixture.h and data/class.ods.
TEST_F(SheetCli, SpreadsheetFilesGiveTheSheetOfTheirTable) {
    ASSERT_TRUE(vorlent::testing::WriteClassXlsx(dir_ / "class.xlsx"));
    const std::string ods = std::string(VORLENT_SPREADSHEET_TEST_DATA) + "/class.ods";
    const Outcome fromTsv = Run("--precision 3", vorlent::testing::kClassTsv);
    ASSERT_EQ(fromTsv.exitCode, 0);
    for (const std::string& file : {(dir_ / "class.xlsx").string(), ods}) {
        SCOPED_TRACE(file);
        const Outcome fromFile = Run("--precision 3 '" + file + "'", "");
        EXPECT_EQ(fromFile.exitCode, 0);
        EXPECT_EQ(fromFile.out, fromTsv.out);
        EXPECT_EQ(Notices(fromFile.err), Notices(fromTsv.err));
        for (const char* second : {"--sheet 2", "--sheet 二組"})
            EXPECT_TRUE(Run(std::string(second) + " '" + file + "'", "")
                            .out.starts_with("名前\t理科\t理科偏差値\t理科順位\n"))
                << second;
    }
    // By content: the .ods on standard input.
    EXPECT_EQ(Run("--precision 3", Slurp(ods)).out, fromTsv.out);

    const fs::path saved = dir_ / "sheet.xlsx";
    const Outcome xlsx = Run("--format xlsx --output '" + saved.string() + "' '" + ods + "'", "");
    EXPECT_EQ(xlsx.exitCode, 0);
    EXPECT_EQ(xlsx.out, "");
    // Read back by the sheet itself: the saved columns come back as they were written.
    const Outcome again = Run("", Slurp(saved));
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_TRUE(again.out.starts_with("名前\t国語\t国語偏差値\t")) << again.out;
}

// Under a comma locale the workbook still stores its numbers with the full
// stop that the format demands: read back, 72,5 is 72.5 again, not 72.
TEST_F(SheetCli, WorkbookNumbersKeepTheFullStopUnderACommaLocale) {
    if (!LocaleInstalled("de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 (scripts/install-deps.sh makes it)";
    const fs::path saved = dir_ / "comma.xlsx";
    const Outcome written =
        RunShell("LC_ALL=de_DE.UTF-8 \"$CLI\" sheet --format xlsx --output '" + saved.string() + "'",
                 "名前\t国語\n佐藤\t72,5\n鈴木\t85\n田中\t60\n");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const Outcome back = Run("", Slurp(saved));
    EXPECT_EQ(back.exitCode, 0) << back.err;
    // Read back as its own output: the original scores only.
    EXPECT_NE(back.out.find("\n佐藤\t72.5\t50\t2\n"), std::string::npos) << back.out;
}

TEST_F(SheetCli, SpreadsheetFailuresAndTheirExitCodes) {
    const std::string ods = std::string(VORLENT_SPREADSHEET_TEST_DATA) + "/class.ods";
    const Outcome noSheet = Run("--sheet 3 '" + ods + "'", "");
    EXPECT_EQ(noSheet.exitCode, 64);
    EXPECT_EQ(noSheet.err,
              "ファイル " + ods + " を読み込めません：3枚目のシートはありません（シートは2枚です）\n");

    const fs::path broken = dir_ / "broken.xlsx";
    std::ofstream(broken, std::ios::binary) << Slurp(ods).substr(0, 300);
    const Outcome brokenRun = Run("'" + broken.string() + "'", "");
    EXPECT_EQ(brokenRun.exitCode, 64);
    EXPECT_EQ(brokenRun.out, "");
    EXPECT_TRUE(brokenRun.err.starts_with("ファイル " + broken.string() +
                                          " を読み込めません：ファイルが壊れています"))
        << brokenRun.err;

    // An .ods without its content (data/no-content.ods): liborcus's own
    // complaint stays off standard output.
    const Outcome noContent = Run("", Slurp(fs::path(VORLENT_SPREADSHEET_TEST_DATA) / "no-content.ods"));
    EXPECT_EQ(noContent.exitCode, 64);
    EXPECT_EQ(noContent.out, "");

    // xlsx only to a file; --sheet only for a spreadsheet file.
    for (const char* args : {"--format xlsx --output -", "--format xlsx --output /dev/null", "--sheet 1"}) {
        const Outcome refused = Run(args, vorlent::testing::kClassTsv);
        EXPECT_EQ(refused.exitCode, 64) << args;
        EXPECT_EQ(refused.out, "") << args;
    }
}

// The cells of one column of the sheet's body, by its header.
std::vector<std::string> BodyColumn(const std::string& sheet, const std::string& header) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < sheet.size()) {
        const std::size_t end = sheet.find('\n', start);
        const std::string line = sheet.substr(start, end - start);
        start = end + 1;
        if (line.empty()) break;
        rows.emplace_back();
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            rows.back().push_back(line.substr(from, tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
    }
    std::vector<std::string> cells;
    if (rows.empty()) return cells;
    const auto at = std::find(rows[0].begin(), rows[0].end(), header);
    if (at == rows[0].end()) return cells;
    for (std::size_t r = 1; r < rows.size(); ++r) cells.push_back(rows[r][at - rows[0].begin()]);
    return cells;
}

std::string HeaderLine(const std::string& sheet) { return sheet.substr(0, sheet.find('\n')); }

// The homeroom's table (tests/spreadsheet/homeroom_table.h) as TSV and as
// .xlsx: five subjects, 出席番号 named on standard error, dates and
// percentages as text, the totals of the five subjects.
TEST_F(SheetCli, HomeroomTableGivesFiveSubjects) {
    ASSERT_TRUE(vorlent::testing::WriteHomeroomXlsx(dir_ / "homeroom.xlsx"));
    const Outcome fromTsv = Run("", vorlent::testing::kHomeroomTsv);
    EXPECT_EQ(fromTsv.exitCode, 0);
    EXPECT_EQ(HeaderLine(fromTsv.out),
              "出席番号\t氏名\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t英語\t英語偏差値\t"
              "英語順位\t理科\t理科偏差値\t理科順位\t社会\t社会偏差値\t社会順位\t提出日\t出席率\t合計\t"
              "合計偏差値\t合計順位");
    EXPECT_EQ(BodyColumn(fromTsv.out, "合計"),
              std::vector<std::string>(std::begin(vorlent::testing::kHomeroomTotals),
                                       std::end(vorlent::testing::kHomeroomTotals)));
    EXPECT_EQ(fromTsv.err,
              "科目：国語、数学、英語、理科、社会（出席番号は計算しない）\n"
              "出席番号は番号の列とみなし、科目として計算しませんでした。（計算するには --scores 出席番号）\n"
              "出席率は数値が半分に満たないので科目にしませんでした（--scores 出席率 で計算）\n"
              "全角の数字を数値として読みました（4件）\n"
              "4行目の数学「欠」は数値でないので除きました。\n");

    const Outcome fromXlsx = Run("'" + (dir_ / "homeroom.xlsx").string() + "'", "");
    EXPECT_EQ(fromXlsx.exitCode, 0);
    EXPECT_EQ(fromXlsx.out, fromTsv.out);
    EXPECT_EQ(Notices(fromXlsx.err), Notices(fromTsv.err));
    EXPECT_EQ(BodyColumn(fromXlsx.out, "提出日")[0], "2026/12/15");
    EXPECT_EQ(BodyColumn(fromXlsx.out, "出席率")[0], "95%");
}

TEST_F(SheetCli, ScoresAndNotScoresChooseTheSubjects) {
    const std::string table = vorlent::testing::kHomeroomTsv;
    // --scores names exactly the subjects.
    const Outcome withNumber = Run("--scores 出席番号,国語", table);
    EXPECT_EQ(withNumber.exitCode, 0);
    EXPECT_NE(HeaderLine(withNumber.out).find("出席番号偏差値"), std::string::npos);
    EXPECT_EQ(HeaderLine(withNumber.out).find("数学偏差値"), std::string::npos);
    EXPECT_EQ(Notices(withNumber.err), "");
    EXPECT_EQ(BodyColumn(withNumber.out, "合計"),
              (std::vector<std::string>{"73", "83", "58", "94", "68", "83", "55", "74"}));

    // By number and by name, in order: the later choice holds.
    const Outcome three = Run(
        "--not-scores=3,数学 --not-scores 英語,理科 --scores 英語,理科,社会 --not-scores 理科 --scores 理科",
        table);
    EXPECT_EQ(three.exitCode, 0);
    EXPECT_EQ(BodyColumn(three.out, "国語偏差値"), std::vector<std::string>{});
    EXPECT_EQ(BodyColumn(three.out, "数学偏差値"), std::vector<std::string>{});
    EXPECT_EQ(BodyColumn(three.out, "合計")[0], "187");  // 80 + 58 + 49
    EXPECT_EQ(
        Notices(three.err),
        "出席番号は番号の列とみなし、科目として計算しませんでした。（計算するには --scores 出席番号）\n");

    const Outcome unknown = Run("--not-scores 音楽", table);
    EXPECT_EQ(unknown.exitCode, 64);
    EXPECT_EQ(unknown.out, "");
    EXPECT_TRUE(unknown.err.starts_with("vorlent-cli: 列「音楽」がありません（--scores・--not-scores）\n"))
        << unknown.err;
    EXPECT_EQ(Run("--fixed=1", table).exitCode, 64);
}

// 150 left-out cells, one of them 100 KB long: the first 100 are named, the
// long one cut, the rest counted.
TEST_F(SheetCli, LeftOutCellsAreListedUpToAHundred) {
    std::string table = "名前,国語\n";
    for (int i = 0; i < 150; ++i)
        table += "A," + std::to_string(50 + i) + "\nB," + (i == 0 ? std::string(100'000, 'x') : "欠") + "\n";
    const Outcome run = Run("", table);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> lines;
    const std::string notices = Notices(run.err);
    for (std::size_t start = 0; start < notices.size();) {
        const std::size_t end = notices.find('\n', start);
        lines.push_back(notices.substr(start, end - start));
        start = end + 1;
    }
    ASSERT_EQ(lines.size(), 101u);
    EXPECT_EQ(lines[0], "3行目の国語「" + std::string(40, 'x') + "…」は数値でないので除きました。");
    EXPECT_EQ(lines[99], "201行目の国語「欠」は数値でないので除きました。");
    EXPECT_EQ(lines[100], "ほか 50 件の数値でないセルを除きました。");
}

// One long line: every cell of it opens a column, and each column with its
// single number is written as before (no deviation value, rank 1, the
// number as typed for 最高点 and 最低点, its rounded value as 中央値 and both
// quartiles, 0 as 四分位範囲), while
// the sheet keeps no figures for it. The expected text is built here cell
// by cell from the rules, not by the program's layout code.
TEST_F(SheetCli, OneLongLineGivesEachOfItsColumnsItsFigures) {
    const std::vector<std::string> kinds = {"57", "欠", "８０", "72.5", "-3"};
    const std::vector<std::string> typed = {"57", "", "80", "72.5", "-3"};
    constexpr std::size_t kCells = 30'000;  // past the line of cells the window sizes one by one
    // The header row runs as long, with empty cells: a column past its end
    // would be an unnamed extra column, not a subject.
    std::string table = "名前,国語" + std::string(kCells, ',') + "\nA,50\nB,60\nC,70";
    for (std::size_t i = 0; i < kCells; ++i) table += "," + kinds[i % kinds.size()];
    table += "\n";

    std::vector<std::string> rows(14);  // header, A, B, C, empty, nine summary rows
    rows[0] = "名前\t国語\t国語偏差値\t国語順位";
    rows[1] = "A\t50\t40\t3";
    rows[2] = "B\t60\t50\t2";
    rows[3] = "C\t70\t60\t1";
    const std::vector<std::string> labels = {"人数",   "平均値",      "標準偏差",    "最高点",    "最低点",
                                             "中央値", "第1四分位数", "第3四分位数", "四分位範囲"};
    const std::vector<std::string> japanese = {"3", "60", "10", "70", "50", "60", "50", "70", "20"};
    for (std::size_t r = 0; r < labels.size(); ++r) rows[5 + r] = labels[r] + "\t" + japanese[r] + "\t\t";
    std::size_t numbers = 0;
    for (std::size_t i = 0; i < kCells; ++i) {
        const std::string name = "列" + std::to_string(i + 3);
        const std::string& number = typed[i % kinds.size()];
        if (number.empty()) {  // 欠 alone: a column of text
            rows[0] += "\t" + name;
            rows[1] += "\t";
            rows[2] += "\t";
            rows[3] += "\t欠";
            for (std::size_t r = 5; r < 14; ++r) rows[r] += "\t";
            continue;
        }
        ++numbers;
        rows[0] += "\t" + name + "\t" + name + "偏差値\t" + name + "順位";
        rows[1] += "\t\t\t";
        rows[2] += "\t\t\t";
        rows[3] += "\t" + kinds[i % kinds.size()] + "\t\t1";
        const std::vector<std::string> figures = {"1", "", "", number, number, number, number, number, "0"};
        for (std::size_t r = 0; r < figures.size(); ++r) rows[5 + r] += "\t" + figures[r] + "\t\t";
    }
    // C alone has every score: 70 + 6000 × (57 + 80 + 72.5 − 3).
    const std::string total = "1239070";
    rows[0] += "\t合計\t合計偏差値\t合計順位";
    rows[1] += "\t\t\t";
    rows[2] += "\t\t\t";
    rows[3] += "\t" + total + "\t\t1";
    const std::vector<std::string> totalFigures = {"1", "", "", total, total, total, total, total, "0"};
    for (std::size_t r = 0; r < totalFigures.size(); ++r) rows[5 + r] += "\t" + totalFigures[r] + "\t\t";
    std::string expected;
    for (const std::string& row : rows) expected += row + "\n";

    const Outcome run = Run("", table);
    EXPECT_EQ(run.exitCode, 1);  // the columns without deviation values
    ASSERT_EQ(run.out.size(), expected.size());
    EXPECT_TRUE(run.out == expected);  // not printed: some megabytes
    EXPECT_TRUE(
        Notices(run.err).starts_with("列3：数値が２つ以上ありません。\n列5：数値が２つ以上ありません。\n"))
        << run.err.substr(0, 200);
    EXPECT_TRUE(run.err.ends_with("ほか " + std::to_string(numbers + 1 - 100) +
                                  " 件の列で偏差値を計算できませんでした。\n"))
        << run.err.substr(run.err.size() - 200);
}

// The saved .xlsx read back by openpyxl: scores as numbers (a full-width
// ８１ too) in a whole-number format, deviation values with the chosen
// decimals, ranks whole, columns as wide as their headers.
TEST_F(SheetCli, XlsxFormatsReadBackWithOpenpyxl) {
    const fs::path saved = dir_ / "homeroom.xlsx";
    ASSERT_EQ(Run("--format xlsx --output '" + saved.string() + "'", vorlent::testing::kHomeroomTsv).exitCode,
              0);
    const std::string script =
        "import openpyxl, sys\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "table, summary = book['成績表'], book['集計']\n"
        "cell = lambda sheet, at: f'{at}={sheet[at].value!r}:{sheet[at].number_format}'\n"
        "print(' '.join(cell(table, at) for at in ['C3', 'D2', 'E2', 'T2', 'U2', 'V2', 'R2']))\n"
        "print(' '.join(cell(summary, at) for at in ['C2', 'C3', 'C5']))\n"
        "print(' '.join(f'{c}={int(table.column_dimensions[c].width)}' for c in 'ABDU'))\n";
    std::ofstream(dir_ / "read.py") << script;
    const Outcome read =
        RunShell("/usr/bin/python3 '" + (dir_ / "read.py").string() + "' '" + saved.string() + "'");
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out,
              "C3=81:0 D2=52.17:0.00 E2=4:0 T2=324:0 U2=47.03:0.00 V2=5:0 R2='2026/12/15':General\n"
              "C2=8:0 C3=69:0.00 C5=90:0\n"
              "A=10 B=8 D=12 U=12\n");
}

// A workbook is read at the sheet it opens on, never a hidden one unless
// asked for; which sheet was read is said first on standard error.
TEST_F(SheetCli, TheSheetReadIsTheOneTheBookOpensOnAndIsSaid) {
    const fs::path data(VORLENT_SPREADSHEET_TEST_DATA);
    for (const char* file : {"hidden-first.xlsx", "hidden-first.ods"}) {
        SCOPED_TRACE(file);
        const std::string path = "'" + (data / file).string() + "'";
        const Outcome opened = Run(path, "");
        EXPECT_EQ(opened.exitCode, 0);
        EXPECT_TRUE(opened.out.starts_with("名前\t国語\t国語偏差値\t国語順位\n佐藤\t80\t")) << opened.out;
        EXPECT_TRUE(opened.err.starts_with(
            "シート「1組」を読みました（3枚のうち2枚目）\n"
            "非表示のシート「設定」は読みませんでした（読むには --sheet name:設定）\n"))
            << opened.err;
        const struct {
            const char* choice;
            const char* notice;
        } asked[] = {
            {"1", "シート「設定」を読みました（3枚のうち1枚目）\n"},
            {"3", "シート「2組」を読みました（3枚のうち3枚目）\n"},
            {"name:2組", "シート「2組」を読みました（3枚のうち3枚目）\n"},
            {"2組", "シート「2組」を読みました（3枚のうち3枚目）\n"},
        };
        for (const auto& c : asked) {
            const Outcome run = Run("--sheet " + std::string(c.choice) + " " + path, "");
            EXPECT_TRUE(run.err.starts_with(c.notice)) << c.choice << ": " << run.err;
            EXPECT_EQ(run.err.find("非表示"), std::string::npos) << c.choice;
        }
    }
    for (const char* choice : {"0", "name:", "''"}) {
        const Outcome refused = Run("--sheet " + std::string(choice) + " -", "");
        EXPECT_EQ(refused.exitCode, 64) << choice;
        EXPECT_TRUE(refused.err.starts_with("vorlent-cli: --sheet ")) << refused.err;
    }
}

// The same book as .xlsx and as .ods gives the same sheet: its booleans
// are texts, neither a subject nor part of the total; a 1904 book's dates
// as they show.
TEST_F(SheetCli, BooleansAndDatesOfWorkbooksAsTheyShow) {
    const fs::path data(VORLENT_SPREADSHEET_TEST_DATA);
    const Outcome xlsx = Run("'" + (data / "booleans.xlsx").string() + "'", "");
    const Outcome ods = Run("'" + (data / "booleans.ods").string() + "'", "");
    EXPECT_EQ(ods.exitCode, 0);
    EXPECT_EQ(ods.out, xlsx.out);
    EXPECT_NE(ods.out.find("\t60\t41.73\t3\tTRUE\t132.5\t"), std::string::npos) << ods.out;

    const Outcome dated = Run("'" + (data / "date-1904.xlsx").string() + "'", "");
    EXPECT_TRUE(dated.out.starts_with("名前\t面談日\t国語\t国語偏差値\t国語順位\n佐藤\t2026/12/15\t80\t"))
        << dated.out;
}

TEST_F(SheetCli, ADamagedWorkbookIsSaidToBeSoInJapanese) {
    const std::string xlsx = Slurp(fs::path(VORLENT_SPREADSHEET_TEST_DATA) / "hidden-first.xlsx");
    const Outcome cut = Run("", xlsx.substr(0, xlsx.size() - 40));
    EXPECT_EQ(cut.exitCode, 64);
    EXPECT_EQ(cut.err,
              "ファイル （標準入力） を読み込めません：ファイルが壊れています（途中で切れています）\n");
}

}  // namespace
