// Writes a tab-separated table (standard input) as a one-sheet .xlsx file:
// cells that read whole as numbers become number cells, the others text,
// kept in the shared strings as office suites keep them (libxlsxwriter's
// constant-memory mode would write inline strings, which the reader refuses).
//   tsv_to_xlsx OUT.xlsx < IN.tsv

#include <xlsxwriter.h>

#include <charconv>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tsv_to_xlsx OUT.xlsx < IN.tsv\n";
        return 64;
    }
    lxw_workbook* book = workbook_new(argv[1]);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    std::string line;
    for (lxw_row_t row = 0; std::getline(std::cin, line); ++row) {
        std::size_t start = 0;
        for (lxw_col_t col = 0; start <= line.size(); ++col) {
            const std::size_t tab = std::min(line.find('\t', start), line.size());
            const std::string cell = line.substr(start, tab - start);
            double value = 0;
            const auto read = std::from_chars(cell.data(), cell.data() + cell.size(), value);
            if (!cell.empty() && read.ec == std::errc() && read.ptr == cell.data() + cell.size())
                worksheet_write_number(sheet, row, col, value, nullptr);
            else if (!cell.empty())
                worksheet_write_string(sheet, row, col, cell.c_str(), nullptr);
            start = tab + 1;
        }
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
