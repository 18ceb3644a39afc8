/*
 * Packs cells into one shared string and a list of small fixed-size places, and unpacks them
 * again. Adding appends a cell's text to the string and notes where it ends, and reading takes the
 * end of the cell before as the start, so the two must grow together and places can't be reordered
 * alone. A view points into the shared string and may dangle once more cells are added.
 */
#include "spreadsheet/sheet_cells.h"

#include <algorithm>
#include <new>

namespace vorlent {

SheetCells::SheetCells(std::initializer_list<SpreadsheetCell> cells) {
    places_.reserve(cells.size());
    for (const SpreadsheetCell& cell : cells) push_back(cell);
}

SheetCells::SheetCells(const std::vector<SpreadsheetCell>& cells) {
    places_.reserve(cells.size());
    for (const SpreadsheetCell& cell : cells) push_back(cell);
}

void SheetCells::Reserve(std::size_t cells, std::size_t textBytes) {
    places_.reserve(cells);
    texts_.reserve(textBytes);
}

void SheetCells::Add(std::size_t row, std::size_t column, std::string_view text, bool isNumber) {
    // Checked before anything is stored, so a refused cell changes nothing. This check also keeps
    // the texts within UINT32_MAX bytes, so the subtraction can't wrap.
    if (row > UINT32_MAX || column > kMaxColumn || text.size() > UINT32_MAX - texts_.size())
        throw std::bad_alloc();
    texts_ += text;
    places_.push_back({static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column), isNumber,
                       static_cast<std::uint32_t>(texts_.size())});
}

SpreadsheetCellView SheetCells::View(std::size_t index) const {
    const Place& place = places_[index];
    // After adding "95%" and "A" the ends are 3 and 4, so View(1) starts at 3 and takes 1 byte.
    const std::uint32_t start = index == 0 ? 0 : places_[index - 1].textEnd;
    return {place.row, place.column, std::string_view(texts_).substr(start, place.textEnd - start),
            place.isNumber == 1};
}

SpreadsheetCell SheetCells::operator[](std::size_t index) const {
    const SpreadsheetCellView cell = View(index);
    return {cell.row, cell.column, std::string(cell.text), cell.isNumber};
}

std::vector<SpreadsheetCell> SheetCells::Expanded() const {
    std::vector<SpreadsheetCell> cells;
    cells.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) cells.push_back((*this)[i]);
    return cells;
}

bool operator==(const SheetCells& cells, const std::vector<SpreadsheetCell>& expanded) {
    if (cells.size() != expanded.size()) return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const SpreadsheetCellView cell = cells.View(i);
        const SpreadsheetCell& other = expanded[i];
        if (cell.row != other.row || cell.column != other.column || cell.text != other.text ||
            cell.isNumber != other.isNumber)
            return false;
    }
    return true;
}

}  // namespace vorlent
