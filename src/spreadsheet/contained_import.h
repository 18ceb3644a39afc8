#pragma once
// Importing a spreadsheet in the import program (vorlent-import), a process
// of its own, so that whatever goes wrong inside it cannot end the program
// that asked for it.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "spreadsheet/book_wire.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent {

// How long an import may take before it is stopped: far longer than the
// largest workbook the programs take on needs.
inline constexpr std::chrono::milliseconds kImportTimeLimit{std::chrono::minutes(5)};

// The import program's environment: this one's, with malloc's arenas on
// huge pages (glibc reads that only when a process starts). liborcus
// builds an .ods's document in hundreds of MiB of small pieces; at 4 KiB a
// page that is about a hundred thousand page faults.
std::vector<std::string> ImportProgramEnvironment();

// The book the import program sends (book_wire), built as it arrives; for
// the command line's and the windows' way of starting the program alike.
class ImportedBook {
public:
    explicit ImportedBook(std::string_view fileName) : fileName_(fileName) {}
    // Throws the broken-file SpreadsheetError when the bytes are no book.
    void Feed(std::string_view piece);
    // The book once the program has ended with `status` (-1: by a signal):
    // the book it sent; SpreadsheetError with the reason it sent, or the
    // broken-file reason when it ended any other way; std::bad_alloc when it
    // ran out of memory.
    SpreadsheetBook Finish(int status);

private:
    std::string fileName_;
    book_wire::Reader reader_;
};

// The errors of starting and stopping the program, naming `fileName`.
SpreadsheetError ImportProgramMissing(std::string_view fileName);
SpreadsheetError ImportNotStarted(std::string_view fileName, int error);
SpreadsheetError ImportTookTooLong(std::string_view fileName);

// Runs the import program `program` with `bytes` on its standard input and
// returns the book it gives (ImportedBook). Throws what ImportedBook throws,
// ImportProgramMissing when there is no such program, ImportNotStarted when
// it cannot be started, ImportTookTooLong (having killed it) when it has not
// finished within `limit`.
SpreadsheetBook ImportInProgram(std::string_view fileName, const std::string& program, std::string_view bytes,
                                std::chrono::milliseconds limit = kImportTimeLimit);

// What the import program does with an import: the book, or its
// SpreadsheetError's reason, or the lack of memory, written to `out` in the
// book_wire form. Returns the program's exit status (0 when written).
int WriteImportResult(int out, const std::function<SpreadsheetBook()>& import);

}  // namespace vorlent
