#include "sheet_xlsx.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "file_errors.h"
#include "number_cell.h"
#include "sheet_layout.h"
#include "write_result_file.h"

namespace vorlent {
namespace {

const char* const kTableSheetName = "成績表";
const char* const kSummarySheetName = "集計";

// A scratch file for libxlsxwriter, which writes only to a named file;
// removed when this goes.
class ScratchFile {
public:
    ScratchFile() {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/vorlent-xlsx-XXXXXX";
        const int fd = ::mkstemp(path_.data());
        if (fd < 0) throw StreamWriteError();
        ::close(fd);
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }
    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw StreamWriteError();
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw StreamWriteError();
        return bytes;
    }

private:
    std::string path_;
};

struct Formats {
    lxw_format* header;
    lxw_format* decimals;
    lxw_format* whole;
};

std::string DecimalsCode(int precisionIndex) {
    return precisionIndex <= 0 ? "0" : "0." + std::string(static_cast<std::size_t>(precisionIndex), '0');
}

void Check(lxw_error error) {
    if (error == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) throw XlsxCellTooLongError();
    if (error != LXW_NO_ERROR) throw StreamWriteError();
}

void WriteText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, std::string_view text,
               lxw_format* format = nullptr) {
    if (text.empty()) return;
    Check(worksheet_write_string(sheet, row, column, std::string(text).c_str(), format));
}

void WriteHeader(lxw_worksheet* sheet, const std::vector<SheetOutputColumn>& columns,
                 const Formats& formats) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        WriteText(sheet, 0, static_cast<lxw_col_t>(c), columns[c].header, formats.header);
    worksheet_freeze_panes(sheet, 1, 0);
}

void WriteTable(lxw_worksheet* worksheet, const ClassSheet& sheet,
                const std::vector<SheetOutputColumn>& columns, std::string_view separator,
                const Formats& formats) {
    WriteHeader(worksheet, columns, formats);
    std::string buffer;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const SheetOutputColumn& column = columns[c];
            const auto col = static_cast<lxw_col_t>(c);
            const std::string_view text = SheetCellText(sheet, column, r, buffer);
            if (text.empty()) continue;
            // Names and other columns without scores keep their texts, and so
            // does a cell left out of its score column.
            const bool scored = column.kind != SheetColumnKind::kLabel && column.score != nullptr &&
                                column.score->ScoreOf(r) != nullptr;
            const std::optional<Extended> number =
                scored ? SheetCellNumber(sheet, column, r, separator) : std::nullopt;
            if (number) {
                lxw_format* format = column.kind == SheetColumnKind::kRank ? formats.whole : formats.decimals;
                Check(worksheet_write_number(worksheet, row, col, static_cast<double>(*number), format));
            } else {
                WriteText(worksheet, row, col, text);
            }
        }
    }
}

void WriteSummary(lxw_worksheet* worksheet, const std::vector<SheetOutputColumn>& columns,
                  std::string_view separator, const Formats& formats) {
    WriteHeader(worksheet, columns, formats);
    const std::vector<std::vector<std::string>> rows = SheetSummaryRows(columns);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        lxw_format* format = r == 0 ? formats.whole : formats.decimals;  // 人数 first
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            const auto row = static_cast<lxw_row_t>(r + 1);
            const auto col = static_cast<lxw_col_t>(c);
            const std::optional<NumberCell> number = c == 0 ? std::nullopt : ReadNumberCell(text, separator);
            if (number)
                Check(
                    worksheet_write_number(worksheet, row, col, static_cast<double>(number->value), format));
            else
                WriteText(worksheet, row, col, text);
        }
    }
}

// Closes the workbook on every path; Close() reports how the writing went.
class Workbook {
public:
    explicit Workbook(const std::string& path) : book_(workbook_new(path.c_str())) {
        if (book_ == nullptr) throw StreamWriteError();
    }
    ~Workbook() {
        if (book_ != nullptr) workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }
    void Close() {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        Check(error);
    }

private:
    lxw_workbook* book_;
};

}  // namespace

XlsxCellTooLongError::XlsxCellTooLongError()
    : CommandError("セルの文字が .xlsx に書ける 32767 字を超えています") {}

void WriteSheetXlsx(const std::string& path, const ClassSheet& sheet, int precisionIndex,
                    std::string_view separator) {
    const ScratchFile scratch;
    {
        Workbook book(scratch.path());
        Formats formats{workbook_add_format(book.get()), workbook_add_format(book.get()),
                        workbook_add_format(book.get())};
        format_set_bold(formats.header);
        format_set_num_format(formats.decimals, DecimalsCode(precisionIndex).c_str());
        format_set_num_format(formats.whole, "0");

        const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
        lxw_worksheet* table = workbook_add_worksheet(book.get(), kTableSheetName);
        lxw_worksheet* summary = workbook_add_worksheet(book.get(), kSummarySheetName);
        if (table == nullptr || summary == nullptr) throw StreamWriteError();
        WriteTable(table, sheet, columns, separator, formats);
        WriteSummary(summary, columns, separator, formats);
        book.Close();
    }
    WriteResultFile(path, scratch.Bytes());
}

}  // namespace vorlent
