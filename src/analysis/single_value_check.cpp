#include "single_value_check.h"

namespace vorlent {

const char* const kSingleValueCheckMessage =
    "使えるのは半角の1～9までと小数点「.」だけです。どこかの行が空白とかいうことがありませんか？"
    "確認して下さい。また、値は２つ以上入力して下さい。";

namespace {
bool IsSingleValueByte(char c) { return c == '.' || (c >= '0' && c <= '9'); }
}  // namespace

bool CheckSingleValueLines(const DataLines& lines) {
    if (lines.size() < 2) return false;
    for (const auto& line : lines) {
        if (line.empty()) return false;
        for (char c : line)
            if (!IsSingleValueByte(c)) return false;
    }
    return true;
}

}  // namespace vorlent
