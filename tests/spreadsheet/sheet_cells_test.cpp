// A sheet's cells kept one after another, each text where the one before
// it ends.

#include "spreadsheet/sheet_cells.h"

#include <gtest/gtest.h>

#include <new>

namespace vorlent {
namespace {

TEST(SheetCells, GivesBackEachCellAsAdded) {
    const std::vector<SpreadsheetCell> added = {{0, 0, "名前", false},
                                                {0, 3, "", false},
                                                {1, 0, "佐藤 太郎", false},
                                                {1, 3, "72.5", true},
                                                {1048575, 16383, std::string(70000, 'x'), false}};
    SheetCells cells;
    for (const SpreadsheetCell& cell : added) cells.push_back(cell);
    ASSERT_EQ(cells.size(), added.size());
    EXPECT_EQ(cells.Expanded(), added);
    EXPECT_EQ(cells, added);
    EXPECT_EQ(cells, SheetCells(added));
    EXPECT_EQ(cells.View(2).text, "佐藤 太郎");
    EXPECT_TRUE(cells.View(3).isNumber);
    EXPECT_EQ(cells.back(), added.back());
    // A text differing only in where two neighbours split is another sheet.
    EXPECT_NE((SheetCells{{0, 0, "ab", false}, {0, 1, "c", false}}),
              (SheetCells{{0, 0, "a", false}, {0, 1, "bc", false}}));
}

TEST(SheetCells, RefusesWhatItsPlacesCannotHold) {
    SheetCells cells;
    EXPECT_THROW(cells.Add(std::size_t{1} << 32, 0, "a", false), std::bad_alloc);
    EXPECT_THROW(cells.Add(0, SheetCells::kMaxColumn + 1, "a", false), std::bad_alloc);
    cells.Add(UINT32_MAX, SheetCells::kMaxColumn, "a", true);
    EXPECT_EQ(cells[0], (SpreadsheetCell{UINT32_MAX, SheetCells::kMaxColumn, "a", true}));
}

}  // namespace
}  // namespace vorlent
