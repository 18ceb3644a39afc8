// The book's wire form read from arbitrary bytes, fed in pieces whose size
// the first byte sets: only BadWire, or what the stream says (its
// SpreadsheetError, std::bad_alloc), escapes. An accepted book is written
// back to exactly the same bytes, so no two streams give one book; an
// accepted error is the stream's last record, written back the same.

#include <cstdint>
#include <new>
#include <string>

#include "fuzz_require.h"
#include "spreadsheet/book_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pieceSize = data[0] + 1u;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string again;
    const vorlent::book_wire::Sink collect = [&](std::string_view piece) { again += piece; };
    vorlent::book_wire::Reader reader;
    try {
        for (std::size_t at = 0; at < bytes.size(); at += pieceSize) reader.Feed(bytes.substr(at, pieceSize));
        vorlent::book_wire::WriteBook(reader.Finish("f"), collect);
        FUZZ_REQUIRE(again == bytes, "a book of %zu bytes written back as %zu other ones", bytes.size(),
                     again.size());
        return 0;
    } catch (const vorlent::book_wire::BadWire&) {
        return 0;
    } catch (const vorlent::SpreadsheetError& error) {
        vorlent::book_wire::WriteError(error.reason(), collect);
    } catch (const std::bad_alloc&) {
        vorlent::book_wire::WriteOutOfMemory(collect);
    }
    // Records of a book may come before the error: the import failed while
    // the book was being written.
    const std::string_view header = std::string_view(again).substr(0, 4);
    FUZZ_REQUIRE(bytes.starts_with(header) && bytes.ends_with(std::string_view(again).substr(4)),
                 "an error of %zu bytes written back as %zu other ones", bytes.size(), again.size());
    return 0;
}
