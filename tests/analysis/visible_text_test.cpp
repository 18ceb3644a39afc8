// Hidden characters written out, so that a notice shows the cell as it is.

#include "analysis/visible_text.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/class_sheet.h"

namespace vorlent {
namespace {

TEST(VisibleText, WritesOutWhatCannotBeSeenAndLeavesTheRest) {
    struct Case {
        const char* name;
        // Strings rather than character pointers, so that the NUL row, built with its length of 3,
        // does not end at the zero byte.
        std::string text;
        std::string shown;
    };
    // Ordinary text, the ideographic space, the emoji with its variation selector and bytes that
    // form no UTF-8 must come back unchanged.
    const Case cases[] = {
        {"zero-width space", "8\u200B0", "8<U+200B>0"},
        {"zero-width joiner and marks", "a\u200C\u200D\u200E\u200Fb", "a<U+200C><U+200D><U+200E><U+200F>b"},
        {"word joiner", "8\u20600", "8<U+2060>0"},
        {"byte-order mark inside", "\uFEFF80", "<U+FEFF>80"},
        {"no-break space", "80\u00A0", "80<U+00A0>"},
        {"narrow no-break space", "80\u202F", "80<U+202F>"},
        {"soft hyphen", "国\u00ADè", "国<U+00AD>è"},
        {"right-to-left override", "\u202E08", "<U+202E>08"},
        {"tag character", "a\U000E0041", "a<U+E0041>"},
        {"line feed", "佐藤\n太郎", "佐藤<U+000A>太郎"},
        {"carriage return", "a\rb", "a<U+000D>b"},
        {"line separator", "a\u2028b", "a<U+2028>b"},
        {"tab", "80\t", "80<U+0009>"},
        {"NUL", std::string("a\0b", 3), "a<U+0000>b"},
        {"DEL and a C1 control", "\x7F\u0085", "<U+007F><U+0085>"},
        {"ordinary text", "佐藤 ８０点、欠席 -1.5", "佐藤 ８０点、欠席 -1.5"},
        {"ideographic space", "80\u3000", "80\u3000"},
        {"emoji and variation selector", "😀\uFE0F", "😀\uFE0F"},
        {"empty", "", ""},
        {"bytes that are no UTF-8", "8\xFF\xE3\x81", "8\xFF\xE3\x81"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleText(c.text), c.shown) << c.name;
}

TEST(VisibleText, ShortenedTextCutsFirstSoNoEscapeIsCut) {
    // The limit of 3 counts characters of the source text: 1, 2 and U+200B fit, 45 is cut, and
    // only then is U+200B written out as eight characters. Escaping before the cut would spend the
    // limit inside the escape.
    EXPECT_EQ(ShortenedText("12\u200B45", 3), "12<U+200B>…");
    EXPECT_EQ(ShortenedText("a\nb"), "a<U+000A>b");
}

}  // namespace
}  // namespace vorlent
