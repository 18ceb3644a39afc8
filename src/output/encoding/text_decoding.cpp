/*
 * Turns input bytes of several encodings into UTF-8. DecodeInput picks the encoding and either
 * keeps a view of bytes that are UTF-8 already or stores what Convert makes through iconv.
 * DecodeTextFile and DecodeInputOrRefuse both start from it and then settle line ends; the first
 * answers nullopt for a refusal, the second throws with the place. FirstUnreadableByte finds that
 * place by going through the choice of encoding again, so a change to DecodeInput's order needs
 * the same change there.
 */
#include "output/encoding/text_decoding.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analysis/byte_order_mark.h"
#include "analysis/shown_text.h"
#include "output/encoding/well_formed_utf8.h"

namespace vorlent {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The whole of `bytes` converted to UTF-8, or nullopt at the first sequence
// the source encoding cannot read, whose offset goes to `failedAt`.
std::optional<std::string> Convert(const char* from, std::string_view bytes,
                                   std::size_t* failedAt = nullptr) {
    const iconv_t descriptor = iconv_open("UTF-8", from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // A first guess, not a bound: twenty half-width katakana in Shift-JIS are 20 bytes and become
    // 60 in UTF-8, more than the 56 given here, so the loop has to be able to grow it. The 16
    // keeps the size above zero, without which doubling would get nowhere.
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    bool ok = true;
    while (true) {
        // Worked out again each round, since a resize may move the buffer. iconv itself advances
        // `in` and `inLeft`, so the next call goes on where the last one stopped.
        char* outPointer = out.data() + written;
        std::size_t outLeft = out.size() - written;
        // With no input left the null pointer asks iconv only to finish and reset its state, so
        // empty bytes succeed at once and give an empty string.
        const std::size_t result =
            iconv(descriptor, inLeft > 0 ? &in : nullptr, &inLeft, &outPointer, &outLeft);
        written = out.size() - outLeft;
        if (result != static_cast<std::size_t>(-1)) {
            if (inLeft == 0) break;
            continue;
        }
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ or EINVAL: unreadable or cut off
        // iconv leaves `in` at the start of the sequence it could not read, also when that
        // sequence is merely cut off. The offset counts from the `bytes` passed here, so a caller
        // that cut off a mark has to add its length.
        if (failedAt) *failedAt = static_cast<std::size_t>(in - bytes.data());
        break;
    }
    iconv_close(descriptor);
    if (!ok) return std::nullopt;
    out.resize(written);
    return out;
}

// LF line ends; false when a control character other than tab, LF, FF and CR
// is found and they are refused.
bool NormaliseLineEnds(std::string& text, ControlCharacters controls) {
    const bool refused = controls == ControlCharacters::kRefused;
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        const char c = text[from];
        if (c == '\r') {
            text[to++] = '\n';
            // Skips the LF of a pair: "a\r\nb" becomes "a\nb", while "\r\r\n" gives two line ends.
            if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
            continue;
        }
        // The cast matters where char is signed: the bytes of multi-byte characters would be
        // negative there and pass for control characters. CR was dealt with above.
        if (refused && static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\f')
            return false;
        if (refused && c == 0x7F) return false;
        text[to++] = c;
    }
    text.resize(to);
    return true;
}

// The offset of the first byte of `bytes` that is not well-formed UTF-8,
// or the size when there is none.
std::size_t Utf8Prefix(std::string_view bytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = begin + bytes.size();
    for (const unsigned char* p = begin; p < end;) {
        const std::size_t length = WellFormedUtf8Length(p, end);
        if (length == 0) return static_cast<std::size_t>(p - begin);
        p += length;
    }
    return bytes.size();
}

// The line (from 1) of the code unit at `offset`: LF, CR LF and a lone CR
// end a line. `unit` is 1 for the byte encodings, 2 for UTF-16 (`bigEndian`
// telling the byte order), whose units are counted from `start`.
std::size_t LineAt(std::string_view bytes, std::size_t start, std::size_t offset, std::size_t unit = 1,
                   bool bigEndian = false) {
    const auto unitAt = [&](std::size_t i) -> unsigned {
        if (unit == 1) return static_cast<unsigned char>(bytes[i]);
        const auto low = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        const auto high = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        return low | (high << 8);
    };
    std::size_t line = 1;
    // Only units wholly before `offset` count. Stepping bytewise through Shift-JIS is sound
    // because its second bytes start at 0x40 and so cannot look like CR or LF.
    for (std::size_t i = start; i + unit <= offset; i += unit) {
        const unsigned c = unitAt(i);
        // A CR with an LF after it is left for the LF to count. For "1\r\n2\xFF" and offset 4 only
        // the LF at 2 adds a line, giving 2.
        if (c == '\n' || (c == '\r' && (i + 2 * unit > bytes.size() || unitAt(i + unit) != '\n'))) ++line;
    }
    return line;
}

}  // namespace

UnreadablePlace FirstUnreadableByte(std::string_view bytes) {
    std::size_t offset = 0;
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        offset = kUtf8ByteOrderMark.size() + Utf8Prefix(bytes.substr(kUtf8ByteOrderMark.size()));
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        std::size_t failedAt = bytes.size() - kUtf16LeMark.size();
        Convert(bigEndian ? "UTF-16BE" : "UTF-16LE", bytes.substr(kUtf16LeMark.size()), &failedAt);
        offset = kUtf16LeMark.size() + failedAt;
        return {offset, LineAt(bytes, kUtf16LeMark.size(), offset, 2, bigEndian)};
    } else {
        // Read as DecodeInput reads it: UTF-8 when UTF-8 characters come
        // before the fault, otherwise Shift-JIS, which reads past any ASCII.
        offset = Utf8Prefix(bytes);
        const std::string_view before = bytes.substr(0, offset);
        // True for an empty prefix as well, so bytes whose very first one is not UTF-8 are tried
        // as Shift-JIS. In 82 54 0A FF UTF-8 stops at 0, but Shift-JIS reads 82 54 as one
        // character and stops at 3.
        if (std::all_of(before.begin(), before.end(), [](char c) { return (c & 0x80) == 0; })) {
            std::size_t failedAt = bytes.size();
            Convert("CP932", bytes, &failedAt);
            offset = std::max(offset, failedAt);
        }
    }
    return {offset, LineAt(bytes, 0, offset)};
}

// The UTF-8 mark is tested before plain UTF-8 because it is valid UTF-8 itself and would otherwise
// stay in the text. A mark is binding: when the bytes after it cannot be read, no other encoding
// is tried.
std::optional<DecodedInput> DecodeInput(std::string_view bytes) {
    DecodedInput input;
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
        if (!IsValidUtf8(bytes)) return std::nullopt;
        input.view_ = bytes;
    } else if (bytes.starts_with(kUtf16LeMark)) {
        input.encoding_ = TextEncoding::kUtf16Le;
        input.converted_ = Convert("UTF-16LE", bytes.substr(kUtf16LeMark.size()));
        if (!input.converted_) return std::nullopt;
    } else if (bytes.starts_with(kUtf16BeMark)) {
        input.encoding_ = TextEncoding::kUtf16Be;
        input.converted_ = Convert("UTF-16BE", bytes.substr(kUtf16BeMark.size()));
        if (!input.converted_) return std::nullopt;
    } else if (IsValidUtf8(bytes)) {
        input.view_ = bytes;
    } else {
        input.encoding_ = TextEncoding::kShiftJis;
        input.converted_ = Convert("CP932", bytes);
        if (!input.converted_) return std::nullopt;
    }
    return input;
}

std::optional<DecodedText> DecodeTextFile(std::string_view bytes, ControlCharacters controls) {
    std::optional<DecodedInput> input = DecodeInput(bytes);
    if (!input) return std::nullopt;
    // A copy, since the decoded text may be a view of the caller's bytes; the result owns its text
    // and may outlive them.
    std::string text(input->text());
    if (!NormaliseLineEnds(text, controls)) return std::nullopt;
    return DecodedText{std::move(text), input->encoding()};
}

DecodedInput DecodeInputOrRefuse(std::string_view bytes, const std::string& path) {
    std::optional<DecodedInput> decoded = DecodeInput(bytes);
    if (!decoded) {
        const UnreadablePlace place = FirstUnreadableByte(bytes);
        throw NotTextError((path == "-" ? std::string("標準入力") : "ファイル '" + ShownText(path) + "' ") +
                           "の" + std::to_string(place.line) + "行目（先頭から " +
                           std::to_string(place.offset + 1) +
                           " バイト目）に文字でないバイトがあります（UTF-8、Shift-JIS、バイト順マーク付きの "
                           "UTF-16 のどれでもありません）");
    }
    if (decoded->converted_) {
        // kKept never refuses, so the result needs no check.
        NormaliseLineEnds(*decoded->converted_, ControlCharacters::kKept);
    } else if (decoded->view_.find('\r') != std::string_view::npos) {
        // A view cannot be edited, so it is copied, but only when a CR makes that necessary. From
        // here ViewsBytes() is false although the encoding is still kUtf8.
        decoded->converted_.emplace(decoded->view_);
        NormaliseLineEnds(*decoded->converted_, ControlCharacters::kKept);
    }
    // If nothing was converted, the result still points into `bytes`, which must outlive it.
    return std::move(*decoded);
}

}  // namespace vorlent
