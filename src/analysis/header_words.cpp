/*
 * Sorts header, label and mark cells into kinds by looking them up in fixed word lists. Text is
 * first folded to one spelling, so a single small, half-width entry covers the other ways of
 * typing it. The identifier and summary tests then go back to the unfolded text, since folding
 * removes the blanks that part its words. No state is kept between calls, so the tests can be used
 * in any order.
 */
#include "analysis/header_words.h"

#include <algorithm>
#include <array>

#include "analysis/blanks.h"
#include "analysis/full_width.h"

namespace vorlent {
namespace {

// The declared size of a list must equal its number of entries: a larger one leaves empty views at
// the end, which an empty name would match. LastOfSeveralWords returns an empty string for one
// word, so with such a gap in kLastWords "math" would become an identifier.
template <std::size_t N>
bool OneOf(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The last word of a header whose words are split by blanks, "_" or "-",
// folded: "Student ID" -> "id", "student_no" -> "no"; empty for one word.
std::string LastOfSeveralWords(std::string_view header) {
    const std::size_t split = header.find_last_of(" _-\t");
    if (split == std::string_view::npos || split == 0) return {};
    return FoldedName(header.substr(split + 1));
}

}  // namespace

std::string FoldedName(std::string_view text) {
    std::string folded;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        char c = FullWidthAscii(rest);
        if (c != 0) {
            i += 3;
        } else if (rest.starts_with(kIdeographicSpace)) {
            i += kIdeographicSpace.size();
            continue;
        } else {
            // Other characters are copied byte by byte. The later bytes of a UTF-8 character lie
            // in 0x80 to 0xBF, so none is taken for the start of a full-width character or for a
            // capital letter.
            c = text[i++];
            if (c == ' ' || c == '\t') continue;
        }
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

bool IsIdentifierName(std::string_view header) {
    static constexpr std::array<std::string_view, 8> kWhole = {"no", "no.", "№",    "#",
                                                               "id", "番",  "連番", "通番"};
    static constexpr std::array<std::string_view, 5> kPrefixes = {"出席", "学籍", "学生", "生徒", "受験"};
    static constexpr std::array<std::string_view, 5> kSuffixes = {"no", "no.", "id", "番", "№"};
    static constexpr std::array<std::string_view, 4> kLastWords = {"id", "no", "no.", "number"};
    const std::string name = FoldedName(header);
    if (OneOf(kWhole, name)) return true;
    if (name.ends_with("番号")) return true;
    // Equal lengths leave no room between the two parts: "学生no" is 6 + 2 = 8 bytes and matches,
    // "学生数no" is 11 and does not.
    for (const std::string_view prefix : kPrefixes)
        for (const std::string_view suffix : kSuffixes)
            if (name.size() == prefix.size() + suffix.size() && name.starts_with(prefix) &&
                name.ends_with(suffix))
                return true;
    // "Student ID" folds to "studentid", which no list holds, but its last word gives "id"; "paid"
    // has no separator and so is not taken for an ID.
    return OneOf(kLastWords, LastOfSeveralWords(header));
}

CodeNameKind CodeNameOf(std::string_view header) {
    static constexpr std::array<std::string_view, 13> kGroups = {"学年", "組",    "クラス", "学級", "性別",
                                                                 "男女", "class", "grade",  "sex",  "gender",
                                                                 "年齢", "年組",  "学年組"};
    static constexpr std::array<std::string_view, 5> kDates = {"生年月日", "誕生日", "日付", "年度", "date"};
    const std::string name = FoldedName(header);
    if (OneOf(kGroups, name)) return CodeNameKind::kGroup;
    if (OneOf(kDates, name) || name.ends_with("日") || name.ends_with("率") || name.ends_with("日付"))
        return CodeNameKind::kDateOrRate;
    return CodeNameKind::kNone;
}

bool IsClassGroupName(std::string_view header) {
    static constexpr std::array<std::string_view, 4> kNames = {"組", "クラス", "学級", "class"};
    return OneOf(kNames, FoldedName(header));
}

bool IsSummaryLabel(std::string_view label) {
    static constexpr std::array<std::string_view, 38> kLabels = {
        "平均",        "平均点",      "平均値",     "合計",       "合計点", "計",       "総計",    "小計",
        "総合計",      "最高点",      "最高",       "最低点",     "最低",   "最大",     "最大値",  "最小",
        "最小値",      "標準偏差",    "分散",       "中央値",     "人数",   "受験者数", "範囲",    "最頻値",
        "第1四分位数", "第3四分位数", "四分位範囲", "四分位偏差", "total",  "sum",      "average", "mean",
        "max",         "min",         "median",     "sd",         "count",  "stdev"};
    const std::string name = FoldedName(label);
    if (OneOf(kLabels, name) || name.ends_with("平均") || name.ends_with("平均点")) return true;
    // "1組 人数": the part after the last blank, when something stands before it.
    const std::size_t space = label.rfind(' ');
    const std::size_t wide = label.rfind(kIdeographicSpace);
    // npos is the largest size_t, so std::max would choose a blank that is not there; it is
    // reached only when both kinds were found.
    const std::size_t split = space == std::string_view::npos  ? wide
                              : wide == std::string_view::npos ? space
                                                               : std::max(space, wide);
    if (split == std::string_view::npos || split == 0) return false;
    // The two blanks differ in length. In "1組 人数" the space is at byte 4, after "1" and the three
    // bytes of 組, so the label starts at 5.
    const std::size_t after = split + (split == space ? 1 : kIdeographicSpace.size());
    return OneOf(kLabels, FoldedName(label.substr(after)));
}

bool IsHeaderWord(std::string_view header) {
    static constexpr std::array<std::string_view, 12> kWords = {
        "名前", "氏名", "生徒名", "学生名", "児童名", "姓名", "なまえ", "name", "氏", "名", "生徒", "学生"};
    return OneOf(kWords, FoldedName(header)) || IsIdentifierName(header) ||
           CodeNameOf(header) != CodeNameKind::kNone;
}

// Folding has already turned a typed "－" or "／" into "-" or "/". An empty cell is not a mark.
bool IsAbsenceMark(std::string_view cell) {
    static constexpr std::array<std::string_view, 20> kMarks = {
        "欠",   "欠席", "公欠", "病欠", "忌引", "未", "未受験", "未提出", "休", "出停",
        "免除", "-",    "ー",   "－",   "―",    "‐",  "×",      "/",      "／", "*"};
    return OneOf(kMarks, FoldedName(cell));
}

}  // namespace vorlent
