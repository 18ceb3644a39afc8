#pragma once
// A grade kept as one file per class (組): the files' tables joined into one
// table with a first column 組 that names each row's class after its file,
// so that the class sheet ranks the whole grade and each class within it.
// The command line and the window both join the files here.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/sheet_command.h"
#include "platform/input_file.h"

namespace vorlent {

// The name of the column that holds each row's class.
inline constexpr std::string_view kGradeClassColumn = "組";

struct GradeFile {
    std::string path;  // as the user named it; its name without folder and suffix names the class
    InputText input;   // its bytes as read
};

struct GradeFilesRequest {
    std::vector<GradeFile> files;  // in the order the classes come in the joined table
    // The sheet of each workbook among them, as SheetRequest::sheet.
    std::optional<std::string> sheet;
    // Each file is read with these options' decimal separator and header
    // choice, as its own class sheet would be.
    SheetOptions options;
};

struct GradeFilesResult {
    // The joined table: 組, then the files' columns, tab-separated, with
    // one header row; empty after a failure.
    std::string text;
    // Why the files were not joined: the first file that cannot be read,
    // as RunSheetCommand tells of it (`failedPath` names that file)…
    std::optional<SheetCommandResult> fileFailure;
    std::string failedPath;
    // …or two files that do not make one table (their headers differ, or
    // they name the same class).
    std::string mismatch;
    // How each workbook among the files was read: its path and the reading.
    std::vector<std::pair<std::string, WorkbookReading>> workbooks;

    bool Failed() const { return fileFailure.has_value() || !mismatch.empty(); }
};

// The class a file holds: its name without folder and suffix ("1組.csv" -> "1組").
std::string GradeClassName(std::string_view path);

// Reads every file as RunSheetCommand reads it (workbooks, encodings, the
// header guess, summary rows at the bottom left out) and joins their tables.
// The files must have the same column names in the same order. The inputs
// are let go as soon as each is read. Throws std::bad_alloc when memory
// runs out.
GradeFilesResult JoinGradeFiles(GradeFilesRequest request);

// The options for the joined table: the user's `options` with its header
// row taken and 組 as the column of classes.
SheetOptions GradeSheetOptions(SheetOptions options);

}  // namespace vorlent
