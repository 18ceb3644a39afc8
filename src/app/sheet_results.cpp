#include "app/sheet_results.h"

#include <utility>

#include "analysis/table_text.h"

namespace vorlent {

int SheetResults::OutputColumnOf(std::size_t inputColumn) const {
    if (inputColumn >= sheet.table.ColumnCount()) return -1;
    return static_cast<int>(columns.OutputOf(inputColumn));
}

std::unique_ptr<const SheetResults> ComputeSheetResults(std::string text, const SheetOptions& options) {
    // Built in place: the table's cells point into `text`, which must not move.
    auto results = std::make_unique<SheetResults>();
    results->text = std::move(text);
    results->options = options;
    results->sheet = ComputeClassSheet(ReadTableText(results->text), options);
    results->columns = SheetOutputColumns(results->sheet);
    return results;
}

}  // namespace vorlent
