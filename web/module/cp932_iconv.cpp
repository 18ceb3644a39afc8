// iconv for the WebAssembly build. Emscripten's C library (musl) has no code
// page 932, only plain Shift-JIS, which lacks Microsoft's additions (Ⅰ, ①,
// ～ as U+FF5E) and writes "*" for what it cannot hold. These functions take
// the place of the C library's: CP932 from and to UTF-8 through the table
// that glibc's iconv gives (cp932_table.py), so the module reads and writes
// the native program's bytes, and UTF-16 to UTF-8 for the files the page opens.

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

#include "cp932_table.inc"

enum class Conversion : std::uintptr_t { kUtf8ToCp932 = 1, kCp932ToUtf8, kUtf16LeToUtf8, kUtf16BeToUtf8 };

bool Named(const char* name, const char* expected) { return strcasecmp(name, expected) == 0; }

// The code point of the UTF-8 sequence at `p`: its length, 0 when the bytes
// there are not one, -1 when they are cut off.
int ReadUtf8(const unsigned char* p, std::size_t left, std::uint32_t& cp) {
    const unsigned char b = p[0];
    int length;
    std::uint32_t least;
    if (b < 0x80) {
        cp = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        length = 2, cp = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3, cp = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4, cp = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= left) return -1;
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (p[i] & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

std::size_t Utf8Length(std::uint32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

void WriteUtf8(std::uint32_t cp, unsigned char* out) {
    const std::size_t n = Utf8Length(cp);
    if (n == 1) {
        out[0] = static_cast<unsigned char>(cp);
        return;
    }
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (std::size_t i = n - 1; i > 0; --i, cp >>= 6) out[i] = static_cast<unsigned char>(0x80 | (cp & 0x3F));
    out[0] = static_cast<unsigned char>(kLead[n] | cp);
}

// One character read: its code point and how many input bytes it took, or
// an errno value.
struct Read {
    std::uint32_t cp = 0;
    std::size_t used = 0;
    int error = 0;
};

Read ReadCp932(const unsigned char* p, std::size_t left) {
    const unsigned char b = p[0];
    if (b == 0 || kSingleByte[b] != 0) return {kSingleByte[b], 1};
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    if (!lead) return {0, 0, EILSEQ};
    if (left < 2) return {0, 0, EINVAL};
    if (p[1] < 0x40) return {0, 0, EILSEQ};
    const std::uint16_t cp = kDoubleByte[(b - 0x80) * 192 + (p[1] - 0x40)];
    return cp ? Read{cp, 2} : Read{0, 0, EILSEQ};
}

Read ReadUtf16(const unsigned char* p, std::size_t left, bool bigEndian) {
    const auto unit = [&](std::size_t i) {
        return bigEndian ? std::uint32_t(p[i] << 8 | p[i + 1]) : std::uint32_t(p[i + 1] << 8 | p[i]);
    };
    if (left < 2) return {0, 0, EINVAL};
    const std::uint32_t first = unit(0);
    if (first < 0xD800 || first > 0xDFFF) return {first, 2};
    if (first > 0xDBFF) return {0, 0, EILSEQ};
    if (left < 4) return {0, 0, EINVAL};
    const std::uint32_t second = unit(2);
    if (second < 0xDC00 || second > 0xDFFF) return {0, 0, EILSEQ};
    return {0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00), 4};
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    Conversion c;
    if (Named(to, "CP932") && Named(from, "UTF-8"))
        c = Conversion::kUtf8ToCp932;
    else if (Named(to, "UTF-8") && Named(from, "CP932"))
        c = Conversion::kCp932ToUtf8;
    else if (Named(to, "UTF-8") && Named(from, "UTF-16LE"))
        c = Conversion::kUtf16LeToUtf8;
    else if (Named(to, "UTF-8") && Named(from, "UTF-16BE"))
        c = Conversion::kUtf16BeToUtf8;
    else {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    return reinterpret_cast<iconv_t>(c);
}

int iconv_close(iconv_t) { return 0; }

std::size_t iconv(iconv_t descriptor, char** in, std::size_t* inLeft, char** out, std::size_t* outLeft) {
    if (!in || !*in) return 0;  // no shift state to reset
    const auto conversion = static_cast<Conversion>(reinterpret_cast<std::uintptr_t>(descriptor));
    while (*inLeft > 0) {
        const auto* p = reinterpret_cast<const unsigned char*>(*in);
        auto* to = reinterpret_cast<unsigned char*>(*out);
        Read read;
        unsigned char bytes[4];
        std::size_t written;
        if (conversion == Conversion::kUtf8ToCp932) {
            const int length = ReadUtf8(p, *inLeft, read.cp);
            if (length <= 0) {
                errno = length < 0 ? EINVAL : EILSEQ;
                return static_cast<std::size_t>(-1);
            }
            read.used = static_cast<std::size_t>(length);
            std::uint32_t code = read.cp;
            if (read.cp >= 0x80) {
                const auto* end = std::end(kEncoded);
                const auto* found =
                    std::lower_bound(std::begin(kEncoded), end, read.cp,
                                     [](const auto& entry, std::uint32_t cp) { return entry[0] < cp; });
                if (found == end || (*found)[0] != read.cp) {
                    errno = EILSEQ;
                    return static_cast<std::size_t>(-1);
                }
                code = (*found)[1];
            }
            written = code > 0xFF ? 2 : 1;
            bytes[0] = static_cast<unsigned char>(written == 2 ? code >> 8 : code);
            bytes[1] = static_cast<unsigned char>(code);
        } else {
            read = conversion == Conversion::kCp932ToUtf8
                       ? ReadCp932(p, *inLeft)
                       : ReadUtf16(p, *inLeft, conversion == Conversion::kUtf16BeToUtf8);
            if (read.error) {
                errno = read.error;
                return static_cast<std::size_t>(-1);
            }
            written = Utf8Length(read.cp);
            WriteUtf8(read.cp, bytes);
        }
        if (written > *outLeft) {
            errno = E2BIG;
            return static_cast<std::size_t>(-1);
        }
        std::memcpy(to, bytes, written);
        *out += written;
        *outLeft -= written;
        *in += read.used;
        *inLeft -= read.used;
    }
    return 0;
}

}  // extern "C"
