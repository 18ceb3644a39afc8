#pragma once
// A sheet's cells as a spreadsheet shows them, kept in little room: the
// import program and the programs it hands a book to hold every cell of a
// class at once, and a cell's own std::string took 56 bytes where its text
// is a few.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace vorlent {

// One cell of a sheet as it is shown: text as it is, a number as the
// shortest decimal text that reads back to the stored value, a formula by
// its cached result.
struct SpreadsheetCell {
    std::size_t row;     // from 0
    std::size_t column;  // from 0
    std::string text;
    bool isNumber = false;  // a number cell, or a formula whose result is a number

    friend bool operator==(const SpreadsheetCell&, const SpreadsheetCell&) = default;
};

// The same, its text a view into the cells that hold it.
struct SpreadsheetCellView {
    std::size_t row;
    std::size_t column;
    std::string_view text;
    bool isNumber;
};

// Cells one after another, 12 bytes a cell and its text; a row below
// 2^32, a column below 2^31 and all texts together below 4 GiB (beyond,
// adding throws std::bad_alloc). Cells are added at the end and read back
// by place; as a sheet's cells they stand in row, then column order.
class SheetCells {
public:
    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = SpreadsheetCell;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = SpreadsheetCell;

        Iterator() = default;
        Iterator(const SheetCells* cells, std::size_t index) : cells_(cells), index_(index) {}
        SpreadsheetCell operator*() const { return (*cells_)[index_]; }
        Iterator& operator++() {
            ++index_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }

    private:
        const SheetCells* cells_ = nullptr;
        std::size_t index_ = 0;
    };
    static constexpr std::size_t kMaxColumn = INT32_MAX;
    using value_type = SpreadsheetCell;
    using iterator = Iterator;
    using const_iterator = Iterator;

    SheetCells() = default;
    SheetCells(std::initializer_list<SpreadsheetCell> cells);
    explicit SheetCells(const std::vector<SpreadsheetCell>& cells);

    // Room for `cells` cells and `textBytes` bytes of their texts.
    void Reserve(std::size_t cells, std::size_t textBytes = 0);
    void Add(std::size_t row, std::size_t column, std::string_view text, bool isNumber);
    void push_back(const SpreadsheetCell& cell) { Add(cell.row, cell.column, cell.text, cell.isNumber); }

    std::size_t size() const { return places_.size(); }
    bool empty() const { return places_.empty(); }
    // All texts' length together.
    std::size_t TextBytes() const { return texts_.size(); }
    // The cell at `index`, a view into these cells.
    SpreadsheetCellView View(std::size_t index) const;
    // The same as a cell of its own.
    SpreadsheetCell operator[](std::size_t index) const;
    SpreadsheetCell back() const { return (*this)[size() - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }
    std::vector<SpreadsheetCell> Expanded() const;

    friend bool operator==(const SheetCells&, const SheetCells&) = default;
    friend bool operator==(const SheetCells& cells, const std::vector<SpreadsheetCell>& expanded);

private:
    struct Place {
        std::uint32_t row;
        std::uint32_t column : 31;
        std::uint32_t isNumber : 1;
        std::uint32_t textEnd;  // the text starts where the cell before's ends

        friend bool operator==(const Place&, const Place&) = default;
    };
    std::vector<Place> places_;
    std::string texts_;
};

}  // namespace vorlent
