/*
 * Turns raw bytes into UTF-8 text. DecodeInput picks the encoding and serves both other entry
 * points: UTF-8 input stays a view, so the caller's bytes must outlive it, while other encodings
 * are converted into a string the result holds. DecodeTextFile copies the text and can refuse
 * control characters; DecodeInputOrRefuse throws instead of returning nullopt and keeps control
 * characters.
 */
#include "output/text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "analysis/byte_order_mark.h"
#include "analysis/shown_text.h"
#include "output/well_formed_utf8.h"

namespace vorlent {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// The whole of `bytes` converted to UTF-8, or nullopt at the first sequence
// the source encoding cannot read.
std::optional<std::string> Convert(const char* from, std::string_view bytes) {
    const iconv_t descriptor = iconv_open("UTF-8", from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    // A first guess, not a bound: a half-width katakana is one byte in CP932 and three in UTF-8,
    // so the buffer may have to double below.
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    bool ok = true;
    while (true) {
        // Worked out anew each round, since resize may move the buffer. iconv advances `in` and
        // `inLeft` itself, so a round after E2BIG resumes where the last one stopped.
        char* outPointer = out.data() + written;
        std::size_t outLeft = out.size() - written;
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
    // Rewrites in place, which works because `to` never overtakes `from`: "a\r\nb" becomes "a\nb"
    // and shrinks from 4 to 3. After a refusal the text is left half rewritten.
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        const char c = text[from];
        if (c == '\r') {
            text[to++] = '\n';
            if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
            continue;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters.
        if (refused && static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\f')
            return false;
        if (refused && c == 0x7F) return false;
        text[to++] = c;
    }
    text.resize(to);
    return true;
}

}  // namespace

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
        // Tried last, because valid UTF-8 can also be readable CP932: C3 A9 is "é" in one and two
        // half-width katakana in the other.
        input.encoding_ = TextEncoding::kShiftJis;
        input.converted_ = Convert("CP932", bytes);
        if (!input.converted_) return std::nullopt;
    }
    return input;
}

std::optional<DecodedText> DecodeTextFile(std::string_view bytes, ControlCharacters controls) {
    std::optional<DecodedInput> input = DecodeInput(bytes);
    if (!input) return std::nullopt;
    std::string text(input->text());
    if (!NormaliseLineEnds(text, controls)) return std::nullopt;
    return DecodedText{std::move(text), input->encoding()};
}

DecodedInput DecodeInputOrRefuse(std::string_view bytes, const std::string& path) {
    std::optional<DecodedInput> decoded = DecodeInput(bytes);
    if (!decoded)
        throw NotTextError((path == "-" ? std::string("標準入力") : "ファイル '" + ShownText(path) + "' ") +
                           "は文字のデータではありません（UTF-8、Shift-JIS、バイト順マーク付きの UTF-16 の"
                           "どれでもありません）");
    if (decoded->converted_) {
        NormaliseLineEnds(*decoded->converted_, ControlCharacters::kKept);
    } else if (decoded->view_.find('\r') != std::string_view::npos) {
        // The viewed bytes belong to the caller and cannot be edited, so they are copied first;
        // UTF-8 without a CR is never copied.
        decoded->converted_.emplace(decoded->view_);
        NormaliseLineEnds(*decoded->converted_, ControlCharacters::kKept);
    }
    return std::move(*decoded);
}

}  // namespace vorlent
