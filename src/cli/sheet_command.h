#pragma once
// vorlent-cli sheet: the class sheet of a table text.

#include <cstdio>
#include <string>
#include <string_view>

#include "cli_options.h"
#include "output_stream.h"

namespace vorlent::cli {

// Writes the sheet (TSV or CSV, UTF-8) to `out`, or with --output to that
// file (by temporary file and rename); each left-out cell's report and each
// column's error to `err`, one per line. Returns kExitComplete,
// kExitComputationError when a column's computation ended with an error (the
// sheet is still written whole), kExitCheckFailed when the table has no score
// column (nothing written), kExitCannotCreate or kExitWriteError when the
// output file cannot be created or written. `text` must outlive the call.
int RunSheet(std::string_view text, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err);

}  // namespace vorlent::cli
