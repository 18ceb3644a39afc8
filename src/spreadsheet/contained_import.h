#pragma once
// Running an import in a child process, so that whatever goes wrong inside
// it cannot end the program that asked for it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "spreadsheet_reader.h"

namespace vorlent {

// Runs `import` in a child process made by fork() and returns the book it
// gave, handed over through a pipe (book_wire) and built here as it
// arrives. In the child, signal handlers are back to the default and
// standard output and error lead to /dev/null; it ends with _exit, so none
// of this process's buffers or exit handlers run twice.
// Throws SpreadsheetError naming `fileName`: the one `import` threw, reason
// and all; the broken-file reason when the child ends in any other way (a
// signal such as an abort, another exception, bytes cut short); a reason
// naming the system's error when no pipe or process can be made.
// std::bad_alloc when `import` (or this side) runs out of memory.
SpreadsheetBook ImportInChildProcess(std::string_view fileName,
                                     const std::function<SpreadsheetBook()>& import);

// The same with the import program `program` (vorlent-import) started in
// the child: `bytes` on its standard input, the book (book_wire) on its
// standard output, malloc's arenas on huge pages. A process started afresh
// also keeps liborcus's threads out of a copy of this process's. nullopt
// when the program cannot be started, so the caller can import another way.
std::optional<SpreadsheetBook> ImportInProgram(std::string_view fileName, const std::string& program,
                                               std::string_view bytes);

// What a child does with an import: the book, or its SpreadsheetError's
// reason, or the lack of memory, written to `out` in the book_wire form.
// Returns the exit status for the child (0 when written).
int WriteImportResult(int out, const std::function<SpreadsheetBook()>& import);

}  // namespace vorlent
