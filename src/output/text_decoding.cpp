#include "text_decoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "byte_order_mark.h"
#include "well_formed_utf8.h"

namespace vorlent {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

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
// is found.
bool NormaliseLineEnds(std::string& text) {
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        const char c = text[from];
        if (c == '\r') {
            text[to++] = '\n';
            if (from + 1 < text.size() && text[from + 1] == '\n') ++from;
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\f') return false;
        if (c == 0x7F) return false;
        text[to++] = c;
    }
    text.resize(to);
    return true;
}

}  // namespace

std::optional<DecodedText> DecodeTextFile(std::string_view bytes) {
    std::optional<std::string> text;
    TextEncoding encoding;
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
        encoding = TextEncoding::kUtf8;
        if (IsValidUtf8(bytes)) text.emplace(bytes);
    } else if (bytes.starts_with(kUtf16LeMark)) {
        encoding = TextEncoding::kUtf16Le;
        text = Convert("UTF-16LE", bytes.substr(kUtf16LeMark.size()));
    } else if (bytes.starts_with(kUtf16BeMark)) {
        encoding = TextEncoding::kUtf16Be;
        text = Convert("UTF-16BE", bytes.substr(kUtf16BeMark.size()));
    } else if (IsValidUtf8(bytes)) {
        encoding = TextEncoding::kUtf8;
        text.emplace(bytes);
    } else {
        encoding = TextEncoding::kShiftJis;
        text = Convert("CP932", bytes);
    }
    if (!text || !NormaliseLineEnds(*text)) return std::nullopt;
    return DecodedText{std::move(*text), encoding};
}

}  // namespace vorlent
