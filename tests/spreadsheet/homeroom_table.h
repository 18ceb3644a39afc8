#pragma once
// A homeroom's table as a teacher keeps it: 出席番号, names, five subjects
// (one 欠, four full-width scores), a date column and a percentage column.

namespace vorlent::testing {

inline const char* const kHomeroomTsv =
    "出席番号\t氏名\t国語\t数学\t英語\t理科\t社会\t提出日\t出席率\n"
    "1\t佐藤\t72\t65\t80\t58\t49\t2026/12/15\t95%\n"
    "2\t鈴木\t８１\t70\t66\t75\t60\t2026/12/14\t100%\n"
    "3\t高橋\t55\t欠\t70\t62\t71\t2026/12/15\t80%\n"
    "4\t田中\t90\t88\t９２\t85\t79\t2026/12/16\t97%\n"
    "5\t伊藤\t63\t59\t61\t４６\t55\t2026/12/15\t90%\n"
    "6\t渡辺\t77\t82\t74\t69\t６８\t2026/12/13\t100%\n"
    "7\t山本\t48\t51\t57\t60\t62\t2026/12/15\t85%\n"
    "8\t中村\t66\t73\t69\t71\t58\t2026/12/15\t92%\n";

// The totals of the five subjects, row by row; 高橋 has none.
inline const char* const kHomeroomTotals[] = {"324", "352", "", "434", "284", "370", "278", "337"};

}  // namespace vorlent::testing
