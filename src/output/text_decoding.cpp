#include "text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vorlent {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Well-formed UTF-8 as Unicode defines it: shortest forms only, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // ASCII sixteen bytes at a time: a large file of numbers is read at
        // the speed of memory.
        while (end - p >= 16) {
            std::uint64_t a, b;
            std::memcpy(&a, p, 8);
            std::memcpy(&b, p + 8, 8);
            if (((a | b) & 0x8080808080808080u) != 0) break;
            p += 16;
        }
        if (p == end) break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        std::size_t length;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (static_cast<std::size_t>(end - p) < length) return false;
        if (p[1] < low || p[1] > high) return false;
        for (std::size_t i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += length;
    }
    return true;
}

// The whole of `bytes` converted to UTF-8, or nullopt at the first sequence
// the source encoding cannot read.
std::optional<std::string> Convert(const char* from, std::string_view bytes) {
    const iconv_t descriptor = iconv_open("UTF-8", from);
    if (descriptor == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(bytes.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    bool ok = true;
    while (true) {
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
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        const char c = text[from];
        if (c == '\r') {
            text[to++] = '\n';
            if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
            continue;
        }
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
    if (bytes.starts_with(kUtf8Mark)) {
        bytes.remove_prefix(kUtf8Mark.size());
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
    std::string text(input->text());
    if (!NormaliseLineEnds(text, controls)) return std::nullopt;
    return DecodedText{std::move(text), input->encoding()};
}

}  // namespace vorlent
