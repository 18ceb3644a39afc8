#include "analysis/value_text_record.h"

#include <array>
#include <bit>

#include "analysis/decimal_number_text.h"

namespace vorlent {
namespace {

constexpr int kTagBits = ValueTextRecord::kTagBits;
constexpr int kCodes = ValueTextRecord::kCodes;
// The bytes of a value text in their order, each by its code: 0 is the
// padding blank, which sorts below them all.
constexpr char kCodeBytes[] = " -.0123456789E";

// Each byte's code, 0 for any other byte.
constexpr std::array<std::uint8_t, 256> kCodeOf = [] {
    std::array<std::uint8_t, 256> codes{};
    for (std::uint8_t code = 1; kCodeBytes[code] != '\0'; ++code)
        codes[static_cast<unsigned char>(kCodeBytes[code])] = code;
    return codes;
}();

unsigned CodeOf(char c) { return kCodeOf[static_cast<unsigned char>(c)]; }

// The number of padding codes before the text.
int PaddingOf(const ValueTextRecord& r) {
    // The last code is never 0, so `low` is not.
    const int zeroBits = r.high != 0 ? std::countl_zero(r.high) : 64 + std::countl_zero(r.low);
    return zeroBits / 4;
}

}  // namespace

std::size_t ValueTextRecord::TextLength() const {
    return static_cast<std::size_t>(kCodes - PaddingOf(*this));
}

std::size_t ValueTextRecord::Text(char (&text)[kCodes]) const {
    const std::size_t length = TextLength();
    // The codes moved down to the low end, then taken from the last.
    std::uint64_t h = high >> kTagBits;
    std::uint64_t l = low >> kTagBits | high << (64 - kTagBits);
    for (std::size_t i = length; i-- > 0;) {
        text[i] = kCodeBytes[l & 0xFU];
        l = l >> 4 | h << 60;
        h >>= 4;
    }
    return length;
}

std::uint64_t ShortTextCodes(std::string_view text) {
    std::uint64_t codes = 0;
    for (const char c : text) codes = codes << 4 | CodeOf(c);
    return codes;
}

void WriteShortText(std::uint64_t codes, int width, char* out) {
    for (int i = width; i-- > 0;) {
        out[i] = kCodeBytes[codes & 0xFU];
        codes >>= 4;
    }
}

void ValueTextPacker::Push(char c) {
    high_ = high_ << 4 | low_ >> 60;
    low_ = low_ << 4 | CodeOf(c);
}

ValueTextRecord ValueTextPacker::Tagged(std::uint64_t tag) const {
    return {high_ << kTagBits | low_ >> (64 - kTagBits), low_ << kTagBits | tag};
}

std::optional<ValueTextRecord> RecordOfDecimal(std::uint64_t number, int fraction, bool negative,
                                               std::uint64_t tag) {
    char text[kDecimalNumberRoom];
    const std::size_t length = DecimalNumberChars(text, number, fraction, negative, ".");
    if (length == 0 || length > static_cast<std::size_t>(kCodes)) return std::nullopt;
    ValueTextPacker codes;
    for (std::size_t i = 0; i < length; ++i) codes.Push(text[i]);
    return codes.Tagged(tag);
}

}  // namespace vorlent
