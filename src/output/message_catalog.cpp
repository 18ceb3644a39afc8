/*
 * Words errors and questions for the user in Japanese. Table text errors are placed by line and
 * column, command errors are told apart by their dynamic type, and both Shift-JIS texts share a
 * helper that lists the characters with spaces between them.
 */
#include "message_catalog.h"

#include <cstdio>

#include "shown_text.h"

namespace vorlent {

std::string TableTextErrorMessage(const TableTextError& error) {
    const std::string where =
        std::to_string(error.line()) + "行目の" + std::to_string(error.column()) + "列目";
    if (error.fault() == TableTextFault::kUnclosedQuote)
        return where + "で始まる引用符（\"）が閉じていません。引用符の対を確認して下さい。";
    // "U+", eight hex digits at most and the NUL take 11 bytes.
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(error.character()));
    return where + "のセルに制御文字（" + code + "）があります。取り除いて下さい。";
}

std::string CommandErrorMessage(const CommandError& error) {
    // The pointer form of the cast gives null for other command errors, which then show their own
    // what().
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&error))
        return ConversionMessage(ShownText(conversion->text()));
    return error.what();
}

namespace {

std::string Listed(const std::vector<std::string>& characters) {
    std::string list;
    for (const std::string& character : characters) {
        if (!list.empty()) list += ' ';
        list += character;
    }
    return list;
}

}  // namespace

std::string ShiftJisQuestion(const std::vector<std::string>& characters) {
    return "次の文字は Shift-JIS で保存できません：" + Listed(characters) +
           "\nUTF-8 で保存しますか？（「いいえ」では「?」に置き換えて保存します。）";
}

std::string ShiftJisWarning(const std::vector<std::string>& characters) {
    return "次の文字は Shift-JIS で保存できないので「?」にしました：" + Listed(characters);
}

}  // namespace vorlent
