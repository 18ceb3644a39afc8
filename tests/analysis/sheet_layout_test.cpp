/*
 * Takes small class tables from ReadTableText through ComputeClassSheet to the output, and checks
 * the written text, the column order and single cells. Each output column carries pointers into
 * the sheet it came from, so the sheet must outlive its columns. The expected figures use the
 * standard deviation with n - 1 and the deviation score 50 + 10 * (score - mean) / standard
 * deviation, rounded to two decimals.
 */
#include "analysis/sheet_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlent {
namespace {

// The writer hands out its text in pieces, which are joined here in the order they arrive.
std::string SheetText(const std::string& table, SheetFormat format = SheetFormat::kTsv) {
    const ClassSheet sheet = ComputeClassSheet(ReadTableText(table), {});
    std::string text;
    WriteSheetText(sheet, format, [&](std::string_view piece) { text += piece; });
    return text;
}

TEST(WriteSheetText, ClassTableAsTsv) {
    const std::string table =
        "名前\t国語\t数学\t英語\r\n"
        "佐藤\t80\t72\t60\r\n"
        "鈴木\t70\t欠\t75\r\n"
        "高橋\t９０\t80\t90\r\n"
        "田中\t\t65\t60\r\n"
        "伊藤\t70\t88\t85\r\n";
    // 国語 has 80, 70, 90 and 70: mean 77.5, squared deviations summing to 275, and sqrt(275 / 3) =
    // 9.57, so 80 gets 50 + 10 * 2.5 / 9.57 = 52.61. The two 70s share rank 3. Full-width ９０
    // counts as 90 but is written as typed. 欠 or an empty cell leaves its row out of that column's
    // figures and out of 合計, which therefore counts 3 people.
    EXPECT_EQ(SheetText(table),
              "名前\t国語\t国語偏差値\t国語順位\t数学\t数学偏差値\t数学順位\t英語\t英語偏差値\t英語順位\t"
              "合計\t合計偏差値\t合計順位\n"
              "佐藤\t80\t52.61\t2\t72\t45.73\t3\t60\t39.91\t4\t212\t39.18\t3\n"
              "鈴木\t70\t42.17\t3\t欠\t\t\t75\t50.72\t3\t\t\t\n"
              "高橋\t９０\t63.06\t1\t80\t53.77\t2\t90\t61.53\t1\t260\t58.9\t1\n"
              "田中\t\t\t\t65\t38.69\t4\t60\t39.91\t4\t\t\t\n"
              "伊藤\t70\t42.17\t3\t88\t61.81\t1\t85\t57.93\t2\t243\t51.92\t2\n"
              "\n"
              "人数\t4\t\t\t4\t\t\t5\t\t\t3\t\t\n"
              "平均値\t77.5\t\t\t76.25\t\t\t74\t\t\t238.33\t\t\n"
              "標準偏差\t9.57\t\t\t9.95\t\t\t13.87\t\t\t24.34\t\t\n"
              "最高点\t90\t\t\t88\t\t\t90\t\t\t260\t\t\n"
              "最低点\t70\t\t\t65\t\t\t60\t\t\t212\t\t\n"
              "中央値\t75\t\t\t76\t\t\t75\t\t\t243\t\t\n"
              "第1四分位数\t70\t\t\t68.5\t\t\t60\t\t\t212\t\t\n"
              "第3四分位数\t85\t\t\t84\t\t\t87.5\t\t\t260\t\t\n"
              "四分位範囲\t15\t\t\t15.5\t\t\t27.5\t\t\t48\t\t\n");
}

TEST(WriteSheetText, ScoresInTheFirstColumnGetALabelColumnBeforeThem) {
    // Without a header line the column is named 列1. The added first column is empty beside the
    // scores and holds the names of the summary rows; a single score column gets no 合計.
    EXPECT_EQ(
        SheetText("45\n60\n72\n38\n85\n"),
        "\t列1\t列1偏差値\t列1順位\n"
        "\t45\t42.2\t4\n\t60\t50\t3\n\t72\t56.24\t2\n\t38\t38.56\t5\n\t85\t63.01\t1\n"
        "\n"
        "人数\t5\t\t\n平均値\t60\t\t\n標準偏差\t19.22\t\t\n最高点\t85\t\t\n最低点\t38\t\t\n中央値\t60\t\t\n"
        "第1四分位数\t41.5\t\t\n第3四分位数\t78.5\t\t\n四分位範囲\t37\t\t\n");
}

TEST(WriteSheetText, CellsThatHoldTheSeparatorOrQuotesAreQuoted) {
    const std::string csv = SheetText("名前,点\n\"山田, \"\"花\"\"\",50\nB,60\n", SheetFormat::kCsv);
    // Only the part before the blank line is compared, which leaves out the summary rows.
    EXPECT_EQ(csv.substr(0, csv.find("\n\n")),
              "名前,点,点偏差値,点順位\n\"山田, \"\"花\"\"\",50,42.93,2\nB,60,57.07,1");
    // A cell that starts with a quote would be read back as a quoted one.
    const std::string tsv = SheetText("名前,点\n\"\"\"a\"\" b\",50\nB,60\n");
    EXPECT_EQ(tsv.substr(0, tsv.find("\n\n")),
              "名前\t点\t点偏差値\t点順位\n\"\"\"a\"\" b\"\t50\t42.93\t2\nB\t60\t57.07\t1");
}

TEST(WriteSheetText, CsvForASpreadsheetGuardsFormulasAndPlainTsvDoesNot) {
    const ClassSheet sheet = ComputeClassSheet(ReadTableText("名前,点\n=1+1,50\n-5,60\n@x,-3\n"), {});
    std::string csv, tsv;
    WriteSheetText(sheet, SheetCsvStyle("."), [&](std::string_view piece) { csv += piece; });
    WriteSheetText(sheet, SheetFormat::kTsv, [&](std::string_view piece) { tsv += piece; });
    // The leading line break ties each match to the start of a row. =1+1 and @x gain an
    // apostrophe, while -5 and the score -3 are numbers and stay as they are.
    for (const char* row : {"\r\n'=1+1,50,", "\r\n-5,60,", "\r\n'@x,-3,"})
        EXPECT_NE(csv.find(row), std::string::npos) << row << " in " << csv;
    EXPECT_NE(tsv.find("\n=1+1\t50"), std::string::npos) << tsv;
}

// The columns laid out one by one from the rules, for the view to match.
std::vector<SheetOutputColumn> ColumnsByTheRules(const ClassSheet& sheet) {
    std::vector<SheetOutputColumn> columns;
    if (!sheet.scoreColumns.empty() && sheet.scoreColumns[0].inputColumn == 0)
        columns.push_back({SheetColumnKind::kLabel, 0, nullptr, &sheet});
    for (std::size_t c = 0; c < sheet.table.ColumnCount(); ++c) {
        const ScoreColumn* score = nullptr;
        // The loop variable has to be a reference: its address is kept in the output column, and
        // that of a copy would dangle.
        for (const ScoreColumn& s : sheet.scoreColumns)
            if (s.inputColumn == c) score = &s;
        columns.push_back({SheetColumnKind::kInput, c, score, &sheet});
        if (score == nullptr) continue;
        columns.push_back({SheetColumnKind::kDeviation, 0, score, &sheet});
        columns.push_back({SheetColumnKind::kRank, 0, score, &sheet});
    }
    if (sheet.total) {
        for (const SheetColumnKind kind :
             {SheetColumnKind::kTotal, SheetColumnKind::kDeviation, SheetColumnKind::kRank})
            columns.push_back({kind, 0, &*sheet.total, &sheet});
    }
    return columns;
}

// score and sheet are compared as pointers, so columns built from two equal but separate sheets
// would not match.
bool Same(const SheetOutputColumn& a, const SheetOutputColumn& b) {
    return a.kind == b.kind && a.inputColumn == b.inputColumn && a.score == b.score && a.sheet == b.sheet;
}

// The view's columns, gone through in order or taken by their place, are
// the rules' columns; OutputOf finds each input column and 合計.
TEST(SheetOutputColumns, InOrderAndByPlaceAsTheRulesLayThemOut) {
    const char* const tables[] = {
        "名前,国語,数学\nA,50,60\nB,70,80",                                // text first, totals
        "国語,名前,数学\n50,A,60\n70,B,80",                                // scores first: a label column
        "国語\n50\n60",                                                    // one column, no totals
        "名前,メモ,国語,備考,数学,,理科\nA,x,50,y,60,,7\nB,z,70,w,80,,8",  // text between
        "名前,国語\nA,50\nB,60\nC,70,1,欠,2,,3,x,4",                       // a long line of single numbers
    };
    for (const char* text : tables) {
        const ClassSheet sheet = ComputeClassSheet(ReadTableText(text), {});
        const std::vector<SheetOutputColumn> expected = ColumnsByTheRules(sheet);
        const SheetOutputColumns columns(sheet);
        ASSERT_EQ(columns.size(), expected.size()) << text;
        std::size_t c = 0;
        for (const SheetOutputColumn& column : columns) {
            // Stops before expected[c] is read past its end if the iteration yields more columns
            // than size() says; the check after the loop catches too few.
            ASSERT_LT(c, expected.size()) << text;
            EXPECT_TRUE(Same(column, expected[c])) << text << " column " << c << " in order";
            EXPECT_TRUE(Same(columns[c], expected[c])) << text << " column " << c << " by place";
            if (column.kind == SheetColumnKind::kInput) {
                EXPECT_EQ(columns.OutputOf(column.inputColumn), c) << text << " input " << column.inputColumn;
            }
            if (column.kind == SheetColumnKind::kTotal) {
                EXPECT_EQ(columns.OutputOf(ScoreColumn::kTotal), c) << text;
            }
            ++c;
        }
        EXPECT_EQ(c, expected.size()) << text;
    }
}

TEST(SheetCellNumber, GivesWhatTheCellShowsForSorting) {
    // 備考 mixes 3 with x and y, so it is no score column. That gives five output columns: 名前, 備考,
    // 点, and the deviation score and rank of 点.
    const ClassSheet sheet = ComputeClassSheet(ReadTableText("名前,備考,点\nA,3,９０\nB,x,欠\nC,y,70\n"), {});
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    ASSERT_EQ(columns.size(), 5u);
    EXPECT_EQ(SheetCellNumber(sheet, columns[0], 0), std::nullopt);  // a name
    EXPECT_EQ(SheetCellNumber(sheet, columns[1], 0), 3.0L);          // a number outside score columns
    EXPECT_EQ(SheetCellNumber(sheet, columns[2], 0), 90.0L);
    EXPECT_EQ(SheetCellNumber(sheet, columns[2], 1), std::nullopt);  // 欠
    EXPECT_EQ(SheetCellNumber(sheet, columns[3], 0), 57.07L);
    EXPECT_EQ(SheetCellNumber(sheet, columns[4], 2), 2.0L);
}

TEST(ReportForm, FixedDecimalsAndScoresAsNumbers) {
    struct Case {
        const char* text;
        int decimals;
        const char* separator;
        const char* fixed;
    };
    // Zeros are added but no digits are cut: 63.333 at 2 decimals stays, as does the exponent form
    // 1E-5, and 67 at 0 decimals gets no separator.
    const Case cases[] = {
        {"59.6", 2, ".", "59.60"},    {"67", 2, ".", "67.00"},   {"67", 0, ".", "67"},
        {"-3.5", 3, ".", "-3.500"},   {"63,3", 2, ",", "63,30"}, {"1E-5", 2, ".", "1E-5"},
        {"63.333", 2, ".", "63.333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixedDecimalsText(c.text, c.decimals, c.separator), c.fixed) << c.text;

    // 国語 has 46, 60 and 50: mean 52, standard deviation sqrt(104 / 2) = 7.21, so 46 gets 50 - 60 /
    // 7.21 = 41.68. In 数学 all scores are equal and the standard deviation is 0, so the formula
    // cannot be used; 50 is expected instead.
    const ClassSheet sheet =
        ComputeClassSheet(ReadTableText("名前,国語,数学\nA,４６,70\nB,欠,70\nC,60,70\nD,50,70\n"), {});
    const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
    std::string buffer;
    const ReportForm form{2, "."};
    EXPECT_EQ(ReportCellText(sheet, columns[1], 0, buffer, form), "46");
    EXPECT_EQ(ReportCellText(sheet, columns[1], 1, buffer, form), "欠");
    EXPECT_EQ(ReportCellText(sheet, columns[2], 0, buffer, form), "41.68");
    EXPECT_EQ(ReportCellText(sheet, columns[5], 0, buffer, form), "50.00");  // "50" in the TSV
    EXPECT_EQ(ReportCellText(sheet, columns[3], 0, buffer, form), "3");      // ranks as they are
    const auto rows = ReportSummaryRows(columns, form);
    // Rows come in the order of the written summary, and the second index is the output column, 1
    // being 国語.
    EXPECT_EQ(rows[0][1], "3");      // 人数
    EXPECT_EQ(rows[1][1], "52.00");  // 平均値
    EXPECT_EQ(rows[3][1], "60");     // 最高点 as typed
    EXPECT_EQ(rows[5][1], "50.00");  // 中央値
}

}  // namespace
}  // namespace vorlent
