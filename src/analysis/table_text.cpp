#include "analysis/table_text.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "analysis/blanks.h"
#include "analysis/byte_order_mark.h"
#include "analysis/errors.h"

namespace vorlent {

void Table::Reserve(std::size_t rows, std::size_t cells) {
    rows_.reserve(rows);
    readAgainCells_.reserve(rows);
    cellStarts_.reserve(cells);
    cellSizes_.reserve(cells);
}

void Table::AddRow(std::size_t lineNumber) {
    if (lineNumber > std::numeric_limits<std::uint32_t>::max() || storedRows_.size() >= kStoredRow)
        throw std::length_error("table too long");
    rows_.push_back({kStoredRow | static_cast<std::uint32_t>(storedRows_.size()),
                     static_cast<std::uint32_t>(lineNumber)});
    readAgainCells_.push_back(0);
    storedRows_.push_back(static_cast<std::uint32_t>(cellStarts_.size()));
}

void Table::AddReadAgainRow(std::size_t lineNumber, std::size_t offset, std::size_t cells) {
    if (lineNumber > std::numeric_limits<std::uint32_t>::max() || offset >= kStoredRow)
        throw std::length_error("table too long");
    rows_.push_back({static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(lineNumber)});
    readAgainCells_.push_back(static_cast<std::uint8_t>(cells));
    columnCount_ = std::max(columnCount_, cells);
}

void Table::AddRef(std::size_t offset, std::size_t size, std::uint32_t flag) {
    if (offset >= kOwnText || size >= kOwnText || cellStarts_.size() >= kOwnText)
        throw std::length_error("table too large");
    if (size >= kLongCell) longCells_.emplace_back(cellStarts_.size(), static_cast<std::uint32_t>(size));
    cellStarts_.push_back(static_cast<std::uint32_t>(offset) | flag);
    cellSizes_.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(size, kLongCell)));
    columnCount_ = std::max(columnCount_, cellStarts_.size() - storedRows_.back());
}

void Table::AddCell(std::string_view text) {
    AddRef(own_.size(), text.size(), kOwnText);
    own_ += text;
}

void Table::AddSourceCell(std::string_view text) {
    AddRef(static_cast<std::size_t>(text.data() - source_.data()), text.size(), 0);
}

void Table::DropLastRows(std::size_t count) {
    count = std::min(count, rows_.size());
    if (count == 0) return;
    const std::size_t kept = rows_.size() - count;
    for (std::size_t r = kept; r < rows_.size(); ++r) {
        if ((rows_[r].start & kStoredRow) == 0) continue;
        // The first stored row dropped: the stored cells end where it starts.
        const std::uint32_t storedRow = rows_[r].start & ~kStoredRow;
        const std::uint32_t firstDropped = storedRows_[storedRow];
        storedRows_.resize(storedRow);
        cellStarts_.resize(firstDropped);
        cellSizes_.resize(firstDropped);
        while (!longCells_.empty() && longCells_.back().first >= firstDropped) longCells_.pop_back();
        break;
    }
    rows_.resize(kept);
    readAgainCells_.resize(kept);
    columnCount_ = 0;
    for (std::size_t r = 0; r < rows_.size(); ++r) columnCount_ = std::max(columnCount_, CellCount(r));
}

std::size_t Table::StoredCellCount(std::uint32_t storedRow) const {
    const std::size_t end =
        storedRow + 1 < storedRows_.size() ? storedRows_[storedRow + 1] : cellStarts_.size();
    return end - storedRows_[storedRow];
}

std::size_t Table::CellCount(std::size_t row) const {
    const std::uint32_t start = rows_[row].start;
    return (start & kStoredRow) != 0 ? StoredCellCount(start & ~kStoredRow) : readAgainCells_[row];
}

namespace {

// Where blanks (spaces, ideographic spaces) from `i` end.
std::size_t SkipSpaces(std::string_view text, std::size_t i) {
    for (;;) {
        if (i < text.size() && text[i] == ' ')
            ++i;
        else if (text.substr(i).starts_with(kIdeographicSpace))
            i += kIdeographicSpace.size();
        else
            return i;
    }
}

// The closing quote of a quoted cell whose opening quote stands at `open`
// ("" inside stands for one quote), or npos.
std::size_t ClosingQuote(std::string_view text, std::size_t open) {
    std::size_t close = text.find('"', open + 1);
    while (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == '"')
        close = text.find('"', close + 2);
    return close;
}

// Where a cell that is not quoted ends: at the separator or a line end.
std::size_t CellEnd(std::string_view text, std::size_t i, char separator) {
    while (i < text.size() && text[i] != separator && text[i] != '\n' && text[i] != '\r') ++i;
    return i;
}

// Cell `column` of a row that starts at `pos` and whose cells are all views
// into `text`, read again as TableTextReader read them: such a row has no ""
// and no CR in a quoted cell, and nothing after its closing quote.
std::string_view CellReadAgain(std::string_view text, std::size_t pos, char separator, std::size_t column) {
    for (std::size_t c = 0;; ++c) {
        const std::size_t start = pos;
        const std::size_t i = SkipSpaces(text, start);
        std::string_view cell;
        if (i < text.size() && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            cell = text.substr(i + 1, close - i - 1);
            pos = CellEnd(text, close + 1, separator);
        } else {
            pos = CellEnd(text, start, separator);
            cell = text.substr(start, pos - start);
        }
        if (c == column) return Trimmed(cell);
        ++pos;  // past the separator: the row has more cells
    }
}

// Tabs separate the cells when a tab stands outside the quoted cells, read
// with commas as separators; otherwise commas do. Text without a tab is
// told at once, and so is text whose first tab comes before any quote.
char SeparatorOf(std::string_view text) {
    const std::size_t firstTab = text.find('\t');
    if (firstTab == std::string_view::npos) return ',';
    if (text.find('"') > firstTab) return '\t';
    bool cellStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (cellStart) {
            i = SkipSpaces(text, i);
            if (i >= text.size()) break;
            if (text[i] == '"') {
                i = ClosingQuote(text, i);
                if (i == std::string_view::npos) return '\t';  // unclosed: the reader will say so
                cellStart = false;
                continue;
            }
        }
        const char c = text[i];
        if (c == '\t') return '\t';
        cellStart = c == ',' || c == '\n' || c == '\r';
    }
    return ',';
}

// The control character that starts `cell` at `i`, or 0 when there is none:
// C0 controls but tab and LF (CR is never left in a cell), DEL, and the C1
// controls U+0080…U+009F. A NUL gives the marker 0x110000.
constexpr char32_t kNul = 0x110000;
char32_t ControlCharacterAt(std::string_view cell, std::size_t i) {
    const auto c = static_cast<unsigned char>(cell[i]);
    if (c < 0x20) return c == '\t' || c == '\n' ? 0 : (c == 0 ? kNul : c);
    if (c == 0x7F) return c;
    if (c == 0xC2 && i + 1 < cell.size()) {
        const auto next = static_cast<unsigned char>(cell[i + 1]);
        if (next >= 0x80 && next <= 0x9F) return next;
    }
    return 0;
}

// The cells of one row before they go into the table: a view into the
// source, or (for a quoted cell that needed changing) an index into `made`.
struct RowCells {
    struct Pending {
        std::string_view view;
        std::size_t made;  // npos for a view
    };
    std::vector<Pending> cells;
    std::vector<std::string> made;
    std::size_t madeCount = 0;

    void Clear() {
        cells.clear();
        madeCount = 0;
    }
    void AddView(std::string_view text) { cells.push_back({Trimmed(text), std::string::npos}); }
    std::string& NewMade() {
        if (madeCount == made.size()) made.emplace_back();
        made[madeCount].clear();
        cells.push_back({{}, madeCount});
        return made[madeCount++];
    }
    std::string_view Text(const Pending& p) const {
        return p.made == std::string::npos ? p.view : Trimmed(made[p.made]);
    }
    bool AllEmpty() const {
        return std::all_of(cells.begin(), cells.end(), [this](const Pending& p) { return Text(p).empty(); });
    }
    void CheckControlCharacters(std::size_t lineNumber) const {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string_view cell = Text(cells[c]);
            for (std::size_t i = 0; i < cell.size(); ++i)
                if (const char32_t control = ControlCharacterAt(cell, i))
                    throw TableTextError(TableTextFault::kControlCharacter, lineNumber, c + 1,
                                         control == kNul ? 0 : control);
        }
    }
    void MoveTo(Table& table, std::size_t lineNumber) const {
        table.AddRow(lineNumber);
        for (const Pending& p : cells) {
            if (p.made == std::string::npos)
                table.AddSourceCell(p.view);
            else
                table.AddCell(Trimmed(made[p.made]));
        }
    }
};

class TableTextReader {
public:
    TableTextReader(std::string_view text, char separator, Table& table)
        : text_(text), separator_(separator), table_(table) {
        for (const char c : {separator_, '\r', '\n'}) cellEnds_[static_cast<unsigned char>(c)] = true;
    }

    void Read() {
        while (pos_ < text_.size()) {
            const std::size_t rowLine = line_;
            const std::size_t rowStart = pos_;
            cells_.Clear();
            for (;;) {
                ReadCell();
                if (pos_ >= text_.size() || text_[pos_] != separator_) break;
                ++pos_;
            }
            if (pos_ < text_.size()) SkipLineEnd();
            if (cells_.AllEmpty()) continue;
            cells_.CheckControlCharacters(rowLine);
            if (cells_.madeCount == 0 && cells_.cells.size() <= Table::kReadAgainCells)
                table_.AddReadAgainRow(rowLine, rowStart, cells_.cells.size());
            else
                cells_.MoveTo(table_, rowLine);
        }
    }

private:
    std::size_t CellEnd(std::size_t i) const {
        while (i < text_.size() && !cellEnds_[static_cast<unsigned char>(text_[i])]) ++i;
        return i;
    }

    void SkipLineEnd() {
        pos_ += text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
        ++line_;
    }

    void ReadCell() {
        const std::size_t start = pos_;
        const std::size_t i = SkipSpaces(text_, start);
        if (i < text_.size() && text_[i] == '"') {
            ReadQuotedCell(i);
            return;
        }
        pos_ = CellEnd(start);
        cells_.AddView(text_.substr(start, pos_ - start));
    }

    // A quoted cell runs to its closing quote, over separators and line
    // ends; the text after it up to the cell's end is kept. It stays a view
    // into the source unless it holds "", a CR, or text after the quote.
    void ReadQuotedCell(std::size_t open) {
        const std::size_t openLine = line_;
        bool doubled = false, carriageReturn = false;
        std::size_t close = open + 1;
        for (;;) {
            close = text_.find_first_of("\"\r\n", close);
            if (close == std::string_view::npos)
                throw TableTextError(TableTextFault::kUnclosedQuote, openLine, cells_.cells.size() + 1);
            if (text_[close] == '"') {
                if (close + 1 < text_.size() && text_[close + 1] == '"') {
                    doubled = true;
                    close += 2;
                    continue;
                }
                break;
            }
            if (text_[close] == '\r') {
                carriageReturn = true;
                if (close + 1 < text_.size() && text_[close + 1] == '\n') ++close;
            }
            ++line_;
            ++close;
        }
        const std::string_view inside = text_.substr(open + 1, close - open - 1);
        pos_ = CellEnd(close + 1);
        const std::string_view after = Trimmed(text_.substr(close + 1, pos_ - close - 1));
        if (!doubled && !carriageReturn && after.empty()) {
            cells_.AddView(inside);
            return;
        }
        std::string& cell = cells_.NewMade();
        for (std::size_t k = 0; k < inside.size(); ++k) {
            const char c = inside[k];
            if (c == '\r') {  // CR LF and a lone CR become LF
                cell += '\n';
                if (k + 1 < inside.size() && inside[k + 1] == '\n') ++k;
                continue;
            }
            cell += c;
            if (c == '"') ++k;  // the second of ""
        }
        cell += after;
    }

    std::string_view text_;
    char separator_;
    Table& table_;
    bool cellEnds_[256] = {};
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    RowCells cells_;
};

}  // namespace

Table ReadTableText(std::string_view text) {
    if (text.size() >= 0x80000000u) throw std::length_error("table text of 2 GiB or more");
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    const char separator = SeparatorOf(text);
    Table table(text, separator);
    // At most one row a line end and one cell a separator more than the rows.
    const auto count = [&](char c) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
    };
    const std::size_t rows = count('\n') + count('\r') + 1;
    table.Reserve(rows, rows + count(separator));
    TableTextReader(text, separator, table).Read();
    return table;
}

std::string_view Table::Cell(std::size_t row, std::size_t column) const {
    if (column >= CellCount(row)) return {};
    const std::uint32_t rowStart = rows_[row].start;
    if ((rowStart & kStoredRow) == 0) return CellReadAgain(source_, rowStart, separator_, column);
    const std::size_t cell = storedRows_[rowStart & ~kStoredRow] + column;
    const std::uint32_t start = cellStarts_[cell];
    std::size_t size = cellSizes_[cell];
    if (size == kLongCell)
        size = std::lower_bound(longCells_.begin(), longCells_.end(), std::make_pair(cell, 0u),
                                [](const auto& a, const auto& b) { return a.first < b.first; })
                   ->second;
    const std::string_view text = (start & kOwnText) != 0 ? std::string_view(own_) : source_;
    return text.substr(start & ~kOwnText, size);
}

}  // namespace vorlent
