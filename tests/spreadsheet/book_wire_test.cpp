// The form in which the import's child process hands its book over.

#include "spreadsheet/book_wire.h"

#include <gtest/gtest.h>

#include <new>

namespace vorlent {
namespace {

// Gathers the pieces WriteBook hands to its sink into one string. Each view is copied as it
// arrives, so nothing here depends on how long the writer keeps its buffer.
std::string Wire(const SpreadsheetBook& book) {
    std::string bytes;
    book_wire::WriteBook(book, [&](std::string_view piece) { bytes += piece; });
    return bytes;
}

// Feeds the bytes pieceSize at a time. substr shortens the last piece to what is left, and an
// empty stream goes straight to Finish. pieceSize must not be 0, or the loop never advances. The
// "f" is the file name that the error messages carry.
SpreadsheetBook ReadInPieces(std::string_view bytes, std::size_t pieceSize) {
    book_wire::Reader reader;
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) reader.Feed(bytes.substr(at, pieceSize));
    return reader.Finish("f");
}

// Two cells a row, in columns 0 and 3, pushed in the row, then column order that the reader
// insists on. r % 101 keeps the scores between 0 and 100, so row 205 gets "3".
SpreadsheetBook ManyCells(std::size_t rows) {
    SpreadsheetSheet sheet{"成績", {}};
    for (std::size_t r = 0; r < rows; ++r) {
        sheet.cells.push_back({r, 0, "生徒" + std::to_string(r), false});
        sheet.cells.push_back({r, 3, std::to_string(r % 101), true});
    }
    return {{sheet}};
}

// 0x43 is the cell tag: a length made of it must still be read as a length.
const std::string kLongText(70'000, 'C');

// Equality covers names, cells, number flags, hidden marks and the active sheet. Row 4'000'000'000
// fits 32 bits only when unsigned, and the long text of 70'000 bytes spans two feeds even at the
// largest piece size.
TEST(BookWire, BooksComeBackAsTheyWere) {
    const struct {
        const char* what;
        SpreadsheetBook book;
    } cases[] = {
        {"no sheet", {}},
        {"one empty sheet", {{{"Sheet1", {}}}}},
        {"empty sheets around a full one",
         {{{"", {}},
           {"二組", {{0, 0, "名前", false}, {0, 1, "72.5", true}, {4'000'000'000, 16383, "x", false}}},
           {"三組", {}}}}},
        {"a text longer than a piece", {{{"S", {{0, 0, kLongText, false}, {0, 1, "1", true}}}}}},
        {"a long sheet name", {{{kLongText, {{0, 0, "1", true}}}}}},
        {"many cells", ManyCells(50'000)},
        {"hidden sheets, the book opening on the third",
         {{{"設定", {{0, 0, "x", false}}, true}, {"1組", {}}, {"2組", {}, false}, {"4", {}, true}}, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = Wire(c.book);
        EXPECT_EQ(book_wire::ReadBook(bytes, "f"), c.book);
        // Seven is no multiple of four, so the cuts drift through tags, numbers and texts instead
        // of falling at the same place in each.
        EXPECT_EQ(ReadInPieces(bytes, 7), c.book);
        EXPECT_EQ(ReadInPieces(bytes, 65'536), c.book);
    }
}

TEST(BookWire, ErrorsOfTheImportComeBackAsTheyWere) {
    std::string bytes;
    book_wire::WriteError("パスワードで保護されています", [&](std::string_view piece) { bytes += piece; });
    try {
        // The error may surface from Feed or from Finish, and both run inside this call. If
        // neither throws, ADD_FAILURE keeps the test from passing silently.
        ReadInPieces(bytes, 1);
        ADD_FAILURE() << "no error";
    } catch (const SpreadsheetError& error) {
        EXPECT_STREQ(error.what(), "ファイル f を読み込めません：パスワードで保護されています");
    }

    // The sink appends, so the error record has to go before the next one is written.
    bytes.clear();
    book_wire::WriteOutOfMemory([&](std::string_view piece) { bytes += piece; });
    EXPECT_THROW(book_wire::ReadBook(bytes, "f"), std::bad_alloc);
}

// Cuts at each length from 0 up to one byte short of the whole. A shortened error record must also
// give BadWire, not a SpreadsheetError with half a message.
TEST(BookWire, EveryStreamCutShortIsRefused) {
    std::string error;
    book_wire::WriteError("x", [&](std::string_view piece) { error += piece; });
    const SpreadsheetBook book{{{"S", {{0, 0, "名前", false}, {1, 0, "1", true}}}, {"T", {}}}};
    for (const std::string& whole : {Wire(book), error}) {
        for (std::size_t size = 0; size < whole.size(); ++size)
            EXPECT_THROW(book_wire::ReadBook(whole.substr(0, size), "f"), book_wire::BadWire)
                << "size " << size;
    }
}

// Four bytes, lowest first: 0x80000000 becomes 00 00 00 80. The braces build the string from a
// list of characters, so zero bytes are kept and do not end it.
std::string Number(std::uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// A cell record: the tag, row, column, one byte of flags, the text's length and the text. The text
// "a" thus makes 15 bytes. Nothing is checked here, so the tests can build cells the reader must
// refuse.
std::string Cell(std::uint32_t row, std::uint32_t column, char flags, std::string_view text) {
    return "C" + Number(row) + Number(column) + flags + Number(static_cast<std::uint32_t>(text.size())) +
           std::string(text);
}

// A sheet record named "S": the tag, the announced cell count, the name's length and the name. The
// count is only a claim, and the cells have to be appended by the caller, which lets a case
// announce 2 and send 1.
std::string Sheet(std::uint32_t cells) { return "S" + Number(cells) + Number(1) + "S"; }

TEST(BookWire, GarbledStreamsAreRefused) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another header", "VBW2Z"},
        {"unknown record", "VBW1" + Sheet(0) + "Q"},
        {"cell before a sheet", "VBW1" + Cell(0, 0, 0, "a") + "Z"},
        {"unknown flags", "VBW1" + Sheet(1) + Cell(0, 0, 2, "a") + "Z"},
        {"a column beyond any sheet's", "VBW1" + Sheet(1) + Cell(0, 0x80000000u, 0, "a") + "Z"},
        {"empty cell", "VBW1" + Sheet(1) + Cell(0, 0, 0, "") + "Z"},
        {"cells out of row order", "VBW1" + Sheet(2) + Cell(1, 0, 0, "a") + Cell(0, 5, 0, "b") + "Z"},
        {"one place twice", "VBW1" + Sheet(2) + Cell(1, 2, 0, "a") + Cell(1, 2, 0, "b") + "Z"},
        {"fewer cells than announced", "VBW1" + Sheet(2) + Cell(0, 0, 0, "a") + Sheet(0) + "Z"},
        {"fewer cells in the last sheet", "VBW1" + Sheet(2) + Cell(0, 0, 0, "a") + "Z"},
        {"more cells than announced", "VBW1" + Sheet(1) + Cell(0, 0, 0, "a") + Cell(0, 1, 0, "b") + "Z"},
        {"more cells than a book holds", "VBW1" + Sheet(20'000'000) + Sheet(1) + "Z"},
        {"bytes after the end", "VBW1" + Sheet(0) + "Z" + Sheet(0)},
        {"two ends", "VBW1ZZ"},
        {"a hidden mark before a sheet", "VBW1HZ"},
        {"a hidden mark inside a sheet's cells", "VBW1" + Sheet(1) + "H" + Cell(0, 0, 0, "a") + "Z"},
        {"an active sheet beyond the last", "VBW1" + Sheet(0) + "A" + std::string("\x01\0\0\0", 4) + "Z"},
        // Streams WriteBook never writes, which would not be written back the same.
        {"the first sheet named active", "VBW1" + Sheet(0) + Sheet(0) + "A" + std::string(4, '\0') + "Z"},
        {"a sheet after the active one",
         "VBW1" + Sheet(0) + Sheet(0) + "A" + std::string("\x01\0\0\0", 4) + Sheet(0) + "Z"},
        {"a sheet hidden twice", "VBW1" + Sheet(0) + "HHZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(book_wire::ReadBook(c.bytes, "f"), book_wire::BadWire);
        // Fed byte by byte, the same stream must fail in the same way, so a refusal cannot hinge
        // on a whole record being there at once.
        EXPECT_THROW(ReadInPieces(c.bytes, 1), book_wire::BadWire);
    }
}

// A length no record can have is refused before its bytes are waited for.
TEST(BookWire, ImpossibleLengthsAreRefusedAtOnce) {
    // The largest length four bytes can state. It is used in turn for a sheet's name, a cell's
    // text and an error's message.
    const std::string huge = Number(0xFFFFFFFF);
    for (const std::string& start :
         {"VBW1S" + Number(0) + huge, "VBW1" + Sheet(1) + "C" + Number(0) + Number(0) + '\0' + huge,
          "VBW1E" + huge}) {
        book_wire::Reader reader;
        // Finish is never called, so the exception has to come from Feed, with the length seen and
        // none of the text.
        EXPECT_THROW(reader.Feed(start), book_wire::BadWire) << start.size();
    }
}

}  // namespace
}  // namespace vorlent
