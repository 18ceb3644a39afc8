/*
 * Words a table text error in Japanese, opening with its line and column; a fault other than an
 * unclosed quote is reported as a control character.
 */
#include "table_text_messages.h"

#include <cstdio>

namespace vorlent {

std::string TableTextErrorMessage(const TableTextError& error) {
    const std::string where =
        std::to_string(error.line()) + "行目の" + std::to_string(error.column()) + "列目";
    if (error.fault() == TableTextFault::kUnclosedQuote)
        return where + "で始まる引用符（\"）が閉じていません。引用符の対を確認して下さい。";
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(error.character()));
    return where + "のセルに制御文字（" + code + "）があります。取り除いて下さい。";
}

}  // namespace vorlent
