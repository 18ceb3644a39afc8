#include "spreadsheet/sheet_xlsx.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "analysis/number_cell.h"
#include "analysis/sheet_layout.h"
#include "output/files/file_errors.h"
#include "output/files/write_result_file.h"
#include "spreadsheet/xlsxwriter_calls.h"

namespace vorlent {
namespace {

const char* const kTableSheetName = "成績表";
const char* const kSummarySheetName = "集計";

// A scratch file for libxlsxwriter, which writes only to a named file;
// removed when this goes.
class ScratchFile {
public:
    ScratchFile() : dir_(ScratchDir()) {
        path_ = dir_ + "/vorlent-xlsx-XXXXXX";
        const int fd = ::mkstemp(path_.data());
        if (fd < 0) throw StreamWriteErrorOf(errno);
        ::close(fd);
    }
    ~ScratchFile() { std::remove(path_.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return path_; }
    const std::string& dir() const { return dir_; }
    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        if (!in) throw StreamWriteErrorOf(errno);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw StreamWriteError();
        return bytes;
    }

private:
    static std::string ScratchDir() {
        const char* dir = std::getenv("TMPDIR");
        return dir != nullptr && *dir != '\0' ? dir : "/tmp";
    }

    std::string dir_;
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
    Check(XlsxWriter().worksheet_write_string(sheet, row, column, std::string(text).c_str(), format));
}

// How many columns of a spreadsheet's width a text takes: wide (East Asian)
// characters two, others one.
std::size_t DisplayWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80) continue;
        width += byte >= 0xE1 ? 2 : 1;  // U+1000 on: kana, kanji, full-width forms
    }
    return width;
}

// Scores stored as numbers in a whole-number format when every one of them
// is whole (81, not 81.00), otherwise with the chosen decimals.
bool AllWhole(const ClassSheet& sheet, const ScoreColumn& column) {
    const auto whole = [](Extended value) {
        return value == static_cast<Extended>(static_cast<long long>(value));
    };
    if (!column.HasFigures()) return whole(sheet.ScoreAt(column, column.SingleRow())->value);
    for (const SheetScore& s : column.Figures().scores)
        if (!whole(s.value)) return false;
    return true;
}

lxw_format* NumberFormatOf(const SheetOutputColumn& column, const Formats& formats) {
    switch (column.kind) {
        case SheetColumnKind::kRank:
        case SheetColumnKind::kGroupRank:
            return formats.whole;
        case SheetColumnKind::kDeviation:
            return formats.decimals;
        default:
            return column.score != nullptr && AllWhole(*column.sheet, *column.score) ? formats.whole
                                                                                     : formats.decimals;
    }
}

// Each column wide enough for its header and for the texts of its first rows.
void SetColumnWidths(lxw_worksheet* sheet, const ClassSheet& classSheet,
                     const std::vector<SheetOutputColumn>& columns, const std::vector<std::size_t>& widest) {
    constexpr std::size_t kMostWidth = 60;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::size_t width = std::min(
            kMostWidth, std::max(DisplayWidth(SheetColumnHeader(classSheet, columns[c])), widest[c]) + 2);
        XlsxWriter().worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                          static_cast<double>(std::max<std::size_t>(width, 8)), nullptr);
    }
}

void WriteHeader(lxw_worksheet* sheet, const ClassSheet& classSheet,
                 const std::vector<SheetOutputColumn>& columns, const Formats& formats) {
    for (std::size_t c = 0; c < columns.size(); ++c)
        WriteText(sheet, 0, static_cast<lxw_col_t>(c), SheetColumnHeader(classSheet, columns[c]),
                  formats.header);
    XlsxWriter().worksheet_freeze_panes(sheet, 1, 0);
}

void WriteTable(lxw_worksheet* worksheet, const ClassSheet& sheet,
                const std::vector<SheetOutputColumn>& columns, std::string_view separator,
                const Formats& formats) {
    WriteHeader(worksheet, sheet, columns, formats);
    std::vector<lxw_format*> numberFormats;
    for (const SheetOutputColumn& column : columns) numberFormats.push_back(NumberFormatOf(column, formats));
    std::vector<std::size_t> widest(columns.size());
    constexpr std::size_t kMeasuredRows = 1000;  // enough to size a column; a long table is not read twice
    std::string buffer;
    for (std::size_t r = 0; r < sheet.BodyRowCount(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const SheetOutputColumn& column = columns[c];
            const auto col = static_cast<lxw_col_t>(c);
            const std::string_view text = SheetCellText(sheet, column, r, buffer);
            if (text.empty()) continue;
            if (r < kMeasuredRows) widest[c] = std::max(widest[c], DisplayWidth(text));
            // Names and other columns without scores keep their texts, and so
            // does a cell left out of its score column.
            const bool scored = column.kind != SheetColumnKind::kLabel && column.score != nullptr &&
                                sheet.ScoreAt(*column.score, r).has_value();
            const std::optional<Extended> number =
                scored ? SheetCellNumber(sheet, column, r, separator) : std::nullopt;
            if (number) {
                Check(XlsxWriter().worksheet_write_number(worksheet, row, col, static_cast<double>(*number),
                                                          numberFormats[c]));
            } else {
                WriteText(worksheet, row, col, text);
            }
        }
    }
    SetColumnWidths(worksheet, sheet, columns, widest);
}

void WriteSummary(lxw_worksheet* worksheet, const ClassSheet& sheet,
                  const std::vector<SheetOutputColumn>& columns, std::string_view separator,
                  const Formats& formats) {
    WriteHeader(worksheet, sheet, columns, formats);
    std::vector<std::size_t> widest(columns.size());
    std::string buffer;
    for (std::size_t r = 0; r < SheetSummaryRowCount(sheet); ++r) {
        const std::optional<std::size_t> figure = SummaryFigureOfRow(r);
        if (!figure) continue;  // the empty row before the classes' rows
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // 人数 whole; 最高点 and 最低点 as the scores; the other figures with the decimals.
            lxw_format* format = *figure == 0                   ? formats.whole
                                 : *figure == 3 || *figure == 4 ? NumberFormatOf(columns[c], formats)
                                                                : formats.decimals;
            const std::string_view text = SheetSummaryCell(columns, r, c, buffer);
            widest[c] = std::max(widest[c], DisplayWidth(text));
            const auto row = static_cast<lxw_row_t>(r + 1);
            const auto col = static_cast<lxw_col_t>(c);
            const std::optional<NumberCell> number = c == 0 ? std::nullopt : ReadNumberCell(text, separator);
            if (number)
                Check(XlsxWriter().worksheet_write_number(worksheet, row, col,
                                                          static_cast<double>(number->value), format));
            else
                WriteText(worksheet, row, col, text);
        }
    }
    SetColumnWidths(worksheet, sheet, columns, widest);
}

// From this many body rows on, each worksheet's rows go to a scratch file as
// they are written (libxlsxwriter's constant-memory mode, which keeps texts
// in their cells rather than in the table of shared strings): libxlsxwriter
// otherwise holds every cell until the workbook is closed, at well over a
// hundred bytes a cell, about 700 MB for 3 * 10^5 rows. A smaller sheet keeps
// the shared strings, in which a text such as 欠 is stored once.
constexpr std::size_t kStreamedRows = 10'000;

// Closes the workbook on every path; Close() reports how the writing went.
// A streamed workbook takes each worksheet's rows in order.
class Workbook {
public:
    Workbook(const std::string& path, bool streamed, const std::string& scratchDir)
        : scratchDir_(scratchDir) {
        lxw_workbook_options options{};
        options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
        options.tmpdir = scratchDir_.data();
        book_ = XlsxWriter().workbook_new_opt(path.c_str(), &options);
        if (book_ == nullptr) throw StreamWriteError();
    }
    ~Workbook() {
        if (book_ != nullptr) XlsxWriter().workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_workbook* get() const { return book_; }
    void Close() {
        const lxw_error error = XlsxWriter().workbook_close(book_);
        book_ = nullptr;
        Check(error);
    }

private:
    std::string scratchDir_;
    lxw_workbook* book_;
};

}  // namespace

XlsxCellTooLongError::XlsxCellTooLongError()
    : CommandError("セルの文字が .xlsx に書ける 32767 字を超えています") {}

void WriteSheetXlsx(const std::string& path, const ClassSheet& sheet, int precisionIndex,
                    std::string_view separator) {
    const XlsxWriterCalls& xlsx = XlsxWriter();  // a missing library fails before anything is made
    const ScratchFile scratch;
    {
        Workbook book(scratch.path(), sheet.BodyRowCount() >= kStreamedRows, scratch.dir());
        Formats formats{xlsx.workbook_add_format(book.get()), xlsx.workbook_add_format(book.get()),
                        xlsx.workbook_add_format(book.get())};
        xlsx.format_set_bold(formats.header);
        xlsx.format_set_num_format(formats.decimals, DecimalsCode(precisionIndex).c_str());
        xlsx.format_set_num_format(formats.whole, "0");

        const std::vector<SheetOutputColumn> columns = SheetOutputColumns(sheet);
        lxw_worksheet* table = xlsx.workbook_add_worksheet(book.get(), kTableSheetName);
        lxw_worksheet* summary = xlsx.workbook_add_worksheet(book.get(), kSummarySheetName);
        if (table == nullptr || summary == nullptr) throw StreamWriteError();
        WriteTable(table, sheet, columns, separator, formats);
        WriteSummary(summary, sheet, columns, separator, formats);
        book.Close();
    }
    WriteResultFile(path, scratch.Bytes());
}

}  // namespace vorlent
