/*
 * Wraps a workbook import whose process the caller runs: construct, start the program, feed its
 * output in order, then finish with its exit status. The file name is kept throughout for the
 * errors.
 */
#include "app/workbook_import_steps.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "spreadsheet/contained_import.h"
#include "spreadsheet/import_program_path.h"

namespace vorlent {

// The header states the limit separately; changing one alone stops the build.
static_assert(kWorkbookImportTimeLimit == kImportTimeLimit);

WorkbookImportSteps::WorkbookImportSteps(std::string_view bytes, std::string fileName)
    : fileName_(std::move(fileName)) {
    // Comes before the program lookup, so an unsuitable file is reported as such even where the
    // program is missing.
    RefuseBeforeImport(bytes, fileName_);
    const std::optional<std::string> program = ImportProgramPath();
    if (!program) throw ImportProgramMissing(fileName_);
    program_ = *program;
    book_ = std::make_unique<ImportedBook>(fileName_);
}

// Defined here because unique_ptr needs the complete ImportedBook to delete it.
WorkbookImportSteps::~WorkbookImportSteps() = default;

std::vector<std::string> WorkbookImportSteps::Environment() const { return ImportProgramEnvironment(); }

void WorkbookImportSteps::Feed(std::string_view piece) { book_->Feed(piece); }

SpreadsheetBook WorkbookImportSteps::Finish(int status) {
    SpreadsheetBook book = book_->Finish(status);
    RefuseImportedBook(book, fileName_);
    return book;
}

SpreadsheetError WorkbookImportSteps::NotStarted(bool programExists) const {
    // The caller passes no errno, so EACCES stands for a program that exists but did not start.
    return programExists ? ImportNotStarted(fileName_, EACCES) : ImportProgramMissing(fileName_);
}

SpreadsheetError WorkbookImportSteps::TookTooLong() const { return ImportTookTooLong(fileName_); }

}  // namespace vorlent
