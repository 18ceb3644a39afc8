/*
 * Gathers the cells that orcus reports while it reads a spreadsheet and turns them into finished
 * sheets. Values and formula results alike go through SheetCollector::Put, which appends their
 * text to one string per sheet and keeps a small record pointing into it. Number formats are only
 * noted during reading, because the styles arrive later. TakeBook then has each sheet sort its
 * cells, keep the last one put at each place, rewrite numbers in their formats and release its
 * buffers, so it must come after reading and only once.
 */
#include "spreadsheet/book_collector.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>
#include <optional>
#include <stdexcept>

namespace vorlent::spreadsheet_import {

namespace ss = orcus::spreadsheet;

namespace {

// Texts beyond 4 GiB do not fit the 32-bit places they are kept by; the
// import is given far less memory than that.
void CheckTextRoom(const std::string& texts, std::string_view more) {
    // Subtracting from the limit, rather than adding the sizes, cannot wrap around; it relies on
    // each append to `texts` being checked here first.
    if (more.size() > UINT32_MAX - texts.size()) throw std::bad_alloc();
}

}  // namespace

// Only the end of each string is kept, its start being the end of the one before: "ab" and "cde"
// give the text "abcde" and the ends 2 and 5.
std::size_t SharedStrings::Store(std::string_view s) {
    CheckTextRoom(texts_, s);
    texts_ += s;
    ends_.push_back(static_cast<std::uint32_t>(texts_.size()));
    return ends_.size() - 1;
}

// Takes a new index even for a repeated text, so that positions stay as the file counts them. The
// text is not entered in indexOf_, so a later add of it stores it again.
std::size_t SharedStrings::append(std::string_view s) { return Store(s); }

std::size_t SharedStrings::add(std::string_view s) {
    // ends_.size() is the index that Store is about to give, so the map and the list agree.
    const auto [it, added] = indexOf_.try_emplace(std::string(s), ends_.size());
    if (added) Store(s);
    return it->second;
}

std::size_t SharedStrings::commit_segments() {
    const std::size_t index = append(segments_);
    segments_.clear();
    return index;
}

// The view points into texts_ and holds only until the next string is stored.
std::optional<std::string_view> SharedStrings::Find(std::size_t index) const {
    if (index >= ends_.size()) return std::nullopt;
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(texts_).substr(start, ends_[index] - start);
}

// Reads an address such as "$AB$12": the column is 1 * 26 + 2 = 28 and the row 12, returned
// counted from zero as row 11, column 27. Only capital letters are taken.
ss::src_address_t A1Resolver::resolve_address(std::string_view address) {
    std::string_view rest = address;
    const auto skipDollar = [&] {
        if (rest.starts_with('$')) rest.remove_prefix(1);
    };
    skipDollar();
    long column = 0;
    std::size_t letters = 0;
    // Three letters reach 18278 (ZZZ), hence the check against 16384 (XFD) below. A fourth letter
    // stays in `rest` and makes the row number fail to parse.
    for (; !rest.empty() && rest.front() >= 'A' && rest.front() <= 'Z' && letters < 3; ++letters) {
        column = column * 26 + (rest.front() - 'A' + 1);
        rest.remove_prefix(1);
    }
    skipDollar();
    long row = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), row);
    if (letters == 0 || ec != std::errc() || end != rest.data() + rest.size() || rest.starts_with('-') ||
        row < 1 || row > 1048576 || column > 16384)
        throw std::invalid_argument("invalid cell address: " + std::string(address));
    return {0, static_cast<ss::row_t>(row - 1), static_cast<ss::col_t>(column - 1)};
}

// A single cell becomes a range with itself at both ends. Each end needs a row number, so "A:C"
// throws, and the two corners are not put in order.
ss::src_range_t A1Resolver::resolve_range(std::string_view range) {
    const std::size_t colon = range.find(':');
    if (colon == std::string_view::npos) {
        const ss::src_address_t cell = resolve_address(range);
        return {cell, cell};
    }
    return {resolve_address(range.substr(0, colon)), resolve_address(range.substr(colon + 1))};
}

// Cleared here as well as in commit, so that a formula without a result cannot take over that of
// the one before.
void FormulaCollector::set_position(ss::row_t row, ss::col_t col) {
    row_ = row;
    column_ = col;
    result_.clear();
    isNumber_ = false;
}

void FormulaCollector::commit() {
    sheet_.Put(row_, column_, result_, isNumber_);
    result_.clear();
    isNumber_ = false;
}

// An empty text makes no cell and is not counted, so a formula committed without a result leaves
// nothing behind.
void SheetCollector::Put(ss::row_t row, ss::col_t col, std::string_view text, bool isNumber) {
    if (row < 0 || col < 0 || text.empty()) return;
    if (++cellCount_ > kMaxCells) throw TooManyCells{};
    CheckTextRoom(texts_, text);
    // Fixed blocks let the list grow without copying the cells already in it.
    if (blocks_.empty() || blocks_.back().size() == kBlockCells) {
        blocks_.emplace_back();
        blocks_.back().reserve(kBlockCells);
    }
    // The start is the size of texts_ before the text is appended, so the record has to be made
    // first.
    blocks_.back().push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(col), isNumber,
                              static_cast<std::uint32_t>(texts_.size()),
                              static_cast<std::uint32_t>(text.size())});
    texts_ += text;
}

void SheetCollector::set_auto(ss::row_t row, ss::col_t col, std::string_view s) { Put(row, col, s); }

void SheetCollector::set_string(ss::row_t row, ss::col_t col, ss::string_id_t sindex) {
    if (const std::optional<std::string_view> s = strings_.Find(sindex)) Put(row, col, *s);
}

// Marked as a number, so that Finish can rewrite it once the cell's format is known.
void SheetCollector::set_value(ss::row_t row, ss::col_t col, double value) {
    Put(row, col, ShortestNumberText(value), true);
}

void SheetCollector::set_bool(ss::row_t row, ss::col_t col, bool value) {
    Put(row, col, value ? "TRUE" : "FALSE");
}

void SheetCollector::set_date_time(ss::row_t row, ss::col_t col, int year, int month, int day, int hour,
                                   int minute, double second) {
    char text[64];
    // Converting NaN or a value out of int's range is undefined, hence the check and the clamp
    // first. Fractions are dropped: 59.9 becomes 59, and 0.4 seconds past midnight shows the date
    // alone.
    const int whole = std::isfinite(second) ? static_cast<int>(std::clamp(second, 0.0, 60.0)) : 0;
    if (hour == 0 && minute == 0 && whole == 0)
        std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
    else
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", year, month, day, hour, minute,
                      whole);
    Put(row, col, text);
}

void SheetCollector::fill_down_cells(ss::row_t src_row, ss::col_t col, ss::row_t range_size) {
    // The source is the cell just put, when there is one; the cells below
    // share its text.
    if (blocks_.empty() || src_row < 0 || col < 0) return;
    // A copy, not a reference: adding a block below may move the blocks.
    const PendingCell source = blocks_.back().back();
    // A source with empty text was never put; the last cell is then another one, and nothing is
    // filled.
    if (source.row != static_cast<std::uint32_t>(src_row) || source.column != static_cast<std::uint32_t>(col))
        return;
    // A source in row 4 with a range_size of 3 fills rows 5, 6 and 7; the second condition stops
    // at the last row, 1048575.
    for (ss::row_t r = 1; r <= range_size && src_row < 1048576 - r; ++r) {
        if (++cellCount_ > kMaxCells) throw TooManyCells{};
        if (blocks_.back().size() == kBlockCells) {
            blocks_.emplace_back();
            blocks_.back().reserve(kBlockCells);
        }
        PendingCell below = source;
        below.row = static_cast<std::uint32_t>(src_row + r);
        blocks_.back().push_back(below);
    }
}

void SheetCollector::set_format(ss::row_t row, ss::col_t col, std::size_t xf) {
    set_format(row, col, row, col, xf);
}

void SheetCollector::set_format(ss::row_t row_start, ss::col_t col_start, ss::row_t row_end,
                                ss::col_t col_end, std::size_t xf) {
    // The styles come after the sheets: the formats are kept by number and
    // looked at once all is read. Beyond this many, formats are let go.
    constexpr std::size_t kMaxRanges = 1 << 22;
    // Format 0 is not kept, so cells that have only that one keep their plain number text.
    if (xf == 0 || xf > UINT32_MAX || row_start < 0 || col_start < 0 || row_end < row_start ||
        col_end < col_start || shaped_.size() >= kMaxRanges)
        return;
    shaped_.push_back({static_cast<std::uint32_t>(row_start), static_cast<std::uint32_t>(col_start),
                       static_cast<std::uint32_t>(row_end), static_cast<std::uint32_t>(col_end),
                       static_cast<std::uint32_t>(xf)});
}

// Needs the cells sorted with one per place, as Finish leaves them. New texts go at the end of
// texts_, and the old digits stay there unused.
void SheetCollector::ShowShapedNumbers(std::vector<PendingCell>& cells) {
    const auto show = [&](PendingCell& cell, const NumberShape& shape) {
        if (!cell.isNumber) return;
        const std::string_view number = std::string_view(texts_).substr(cell.textStart, cell.textLength);
        double value = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (ec != std::errc() || end != number.data() + number.size()) return;
        std::optional<std::string> text = vorlent::NumberTextInShape(value, shape, dates_.Origin());
        if (!text) return;
        CheckTextRoom(texts_, *text);
        cell.textStart = static_cast<std::uint32_t>(texts_.size());
        cell.textLength = static_cast<std::uint32_t>(text->size());
        // No longer a number, so where ranges overlap, the first one that yields a text decides.
        cell.isNumber = 0;
        texts_ += *text;
    };
    for (const ShapedRange& range : shaped_) {
        const NumberShape shape = styles_.ShapeOfCellFormat(range.xf);
        if (shape.kind == NumberKind::kPlain) continue;
        // The cells are in row order, then column order.
        auto it = std::lower_bound(
            cells.begin(), cells.end(), range, [](const PendingCell& c, const ShapedRange& r) {
                return c.row != r.firstRow ? c.row < r.firstRow : c.column < r.firstColumn;
            });
        // For B2:C3 the walk starts at the first cell from B2 on, passes over D2 and A3 by their
        // columns, and stops at D3.
        for (; it != cells.end() && it->row <= range.lastRow; ++it) {
            if (it->row == range.lastRow && it->column > range.lastColumn) break;
            if (it->column >= range.firstColumn && it->column <= range.lastColumn) show(*it, shape);
        }
    }
    shaped_ = {};
}

ss::range_size_t SheetCollector::get_sheet_size() const { return {1048576, 16384}; }

SpreadsheetSheet SheetCollector::Finish() {
    std::size_t count = 0;
    for (const std::vector<PendingCell>& block : blocks_) count += block.size();
    std::vector<PendingCell> pending;
    pending.reserve(count);
    for (std::vector<PendingCell>& block : blocks_) {
        pending.insert(pending.end(), block.begin(), block.end());
        block = {};  // freed as soon as moved
    }
    blocks_ = {};
    // Cells at the same place compare as equal, so the stable sort keeps them in the order they
    // were put, on which the choice of the last one depends.
    const auto before = [](const PendingCell& a, const PendingCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    // Files list their cells in this order already.
    if (!std::is_sorted(pending.begin(), pending.end(), before))
        std::stable_sort(pending.begin(), pending.end(), before);
    // Of equal places the last one put stays.
    std::size_t kept = 0, textBytes = 0;
    // Compacts in place, `kept` never being ahead of `i`: A1=5, A1=7, B1=2 becomes A1=7, B1=2.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const PendingCell& cell = pending[i];
        const bool last =
            i + 1 == pending.size() || pending[i + 1].row != cell.row || pending[i + 1].column != cell.column;
        if (last) pending[kept++] = cell;
    }
    pending.resize(kept);
    // Before the lengths are added up, since it changes them, and after the duplicates are gone,
    // so that no text is made for a dropped cell.
    ShowShapedNumbers(pending);
    for (const PendingCell& cell : pending) textBytes += cell.textLength;
    sheet_.cells.Reserve(pending.size(), textBytes);
    for (const PendingCell& cell : pending)
        sheet_.cells.Add(cell.row, cell.column,
                         std::string_view(texts_).substr(cell.textStart, cell.textLength),
                         cell.isNumber == 1);
    pending = {};
    texts_ = {};
    return std::move(sheet_);
}

ss::iface::import_sheet* BookCollector::append_sheet(ss::sheet_t sheet_index, std::string_view name) {
    // Sheets have to come in order, 0, 1, 2; any other index is turned down. Each collector is
    // allocated by itself, so the pointers given out stay valid as the list grows.
    if (sheet_index < 0 || static_cast<std::size_t>(sheet_index) != collectors_.size()) return nullptr;
    collectors_.push_back(std::make_unique<SheetCollector>(name, strings_, styles_, dates_, cellCount_));
    return collectors_.back().get();
}

ss::iface::import_sheet* BookCollector::get_sheet(std::string_view name) {
    for (const auto& collector : collectors_)
        if (collector->Name() == name) return collector.get();
    return nullptr;
}

ss::iface::import_sheet* BookCollector::get_sheet(ss::sheet_t sheet_index) {
    if (sheet_index < 0 || static_cast<std::size_t>(sheet_index) >= collectors_.size()) return nullptr;
    return collectors_[static_cast<std::size_t>(sheet_index)].get();
}

// The rule of ShowShapedNumbers for one value; it too needs the styles to have been read.
std::optional<std::string> BookCollector::ShapedNumberText(double value, std::size_t xf) const {
    return vorlent::NumberTextInShape(value, styles_.ShapeOfCellFormat(xf), dates_.Origin());
}

SpreadsheetBook BookCollector::TakeBook() {
    SpreadsheetBook book;
    for (const auto& collector : collectors_) book.sheets.push_back(collector->Finish());
    return book;
}

}  // namespace vorlent::spreadsheet_import
