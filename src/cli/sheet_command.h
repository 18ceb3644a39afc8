#pragma once
// vorlent-cli sheet: the class sheet of a table text.

#include <cstdio>
#include <string>

#include "cli_options.h"

namespace vorlent::cli {

// Writes the sheet (TSV or CSV, UTF-8) to `out`, or with --output to that
// file; each left-out cell's report and each column's error to `err`, one
// per line. Returns kExitComplete, kExitComputationError when a column's
// computation ended with an error (the sheet is still written whole), or
// kExitCheckFailed when the table has no score column (nothing written).
int RunSheet(std::string text, const Options& options, const std::string& separator, std::FILE* out,
             std::FILE* err);

}  // namespace vorlent::cli
