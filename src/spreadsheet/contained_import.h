#pragma once
// Running an import in a child process, so that whatever goes wrong inside
// it cannot end the program that asked for it.

#include <functional>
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

}  // namespace vorlent
