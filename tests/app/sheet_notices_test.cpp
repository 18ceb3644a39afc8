/*
 * Checks the notices collected from a computed sheet: how the table was read, in a fixed order,
 * and which columns could not be computed. Each test computes results from literal text, then
 * collects notices from them, so one set of results can be worded for the menus and for the
 * command line.
 */
#include "app/sheet_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlent {
namespace {

std::vector<std::string> Texts(const std::vector<SheetNotice>& notices) {
    std::vector<std::string> texts;
    for (const SheetNotice& n : notices) texts.push_back(n.text);
    return texts;
}

// The same sheet tells the window and the page of their menu, the command
// line of its option; each notice points at what it is about.
TEST(SheetNotices, HowTheTableWasReadInOrder) {
    // There is no header line, so columns are named by position. Column 2 runs 1, 2, 3, 4 and is
    // left out.
    const auto results = ComputeSheetResults(
        "佐藤,1,80,欠,８０\n鈴木,2,70,60,60\n高橋,3,90,75,70\n田中,4,65,80,50\n平均,,76,72,65\n", {});
    const SheetNotices menus = CollectSheetNotices(*results, SheetHints::kMenus);
    EXPECT_EQ(Texts(menus.reading),
              (std::vector<std::string>{
                  "科目：列3、列4、列5（列2は計算しない）",
                  "1行目をデータとしました",
                  "5行目「平均」は集計の行とみなし、除きました。",
                  "列2は 0 または 1 から順に並ぶ番号の列とみなし、科目として計算しませんでした。"
                  "（計算するには「科目として計算する」で選ぶ）",
                  "全角の数字を数値として読みました（1件）",
                  "1行目の列4「欠」は数値でないので除きました。",
              }));
    // These positions count from zero, unlike the texts: 列2 is output column 1, and 1行目 is body
    // row 0.
    EXPECT_EQ(menus.reading[3].outputColumn, 1);
    EXPECT_EQ(menus.reading[5].bodyRow, 0);
    EXPECT_TRUE(menus.columnErrors.empty());
    const SheetNotices cli = CollectSheetNotices(*results, SheetHints::kCommandLine);
    EXPECT_EQ(cli.reading[3].text,
              "列2は 0 または 1 から順に並ぶ番号の列とみなし、科目として計算しませんでした。（計算するには "
              "--scores 列2）");
}

// 150 x cells and 150 y cells make 300 that are not numbers; the last notice counts 200, so 100
// are named singly.
TEST(SheetNotices, ColumnErrorsAndCountedRest) {
    std::string text = "名前,国語,数学\n";
    for (int i = 0; i < 150; ++i) text += "A,x,7" + std::to_string(i % 10) + "\n";
    text += "B,50,60\nC,60,70\n";
    for (int i = 0; i < 150; ++i) text += "D,60,y\n";
    const auto results = ComputeSheetResults(text, {});
    const SheetNotices notices = CollectSheetNotices(*results, SheetHints::kCommandLine);
    EXPECT_EQ(notices.reading.back().text, "ほか 200 件の数値でないセルを除きました。");
    // 国語 keeps only 50, and 合計 only the sum for A, so each has one number where two are needed.
    const auto single = ComputeSheetResults("名前,国語,数学\nA,50,60\nB,欠,70\nC,,80\n", {});
    EXPECT_EQ(
        Texts(CollectSheetNotices(*single, SheetHints::kMenus).columnErrors),
        (std::vector<std::string>{"国語：数値が２つ以上ありません。", "合計：数値が２つ以上ありません。"}));
}

}  // namespace
}  // namespace vorlent
