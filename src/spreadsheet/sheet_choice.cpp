/*
 * Settles which sheet of a book is read, by default or by what was asked for, and words the
 * notices about it. The choosers give an index from 0 into the book's sheets, while the asked
 * number and the notices count from 1. The notices use the index they are given without checking
 * it.
 */
#include <algorithm>
#include <memory>

#include "analysis/default_sheet.h"
#include "spreadsheet/spreadsheet_reader.h"
#include "spreadsheet/unreadable_reasons.h"

namespace vorlent {
namespace {

// Makes a sheet with an all-digit name reachable: "2" is the second sheet, "name:2" the sheet
// called 2.
constexpr std::string_view kByName = "name:";

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The sheet number of `digits`, or 0 when it is beyond the book (or 0).
std::size_t SheetNumber(std::string_view digits, std::size_t sheets) {
    std::size_t number = 0;
    for (char c : digits) {
        number = number * 10 + static_cast<std::size_t>(c - '0');
        // Stopping here keeps a long row of digits from overflowing. With 3 sheets, "12" gives 1,
        // then 12, and returns 0; "02" is still 2.
        if (number > sheets) return 0;
    }
    return number;
}

}  // namespace

SheetChoice DefaultSheet(const SpreadsheetBook& book) {
    const std::size_t count = book.sheets.size();
    const auto hidden = std::make_unique<bool[]>(count);  // not vector<bool>, which gives no span
    for (std::size_t i = 0; i < count; ++i) hidden[i] = book.sheets[i].hidden;
    DefaultSheetChoice chosen =
        ChooseDefaultSheet(std::span<const bool>(hidden.get(), count), book.activeSheet);
    return {chosen.index, std::move(chosen.skippedHidden)};
}

SheetChoice AskedSheet(const SpreadsheetBook& book, std::string_view choice, std::string_view fileName) {
    // Digits alone are not tried as a name, even when no sheet has that number.
    if (AllDigits(choice)) {
        const std::size_t number = SheetNumber(choice, book.sheets.size());
        if (number == 0)
            throw SpreadsheetError(fileName, std::string(choice) + "枚目のシートはありません（シートは" +
                                                 std::to_string(book.sheets.size()) + "枚です）");
        return {number - 1, {}};
    }
    const std::string_view name = choice.starts_with(kByName) ? choice.substr(kByName.size()) : choice;
    // Names must match byte for byte, and the first of equal names wins. An empty choice is also
    // looked up here.
    for (std::size_t i = 0; i < book.sheets.size(); ++i)
        if (book.sheets[i].name == name) return {i, {}};
    throw SpreadsheetError(fileName, "シート「" + std::string(name) + "」がありません");
}

std::string SheetReadNotice(const SpreadsheetBook& book, std::size_t index) {
    return "シート「" + unreadable::PrintableText(book.sheets[index].name) + "」を読みました（" +
           std::to_string(book.sheets.size()) + "枚のうち" + std::to_string(index + 1) + "枚目）";
}

std::string SkippedHiddenNotice(const SpreadsheetBook& book, const SheetChoice& chosen) {
    if (chosen.skippedHidden.empty()) return {};
    std::string names;
    for (std::size_t i : chosen.skippedHidden)
        names += "「" + unreadable::PrintableText(book.sheets[i].name) + "」";
    return "非表示のシート" + names + "は読みませんでした";
}

}  // namespace vorlent
