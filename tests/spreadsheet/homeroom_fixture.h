/*
 * Builds the workbook cell by cell from arrays that repeat the values of kHomeroomTsv, choosing
 * for each score whether it goes in as a number or as text. The two must be changed together,
 * since a reader of the file should arrive at that table.
 */
#pragma once
// The homeroom's table (homeroom_table.h) as a .xlsx file written with
// libxlsxwriter: the dates and the percentages are number cells with a date
// or percent format, the full-width scores text cells.

#include <xlsxwriter.h>

#include <filesystem>
#include <string>

#include "homeroom_table.h"

namespace vorlent::testing {

// libxlsxwriter writes the file when the workbook is closed, so the result tells whether it was
// written. The results of the single cell writes are not looked at.
inline bool WriteHomeroomXlsx(const std::filesystem::path& path) {
    lxw_workbook* book = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "1組");
    // The formats belong to the workbook, which frees them when it is closed.
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy/mm/dd");
    lxw_format* percent = workbook_add_format(book);
    format_set_num_format(percent, "0%");
    const char* const headers[] = {"出席番号", "氏名", "国語",   "数学",  "英語",
                                   "理科",     "社会", "提出日", "出席率"};
    for (int c = 0; c < 9; ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), headers[c], nullptr);
    const char* const names[] = {"佐藤", "鈴木", "高橋", "田中", "伊藤", "渡辺", "山本", "中村"};
    // Full-width scores stay text cells, as they are typed.
    const char* const scores[8][5] = {{"72", "65", "80", "58", "49"},   {"８１", "70", "66", "75", "60"},
                                      {"55", "欠", "70", "62", "71"},   {"90", "88", "９２", "85", "79"},
                                      {"63", "59", "61", "４６", "55"}, {"77", "82", "74", "69", "６８"},
                                      {"48", "51", "57", "60", "62"},   {"66", "73", "69", "71", "58"}};
    const int days[] = {15, 14, 15, 16, 15, 13, 15, 15};
    const double rates[] = {0.95, 1, 0.8, 0.97, 0.9, 1, 0.85, 0.92};
    for (int r = 0; r < 8; ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        worksheet_write_number(sheet, row, 0, r + 1, nullptr);
        worksheet_write_string(sheet, row, 1, names[r], nullptr);
        for (int s = 0; s < 5; ++s) {
            const std::string text = scores[r][s];
            const auto column = static_cast<lxw_col_t>(s + 2);
            // Sizes are in UTF-8 bytes: "72" has two and becomes a number, while "８１" has six and
            // "欠" three, so both stay text. A score of three digits would stay text too.
            if (text.size() <= 2 && text[0] >= '0' && text[0] <= '9')
                worksheet_write_number(sheet, row, column, std::stod(text), nullptr);
            else
                worksheet_write_string(sheet, row, column, text.c_str(), nullptr);
        }
        // Stored as a day count, 46371 for 2026/12/15, which only the format turns into a date.
        lxw_datetime day = {2026, 12, days[r], 0, 0, 0};
        worksheet_write_datetime(sheet, row, 7, &day, date);
        worksheet_write_number(sheet, row, 8, rates[r], percent);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

}  // namespace vorlent::testing
