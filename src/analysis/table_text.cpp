#include "table_text.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "blanks.h"
#include "byte_order_mark.h"

namespace vorlent {

void Table::Reserve(std::size_t rows, std::size_t cells) {
    rows_.reserve(rows);
    cellStarts_.reserve(cells);
    cellSizes_.reserve(cells);
}

void Table::AddRow(std::size_t lineNumber) {
    if (lineNumber > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("table too long");
    rows_.push_back({static_cast<std::uint32_t>(cellStarts_.size()), static_cast<std::uint32_t>(lineNumber)});
}

void Table::AddRef(std::size_t offset, std::size_t size, std::uint32_t flag) {
    if (offset >= kOwnText || size >= kOwnText || cellStarts_.size() >= kOwnText)
        throw std::length_error("table too large");
    if (size >= kLongCell) longCells_.emplace_back(cellStarts_.size(), static_cast<std::uint32_t>(size));
    cellStarts_.push_back(static_cast<std::uint32_t>(offset) | flag);
    cellSizes_.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(size, kLongCell)));
    columnCount_ = std::max(columnCount_, cellStarts_.size() - rows_.back().firstCell);
}

void Table::AddCell(std::string_view text) {
    AddRef(own_.size(), text.size(), kOwnText);
    own_ += text;
}

void Table::AddSourceCell(std::string_view text) {
    AddRef(static_cast<std::size_t>(text.data() - source_.data()), text.size(), 0);
}

std::size_t Table::CellCount(std::size_t row) const {
    const std::size_t end = row + 1 < rows_.size() ? rows_[row + 1].firstCell : cellStarts_.size();
    return end - rows_[row].firstCell;
}

std::string_view Table::Cell(std::size_t row, std::size_t column) const {
    if (column >= CellCount(row)) return {};
    const std::size_t cell = rows_[row].firstCell + column;
    const std::uint32_t start = cellStarts_[cell];
    std::size_t size = cellSizes_[cell];
    if (size == kLongCell)
        size = std::lower_bound(longCells_.begin(), longCells_.end(), std::make_pair(cell, 0u),
                                [](const auto& a, const auto& b) { return a.first < b.first; })
                   ->second;
    const std::string_view text = (start & kOwnText) != 0 ? std::string_view(own_) : source_;
    return text.substr(start & ~kOwnText, size);
}

namespace {

// The cells of one line before they go into the table: a view into the
// source, or (for a quoted cell with "" or text after its closing quote) an
// index into `made`.
struct LineCells {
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
    bool AllEmpty() const {
        return std::all_of(cells.begin(), cells.end(), [this](const Pending& p) {
            return p.made == std::string::npos ? p.view.empty() : Trimmed(made[p.made]).empty();
        });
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

void SplitAtTabs(std::string_view line, LineCells& out) {
    for (;;) {
        const std::size_t tab = line.find('\t');
        out.AddView(line.substr(0, tab));
        if (tab == std::string_view::npos) return;
        line.remove_prefix(tab + 1);
    }
}

// One comma-separated cell from the start of `line`; returns where the next
// cell starts, or npos after the last one.
std::size_t ReadCsvCell(std::string_view line, LineCells& out) {
    // Blanks before an opening quote are not part of the cell.
    const std::size_t i = line.size() - TrimmedFront(line).size();
    if (i >= line.size() || line[i] != '"') {
        const std::size_t comma = line.find(',');
        out.AddView(line.substr(0, comma));
        return comma == std::string_view::npos ? comma : comma + 1;
    }

    // A quoted cell: a view inside the quotes unless "" or trailing text needs a copy.
    const std::size_t open = i + 1;
    std::size_t close = line.find('"', open);
    while (close != std::string_view::npos && close + 1 < line.size() && line[close + 1] == '"')
        close = line.find('"', close + 2);
    if (close == std::string_view::npos) {  // unclosed: the rest of the line
        std::string& text = out.NewMade();
        for (std::size_t k = open; k < line.size(); ++k) {
            text += line[k];
            if (line[k] == '"' && k + 1 < line.size() && line[k + 1] == '"') ++k;
        }
        return std::string_view::npos;
    }
    const std::string_view inside = line.substr(open, close - open);
    const std::size_t comma = line.find(',', close + 1);
    const std::string_view after =
        Trimmed(line.substr(close + 1, comma == std::string_view::npos ? comma : comma - close - 1));
    if (inside.find('"') == std::string_view::npos && after.empty()) {
        out.AddView(inside);
    } else {
        std::string& text = out.NewMade();
        for (std::size_t k = 0; k < inside.size(); ++k) {
            text += inside[k];
            if (inside[k] == '"') ++k;  // the second of ""
        }
        text += after;
    }
    return comma == std::string_view::npos ? comma : comma + 1;
}

void SplitAtCommas(std::string_view line, LineCells& out) {
    for (;;) {
        const std::size_t next = ReadCsvCell(line, out);
        if (next == std::string_view::npos) return;
        line.remove_prefix(next);
    }
}

}  // namespace

Table ReadTableText(std::string_view text) {
    if (text.size() >= 0x80000000u) throw std::length_error("table text of 2 GiB or more");
    if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
    Table table(text);
    const bool tabs = text.find('\t') != std::string_view::npos;
    // At most one row a line end and one cell a separator more than the rows.
    const auto count = [&](char c) {
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
    };
    const std::size_t rows = count('\n') + count('\r') + 1;
    table.Reserve(rows, rows + count(tabs ? '\t' : ','));
    LineCells cells;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        const std::string_view line = text.substr(start, end - start);
        cells.Clear();
        if (tabs)
            SplitAtTabs(line, cells);
        else
            SplitAtCommas(line, cells);
        if (!cells.AllEmpty()) cells.MoveTo(table, lineNumber);
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
    return table;
}

}  // namespace vorlent
