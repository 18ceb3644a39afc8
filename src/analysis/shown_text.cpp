/*
 * Shortens UTF-8 text by counting bytes that begin a character and cutting where the one after the
 * limit begins.
 */
#include "analysis/shown_text.h"

namespace vorlent {

std::string ShownText(std::string_view text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters++ == limit) return std::string(text.substr(0, i)) + "…";
    }
    return std::string(text);
}

}  // namespace vorlent
