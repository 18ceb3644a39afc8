#pragma once
// The class of the spreadsheet tests as a .xlsx file written with
// libxlsxwriter: the same cells as data/class.ods.

#include <xlsxwriter.h>

#include <filesystem>
#include <string>

namespace vorlent::testing {

// 名前 国語 数学 / 佐藤 72.5 0.1 / 鈴木 (empty) 80 / 高橋 欠 65 /
// 田中 =B2+10 (cached 82.5) 90; a second sheet 二組.
inline const char* const kClassTsv =
    "名前\t国語\t数学\n"
    "佐藤\t72.5\t0.1\n"
    "鈴木\t\t80\n"
    "高橋\t欠\t65\n"
    "田中\t82.5\t90\n";

inline bool WriteClassXlsx(const std::filesystem::path& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "成績");
    const char* const names[] = {"佐藤", "鈴木", "高橋", "田中"};
    worksheet_write_string(sheet, 0, 0, "名前", nullptr);
    worksheet_write_string(sheet, 0, 1, "国語", nullptr);
    worksheet_write_string(sheet, 0, 2, "数学", nullptr);
    for (int r = 0; r < 4; ++r) worksheet_write_string(sheet, r + 1, 0, names[r], nullptr);
    worksheet_write_number(sheet, 1, 1, 72.5, nullptr);
    worksheet_write_number(sheet, 1, 2, 0.1, nullptr);
    worksheet_write_number(sheet, 2, 2, 80, nullptr);
    worksheet_write_string(sheet, 3, 1, "欠", nullptr);
    worksheet_write_number(sheet, 3, 2, 65, nullptr);
    worksheet_write_formula_num(sheet, 4, 1, "=B2+10", nullptr, 82.5);
    worksheet_write_number(sheet, 4, 2, 90, nullptr);

    lxw_worksheet* second = workbook_add_worksheet(book, "二組");
    worksheet_write_string(second, 0, 0, "名前", nullptr);
    worksheet_write_string(second, 0, 1, "理科", nullptr);
    worksheet_write_string(second, 1, 0, "伊藤", nullptr);
    worksheet_write_number(second, 1, 1, 50, nullptr);
    worksheet_write_string(second, 2, 0, "渡辺", nullptr);
    worksheet_write_number(second, 2, 1, 70, nullptr);
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace vorlent::testing
