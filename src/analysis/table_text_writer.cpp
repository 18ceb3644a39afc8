#include "analysis/table_text_writer.h"

#include <utility>

#include "analysis/blanks.h"
#include "analysis/byte_order_mark.h"
#include "analysis/number_cell.h"

namespace vorlent {
namespace {

constexpr std::size_t kPiece = 64 * 1024;

// A quote right after a comma (blanks between) would open a quoted cell
// where the reader looks for the separator with commas.
bool HasQuoteAfterComma(std::string_view cell) {
    bool afterComma = false;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '"' && afterComma) return true;
        if (cell.substr(i).starts_with(kIdeographicSpace)) {
            i += kIdeographicSpace.size() - 1;
            continue;
        }
        if (c != ' ') afterComma = c == ',';
    }
    return false;
}

bool NeedsQuotes(std::string_view cell, char separator) {
    // A byte-order mark at the start of the text would be taken for the text's own.
    if (TrimmedFront(cell).starts_with('"') || cell.starts_with(kUtf8ByteOrderMark)) return true;
    bool quote = false;
    for (const char c : cell) {
        if (c == separator || c == '\r' || c == '\n' || (c == '\t' && separator == ',')) return true;
        quote = quote || c == '"';
    }
    // Only a cell with a quote needs the closer look.
    return quote && (separator == ',' || HasQuoteAfterComma(cell));
}

// Digits and full stops alone, as most of a class sheet's cells are: no
// quotes and no apostrophe, whatever the style.
bool IsPlainNumberText(std::string_view cell) {
    if (cell.empty()) return false;
    for (const char c : cell)
        if ((c < '0' || c > '9') && c != '.') return false;
    return true;
}

bool RunsAsFormula(std::string_view cell, std::string_view decimalSeparator) {
    if (cell.empty()) return false;
    const char first = cell.front();
    if (first != '=' && first != '+' && first != '-' && first != '@') return false;
    return !ReadNumberCell(cell, decimalSeparator);
}

}  // namespace

std::size_t AppendTableCell(std::string_view cell, const TableTextStyle& style, std::string& out) {
    if (IsPlainNumberText(cell)) {
        out += cell;
        return 0;
    }
    const bool apostrophe = style.guardFormulas && RunsAsFormula(cell, style.decimalSeparator);
    if (!NeedsQuotes(cell, style.separator)) {
        if (apostrophe) out += '\'';
        out += cell;
        return 0;
    }
    std::size_t lineEnds = 0;
    out += '"';
    if (apostrophe) out += '\'';
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const char c = cell[i];
        if (c == '"') out += '"';
        if (c == '\n' || (c == '\r' && (i + 1 == cell.size() || cell[i + 1] != '\n'))) ++lineEnds;
        out += c;
    }
    out += '"';
    return lineEnds;
}

TableTextWriter::TableTextWriter(const TableTextStyle& style, std::function<void(std::string_view)> write)
    : style_(style), write_(std::move(write)) {
    text_.reserve(kPiece + 4096);
}

void TableTextWriter::Cell(std::string_view cell) {
    if (!rowStart_) ++separators_;
    rowStart_ = false;
    // Separators before empty cells are counted and written in one go: a
    // row of a million cells is mostly empty ones.
    if (cell.empty() && separators_ < kPiece) return;
    AppendSeparators();
    if (!cell.empty()) AppendTableCell(cell, style_, text_);
    // A long row is handed over in pieces too.
    if (text_.size() >= kPiece) Flush();
}

void TableTextWriter::EndRow() {
    AppendSeparators();
    text_ += style_.lineEnd;
    rowStart_ = true;
    if (text_.size() >= kPiece) Flush();
}

void TableTextWriter::Flush() {
    AppendSeparators();
    if (!text_.empty()) write_(text_);
    text_.clear();
}

void TableTextWriter::AppendSeparators() {
    if (separators_ == 1)
        text_ += style_.separator;
    else if (separators_ > 1)
        text_.append(separators_, style_.separator);
    separators_ = 0;
}

}  // namespace vorlent
