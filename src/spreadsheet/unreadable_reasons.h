#pragma once
// Why a spreadsheet file cannot be read: the reasons SpreadsheetError shows
// after "ファイル X を読み込めません：".

#include <string>
#include <string_view>

namespace vorlent::unreadable {

inline constexpr std::string_view kPasswordProtected = "パスワードで保護されています";
inline constexpr std::string_view kNotSpreadsheet = ".xlsx や .ods の表計算ファイルではありません";
inline constexpr std::string_view kNoSheet = "シートがありません";
inline constexpr std::string_view kTooManyCells = "セルが多すぎます";

// "ファイルが壊れています（detail）"
inline std::string Broken(std::string_view detail) {
    return "ファイルが壊れています（" + std::string(detail) + "）";
}

}  // namespace vorlent::unreadable
