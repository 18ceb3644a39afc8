/*
 * Splits the text into data lines and lays them out under one header.
 */
#include "app/input_table.h"

#include "analysis/data_lines.h"
#include "analysis/table_for_sheet.h"

namespace vorlent {

std::string InputAsTable(std::string_view name, std::string_view text) {
    return OneColumnTable(name, SplitDataLines(text));
}

}  // namespace vorlent
