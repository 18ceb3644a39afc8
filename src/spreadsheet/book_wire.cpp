/*
 * Turns a book into a stream of tagged records and back. WriteBook and WriteError gather records
 * in a Writer, which hands them to the sink in pieces; WriteOutOfMemory calls the sink directly.
 * Reader::Feed accepts pieces cut at any place, takes in the records that are whole and keeps the
 * remainder, while sheetCells_ and cellCount_ hold the counts that later records are checked
 * against. Finish comes after the last Feed and turns the end record into a book or an exception.
 */
#include "spreadsheet/book_wire.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>

#include "spreadsheet/book_collector.h"

namespace vorlent::book_wire {
namespace {

// WriteOutOfMemory spells out these four characters one by one, so a header of another length
// needs a change there too.
constexpr std::string_view kHeader = "VBW1";
constexpr std::size_t kPieceSize = 64 * 1024;
// A sheet name or a reason longer than this is not one.
constexpr std::uint32_t kMaxNameLength = 1 << 20;
// No cell text is longer than the archive unpacks to.
constexpr std::uint32_t kMaxTextLength = 1 << 30;
// Room for the announced cells is set aside up to this many: a sheet of
// 4 * 10^5 rows and 10 columns grows no further, and a garbled count costs
// at most 48 MiB before its cells fail to come.
constexpr std::size_t kMaxCellsReserved = 1 << 22;

constexpr char kSheet = 'S';
constexpr char kCell = 'C';
constexpr char kHidden = 'H';
constexpr char kActive = 'A';
constexpr char kComplete = 'Z';
constexpr char kError = 'E';
constexpr char kOutOfMemory = 'M';
constexpr std::uint8_t kNumberFlag = 1;

// Gathers many small fields into one call of the sink. It holds only a reference to the sink,
// which must outlive it, and its destruction sends nothing, so each use has to end with Flush.
class Writer {
public:
    explicit Writer(const Sink& sink) : sink_(sink) {
        // Between two calls of TextBytes at most 14 bytes of tags and numbers (a cell's fields)
        // join a buffer still below kPieceSize, so the 64 spare bytes spare it a reallocation.
        buffer_.reserve(kPieceSize + 64);
        buffer_ += kHeader;
    }

    void Byte(char value) { buffer_ += value; }
    void Number(std::size_t value) {
        char bytes[4];
        PutNumber(bytes, value);
        buffer_.append(bytes, sizeof bytes);
    }
    void Text(std::string_view text) {
        Number(text.size());
        TextBytes(text);
    }
    // A cell's fields up to its text at once: a cell's text is a few bytes,
    // and appending its fields a byte at a time was most of the writing.
    void Cell(const SpreadsheetCellView& cell) {
        char fields[14];
        fields[0] = kCell;
        PutNumber(fields + 1, cell.row);
        PutNumber(fields + 5, cell.column);
        fields[9] = static_cast<char>(cell.isNumber ? kNumberFlag : 0);
        PutNumber(fields + 10, cell.text.size());
        buffer_.append(fields, sizeof fields);
        TextBytes(cell.text);
    }
    // The sink gets a view of the buffer that holds only during the call; a sink that needs the
    // bytes later must copy them.
    void Flush() {
        if (!buffer_.empty()) sink_(buffer_);
        buffer_.clear();
    }

private:
    // Writes the lowest byte first, whatever the machine's own order: 300 becomes 2C 01 00 00 in
    // hex. A value beyond 32 bits throws rather than lose its upper bits.
    static void PutNumber(char* bytes, std::size_t value) {
        if (value > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("a number too large for the book's wire form");
        for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void TextBytes(std::string_view text) {
        if (buffer_.size() + text.size() <= kPieceSize) {
            buffer_ += text;
            if (buffer_.size() >= kPieceSize) Flush();
        } else {
            // With 65,530 bytes waiting, a text of 10 would pass 65,536: the waiting bytes go out
            // first to keep the order, then the text by itself, never copied into the buffer.
            Flush();
            sink_(text);
        }
    }

    const Sink& sink_;
    std::string buffer_;
};

// Builds the number from its highest byte down. Without the cast to unsigned char, a byte of 0x80
// or more could be sign-extended over the upper bits. The caller must have checked that four bytes
// are there.
std::uint32_t NumberAt(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

void WriteBook(const SpreadsheetBook& book, const Sink& sink) {
    Writer out(sink);
    for (const SpreadsheetSheet& sheet : book.sheets) {
        out.Byte(kSheet);
        out.Number(sheet.cells.size());
        out.Text(sheet.name);
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) out.Cell(sheet.cells.View(i));
        if (sheet.hidden) out.Byte(kHidden);
    }
    if (book.activeSheet != 0) {
        out.Byte(kActive);
        out.Number(book.activeSheet);
    }
    out.Byte(kComplete);
    out.Flush();
}

void WriteError(std::string_view reason, const Sink& sink) {
    Writer out(sink);
    out.Byte(kError);
    // The reader refuses a longer reason with BadWire, which would hide the failure being
    // reported.
    out.Text(reason.substr(0, kMaxNameLength));
    out.Flush();
}

void WriteOutOfMemory(const Sink& sink) {
    // Without a buffer: there is no memory to spare.
    static constexpr char kBytes[] = {kHeader[0], kHeader[1], kHeader[2], kHeader[3], kOutOfMemory};
    sink(std::string_view(kBytes, sizeof kBytes));
}

void Reader::Feed(std::string_view bytes) {
    // Records whole in `bytes` are read from there; only a record cut at the
    // end of a piece waits in pending_.
    if (!pending_.empty() || !headerSeen_) {
        pending_ += bytes;
        const std::size_t taken = TakeRecords(pending_);
        pending_.erase(0, taken);
    } else {
        const std::size_t taken = TakeRecords(bytes);
        pending_.assign(bytes.substr(taken));
    }
}

std::size_t Reader::TakeRecords(std::string_view bytes) {
    std::string_view rest = bytes;
    if (!headerSeen_) {
        // A first piece shorter than the header passes if it is the start of it: "VB" waits for
        // more, "VX" throws at once.
        if (!kHeader.starts_with(rest.substr(0, kHeader.size()))) throw BadWire("no header");
        if (rest.size() < kHeader.size()) return 0;
        headerSeen_ = true;
        rest.remove_prefix(kHeader.size());
    }
    while (!rest.empty()) {
        if (end_ != End::kNone) throw BadWire("bytes after the end");
        const std::optional<std::size_t> length = TakeRecord(rest);
        if (!length) break;
        rest.remove_prefix(*length);
    }
    return bytes.size() - rest.size();
}

// After nullopt, Feed offers the same record again from its tag byte, with more bytes behind it.
// So no case may change book_ or the counts before its record is known to be whole.
std::optional<std::size_t> Reader::TakeRecord(std::string_view bytes) {
    // The length of a text field at `at`, checked against `limit`; nullopt
    // until its bytes are all there.
    const auto textEnd = [&](std::size_t at, std::uint32_t limit) -> std::optional<std::size_t> {
        if (bytes.size() < at + 4) return std::nullopt;
        const std::uint32_t length = NumberAt(bytes, at);
        if (length > limit) throw BadWire("a text too long");
        if (bytes.size() < at + 4 + length) return std::nullopt;
        return at + 4 + length;
    };
    if (book_.activeSheet != 0 && bytes[0] != kComplete && bytes[0] != kError && bytes[0] != kOutOfMemory)
        throw BadWire("a record after the active sheet");
    switch (bytes[0]) {
        case kSheet: {
            const std::optional<std::size_t> end = textEnd(5, kMaxNameLength);
            if (!end) return end;
            CheckSheetComplete();
            const std::size_t cells = NumberAt(bytes, 1);
            // cellCount_ never passes kMaxCells, so the subtraction cannot wrap. With a limit of
            // 20,000,000 and 19,999,990 already announced, a sheet of 10 cells passes and one of
            // 11 throws.
            if (cells > spreadsheet_import::kMaxCells - cellCount_) throw BadWire("too many cells");
            book_.sheets.push_back({std::string(bytes.substr(9, *end - 9)), {}});
            book_.sheets.back().cells.Reserve(std::min<std::size_t>(cells, kMaxCellsReserved));
            sheetCells_ = cells;
            cellCount_ += cells;
            return end;
        }
        case kCell: {
            const std::optional<std::size_t> end = textEnd(10, kMaxTextLength);
            if (!end) return end;
            if (book_.sheets.empty()) throw BadWire("a cell before the first sheet");
            const std::size_t row = NumberAt(bytes, 1);
            const std::size_t column = NumberAt(bytes, 5);
            const auto flags = static_cast<std::uint8_t>(bytes[9]);
            if (flags > kNumberFlag) throw BadWire("unknown cell flags");
            // No sheet reaches that far; the import counts its columns from a part's cells.
            if (column > SheetCells::kMaxColumn) throw BadWire("a column beyond any sheet's");
            // The text starts at 14, after the tag (1), row (4), column (4), flags (1) and length
            // (4), so an end of 14 means no text.
            if (*end == 14) throw BadWire("an empty cell");
            SheetCells& cells = book_.sheets.back().cells;
            if (!cells.empty()) {
                const SpreadsheetCellView last = cells.View(cells.size() - 1);
                // After a cell at row 3, column 5, the next may be at row 3, column 6 or row 4,
                // column 0; row 3, column 5 or 4 throws.
                if (last.row > row || (last.row == row && last.column >= column))
                    throw BadWire("cells out of order");
            }
            if (cells.size() == sheetCells_) throw BadWire("more cells than the sheet has");
            cells.Add(row, column, bytes.substr(14, *end - 14), flags == kNumberFlag);
            return end;
        }
        case kHidden:
            if (book_.sheets.empty()) throw BadWire("a hidden mark before the first sheet");
            CheckSheetComplete();
            if (book_.sheets.back().hidden) throw BadWire("a sheet marked hidden twice");
            book_.sheets.back().hidden = true;
            return 1;
        case kActive:
            // As WriteBook writes it: once, last, and only for a sheet after the first.
            if (bytes.size() < 5) return std::nullopt;
            if (book_.activeSheet != 0) throw BadWire("a second active sheet");
            book_.activeSheet = NumberAt(bytes, 1);
            if (book_.activeSheet == 0) throw BadWire("the first sheet named active");
            return 5;
        case kError: {
            const std::optional<std::size_t> end = textEnd(1, kMaxNameLength);
            if (end) {
                errorReason_ = bytes.substr(5, *end - 5);
                end_ = End::kError;
            }
            return end;
        }
        case kComplete:
            CheckSheetComplete();
            // The test for 0 lets a book without sheets complete. With three sheets, indexes 1 and
            // 2 pass and 3 throws.
            if (book_.activeSheet != 0 && book_.activeSheet >= book_.sheets.size())
                throw BadWire("an active sheet beyond the last");
            end_ = End::kBook;
            return 1;
        case kOutOfMemory:
            end_ = End::kOutOfMemory;
            return 1;
        default:
            throw BadWire("unknown record");
    }
}

// Called wherever a sheet's cells must be over: at the next S, at H and at Z. TakeRecord refuses
// surplus cells as they come, so only a shortfall can show here.
void Reader::CheckSheetComplete() const {
    if (!book_.sheets.empty() && book_.sheets.back().cells.size() != sheetCells_)
        throw BadWire("fewer cells than the sheet has");
}

SpreadsheetBook Reader::Finish(std::string_view fileName) {
    if (!pending_.empty() || end_ == End::kNone) throw BadWire("cut short");
    switch (end_) {
        case End::kError:
            throw SpreadsheetError(fileName, errorReason_);
        case End::kOutOfMemory:
            throw std::bad_alloc();
        default:
            // Moves the book out of the reader, so a Reader serves for one stream only.
            return std::move(book_);
    }
}

SpreadsheetBook ReadBook(std::string_view bytes, std::string_view fileName) {
    Reader reader;
    reader.Feed(bytes);
    return reader.Finish(fileName);
}

}  // namespace vorlent::book_wire
