#pragma once
// Why a spreadsheet file cannot be read: the reasons SpreadsheetError shows
// after "ファイル X を読み込めません：".

#include <string>
#include <string_view>

#include "output/encoding/well_formed_utf8.h"

namespace vorlent::unreadable {

inline constexpr std::string_view kPasswordProtected = "パスワードで保護されています";
inline constexpr std::string_view kNotSpreadsheet = ".xlsx や .ods の表計算ファイルではありません";
inline constexpr std::string_view kNoSheet = "シートがありません";
inline constexpr std::string_view kTooManyCells = "セルが多すぎます";

// `text` with each control character and each byte that is not part of
// well-formed UTF-8 shown as "?".
inline std::string PrintableText(std::string_view text) {
    std::string shown;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const std::size_t length = WellFormedUtf8Length(p, end);
        const bool control = *p < 0x20 || *p == 0x7F || (length == 2 && p[0] == 0xC2 && p[1] < 0xA0);
        if (length == 0 || control) {
            shown += '?';
            p += length == 0 ? 1 : length;
        } else {
            shown.append(reinterpret_cast<const char*>(p), length);
            p += length;
        }
    }
    return shown;
}

// "ファイルが壊れています（detail）". The detail comes from the reading
// libraries, and some of liborcus's quote bytes of the damaged file or of
// memory it has let go.
inline std::string Broken(std::string_view detail) {
    return "ファイルが壊れています（" + PrintableText(detail) + "）";
}

}  // namespace vorlent::unreadable
