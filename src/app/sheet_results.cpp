/*
 * Computes a class sheet inside a heap object that also owns the text its cells point into. Both
 * overloads first store the text's owner, then share one routine that reads, computes and lays out
 * in that order.
 */
#include "app/sheet_results.h"

#include <utility>

#include "analysis/table_text.h"

namespace vorlent {

int SheetResults::OutputColumnOf(std::size_t inputColumn) const {
    if (inputColumn >= sheet.table.ColumnCount()) return -1;
    return static_cast<int>(columns.OutputOf(inputColumn));
}

namespace {

// Built in place: the table's cells point into the text, which must not move.
std::unique_ptr<const SheetResults> ComputeInPlace(std::unique_ptr<SheetResults> results,
                                                   std::string_view text, const SheetOptions& options) {
    results->options = options;
    results->sheet = ComputeClassSheet(ReadTableText(text), options);
    // Laid out from the stored sheet, since the columns refer into it; it has to be filled first.
    results->columns = SheetOutputColumns(results->sheet);
    return results;
}

}  // namespace

std::unique_ptr<const SheetResults> ComputeSheetResults(std::string text, const SheetOptions& options) {
    auto results = std::make_unique<SheetResults>();
    results->text = std::move(text);
    // Taken after the move: a short string keeps its characters inside the object, so a view of
    // the parameter would not follow them.
    const std::string_view view = results->text;
    return ComputeInPlace(std::move(results), view, options);
}

std::unique_ptr<const SheetResults> ComputeSheetResults(InputText input, std::string_view text,
                                                        const SheetOptions& options) {
    auto results = std::make_unique<SheetResults>();
    results->input = std::move(input);  // its bytes stay where they are
    return ComputeInPlace(std::move(results), text, options);
}

}  // namespace vorlent
