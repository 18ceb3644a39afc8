// The receiving end of liborcus's import: the cells it is handed, in
// whatever order, come out as each sheet's cells in row, then column order.

#include "spreadsheet/book_collector.h"

#include <gtest/gtest.h>

namespace vorlent::spreadsheet_import {
namespace {

TEST(BookCollector, CellsComeOutInPlaceOrderTheLastOfAPlaceKept) {
    BookCollector collector;
    auto& strings = *collector.get_shared_strings();
    const std::size_t sato = strings.append("佐藤");
    const std::size_t absent = strings.append("欠");
    auto& first = *collector.append_sheet(0, "成績");
    auto& second = *collector.append_sheet(1, "二組");

    first.set_value(2, 1, 72.5);
    first.set_string(1, 0, sato);
    first.set_string(2, 0, absent);
    first.set_auto(0, 0, "名前");
    first.set_value(1, 1, 80);
    first.set_value(1, 1, 81);   // the same place again: the later one stays
    first.set_auto(3, 0, "");    // an empty text is no cell
    first.set_string(3, 1, 99);  // no such string
    first.set_bool(4, 2, true);
    first.fill_down_cells(4, 2, 2);  // rows 5 and 6 as row 4
    first.fill_down_cells(0, 5, 3);  // no cell just put there: nothing
    auto& formula = *first.get_formula();
    formula.set_position(0, 1);
    formula.set_result_value(0.1);
    formula.commit();
    second.set_value(0, 0, 100000);

    const SpreadsheetBook book = collector.TakeBook();
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].name, "成績");
    EXPECT_EQ(book.sheets[0].cells, (std::vector<SpreadsheetCell>{
                                        {0, 0, "名前", false},
                                        {0, 1, "0.1", true},
                                        {1, 0, "佐藤", false},
                                        {1, 1, "81", true},
                                        {2, 0, "欠", false},
                                        {2, 1, "72.5", true},
                                        {4, 2, "TRUE", false},
                                        {5, 2, "TRUE", false},
                                        {6, 2, "TRUE", false},
                                    }));
    EXPECT_EQ(book.sheets[1], (SpreadsheetSheet{"二組", {{0, 0, "100000", true}}}));
}

}  // namespace
}  // namespace vorlent::spreadsheet_import
