#pragma once
// vorlent-cli sheet: the class sheet of a table text or a spreadsheet file.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/grade_files.h"
#include "cli/cli_options.h"
#include "cli/output_stream.h"
#include "platform/input_file.h"

namespace vorlent::cli {

// Reads `input` as table text or, when it is a .xlsx or .ods file, its
// --sheet (default the one it opens on), through RunSheetCommand. Writes the
// sheet (TSV or CSV, UTF-8) to `out`, or with --output to that file (by
// temporary file and rename), as .xlsx with --format xlsx; each left-out
// cell's report and each column's error to `err`, one per line. Returns
// kExitComplete; kExitComputationError when a column's computation ended
// with an error (the sheet is still written whole); kExitCheckFailed when
// the table has no score column (nothing written); kExitUsage when the file
// cannot be read as a spreadsheet or has no such sheet (the reason on
// `err`); kExitCannotCreate or kExitWriteError when the output file cannot
// be created or written. Throws UsageError for --sheet with table text, an
// unknown column in --scores or --not-scores, or xlsx to a terminal or
// device; InputFileError for bytes that are not text.
// The input is let go once its table text is taken.
int RunSheet(InputText input, const Options& options, const std::string& separator, OutputStream& out,
             std::FILE* err);

// vorlent-cli sheet --by-file: the files, one per class, joined by
// JoinGradeFiles and computed as one grade with 組 as its column of classes,
// then delivered and reported as RunSheet does. A file that cannot be read
// fails as RunSheet fails for it alone (a workbook's sheet read is said
// with the file's path before it); files whose headers differ or that name
// the same class are named on `err` with kExitCheckFailed, nothing written.
int RunGradeSheet(std::vector<GradeFile> files, const Options& options, const std::string& separator,
                  OutputStream& out, std::FILE* err);

}  // namespace vorlent::cli
