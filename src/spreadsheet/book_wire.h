#pragma once
// The form in which a child process hands a read book to its parent: a
// header, then records, each a tag byte and its fields; numbers are
// little-endian, texts a 32-bit length and the bytes.
//   S count name                a sheet and the number of its cells (32 bits),
//                               which follow it
//   C row column flags text     a cell (row, column: 32 bits; flags: 1 = number)
//   H                           the last sheet is hidden (after its cells)
//   A index                     the sheet the book opens on (32 bits), after
//                               the last sheet; without it the first
//   Z                           the book is complete
//   E reason                    the import ended with SpreadsheetError(reason)
//   M                           the import ran out of memory
// A stream ends with Z, E or M, and holds nothing after it. E and M may
// follow records of a book cut short by the failure.

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent::book_wire {

// Receives the bytes in pieces of about 64 KiB; a longer text comes alone.
using Sink = std::function<void(std::string_view)>;

void WriteBook(const SpreadsheetBook& book, const Sink& sink);
void WriteError(std::string_view reason, const Sink& sink);
void WriteOutOfMemory(const Sink& sink);  // allocates nothing

// Bytes that are not a stream WriteBook, WriteError or WriteOutOfMemory
// could have written: the message says what is wrong.
class BadWire : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a stream as it comes, building the book's sheets cell by cell; a
// record cut between two pieces waits for the rest. Beyond the form, it
// holds the book to what the reader promises: cells in row, then column
// order, each place once, none empty, at most kMaxCells of them, no column
// beyond SheetCells::kMaxColumn.
class Reader {
public:
    // Throws BadWire as soon as the bytes cannot be a stream.
    void Feed(std::string_view bytes);

    // After the last piece: the book. Throws SpreadsheetError naming
    // `fileName` for an E record, std::bad_alloc for M, BadWire for a
    // stream cut short.
    SpreadsheetBook Finish(std::string_view fileName);

private:
    // How many bytes from the start of `bytes` were whole records (and the
    // header), taken into the book.
    std::size_t TakeRecords(std::string_view bytes);
    // The length of the record at the start of `bytes`, once it is all
    // there; its fields are taken into the book.
    std::optional<std::size_t> TakeRecord(std::string_view bytes);
    // The last sheet got as many cells as it announced.
    void CheckSheetComplete() const;

    std::string pending_;  // bytes of a record not yet complete
    bool headerSeen_ = false;
    enum class End { kNone, kBook, kError, kOutOfMemory } end_ = End::kNone;
    std::string errorReason_;
    SpreadsheetBook book_;
    std::size_t sheetCells_ = 0;  // announced by the last sheet
    std::size_t cellCount_ = 0;   // announced by the sheets so far
};

// The whole stream at once.
SpreadsheetBook ReadBook(std::string_view bytes, std::string_view fileName);

}  // namespace vorlent::book_wire
