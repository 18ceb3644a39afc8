#pragma once
// A value's number text as one 16-byte integer that sorts as the per-value
// lines do: for putting distinct values in the order of their lines, and
// finding equal texts, without forming the lines first.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlent {

// The text's bytes ("-", ".", digits, "E"), right-aligned in 21 four-bit codes
// that keep their byte order, 0 standing for the padding blank; then a 44-bit
// tag (a count, an index). Records compare as the padded lines do, so equal
// texts are next to each other.
struct ValueTextRecord {
    static constexpr int kCodes = 21;
    static constexpr int kTagBits = 44;
    static constexpr std::uint64_t kTagMask = (std::uint64_t{1} << kTagBits) - 1;

    std::uint64_t high;  // codes 0 to 15
    std::uint64_t low;   // codes 16 to 20 in the top 20 bits, the tag in the low 44

    std::uint64_t Tag() const { return low & kTagMask; }
    bool SameText(const ValueTextRecord& other) const {
        return high == other.high && (low & ~kTagMask) == (other.low & ~kTagMask);
    }
    std::size_t TextLength() const;
    // Writes the text to `text`; returns its length.
    std::size_t Text(char (&text)[kCodes]) const;

    friend bool operator==(const ValueTextRecord&, const ValueTextRecord&) = default;
};

// Whether a's line comes before b's in the descending order of the lines; by
// the tags where the texts are equal. A function object, so that sorts inline it.
constexpr auto LaterRecord = [](const ValueTextRecord& a, const ValueTextRecord& b) {
    return a.high != b.high ? a.high > b.high : a.low > b.low;
};

// The codes of a value text of at most 16 bytes, right-aligned in 64 bits with
// 0 for the padding: as integers they order the texts as the padded lines do,
// whatever the width of the field.
//   "12.5" -> 0x4528    "7" -> 0xA
std::uint64_t ShortTextCodes(std::string_view text);

// Writes the text of ShortTextCodes right-aligned in a field of `width`
// bytes (at least its length, at most 16), blanks before it.
void WriteShortText(std::uint64_t codes, int width, char* out);

// Builds a record from the text's bytes, first to last.
class ValueTextPacker {
public:
    // c is "-", ".", a digit or "E"; at most 21 of them.
    void Push(char c);
    ValueTextRecord Tagged(std::uint64_t tag) const;

private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// The record of the number text of number / 10^fraction, negated when
// `negative` (DecimalNumberChars with the full stop); nullopt when that text is
// not sure to be the decimal's own digits or is longer than 21 bytes.
//   (1250, 2, false, 7) -> the record of "12.5" tagged 7
std::optional<ValueTextRecord> RecordOfDecimal(std::uint64_t number, int fraction, bool negative,
                                               std::uint64_t tag);

}  // namespace vorlent
