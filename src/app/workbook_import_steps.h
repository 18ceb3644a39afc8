#pragma once
// Importing a workbook for a caller that runs the import program its own
// way (the windows, which keep handling events meanwhile): the refusals
// before the import, the program and its environment, the book built from
// what it sends, and the errors of starting and stopping it.

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

class ImportedBook;

// How long an import may take before it is stopped (kImportTimeLimit).
inline constexpr std::chrono::milliseconds kWorkbookImportTimeLimit{std::chrono::minutes(5)};

// Every error is a SpreadsheetError naming the file.
class WorkbookImportSteps {
public:
    // Refuses `bytes` that cannot be imported (RefuseBeforeImport) and finds
    // the import program; throws ImportProgramMissing's error without one.
    WorkbookImportSteps(std::string_view bytes, std::string fileName);
    ~WorkbookImportSteps();
    WorkbookImportSteps(const WorkbookImportSteps&) = delete;
    WorkbookImportSteps& operator=(const WorkbookImportSteps&) = delete;

    const std::string& Program() const { return program_; }
    // The environment to start it with (ImportProgramEnvironment).
    std::vector<std::string> Environment() const;

    // What the program wrote to its standard output, in the order it came.
    void Feed(std::string_view piece);
    // The book once the program has ended with `status` (-1: by a signal),
    // refused when it has no sheet; std::bad_alloc when the program ran out
    // of memory.
    SpreadsheetBook Finish(int status);

    // The program could not be started: it is not there, or it is there but
    // cannot be run.
    SpreadsheetError NotStarted(bool programExists) const;
    // The program was stopped after kWorkbookImportTimeLimit (or the
    // caller's own limit).
    SpreadsheetError TookTooLong() const;

private:
    std::string fileName_;
    std::string program_;
    std::unique_ptr<ImportedBook> book_;
};

}  // namespace vorlent
