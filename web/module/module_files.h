/*
 * Reads and writes whole files in binary mode and builds JSON strings and numbers.
 */
#pragma once
// The module's files and the JSON texts it hands the page.

#include <cstdio>
#include <string>
#include <string_view>

namespace vorlent::web {

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadWhole(const char* path) {
    std::string bytes;
    if (std::FILE* f = std::fopen(path, "rb")) {
        char block[65536];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.append(block, n);
        std::fclose(f);
    }
    return bytes;
}

inline bool WriteWhole(const char* path, const std::string& bytes) {
    std::FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the test, so the file is closed even after a short write, and a failed
    // final flush counts as failure.
    return std::fclose(f) == 0 && written;
}

// JSON text of a UTF-8 string.
inline std::string Quoted(std::string_view text) {
    std::string q = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            q += escaped;
        } else {
            q += c;
        }
    }
    return q + '"';
}

// 17 significant digits let a finite double be read back exactly.
inline std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

}  // namespace vorlent::web
