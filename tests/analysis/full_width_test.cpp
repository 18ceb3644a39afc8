#include "analysis/full_width.h"

#include <gtest/gtest.h>

namespace vorlent {
namespace {

// The full-width block's edges, the minus sign that only numbers take, and
// what is no full-width form at all.
TEST(FullWidthAscii, TheBlockAndItsEdges) {
    struct Case {
        const char* text;
        char ascii;        // FullWidthAscii
        char numberAscii;  // FullWidthNumberAscii
    };
    const Case cases[] = {
        {"７２", '7', '7'},
        {"．", '.', '.'},
        {"，", ',', ','},
        {"－", '-', '-'},
        {"\xE2\x88\x92", 0, '-'},  // U+2212
        {"！", '!', '!'},          // U+FF01, the first
        {"～", '~', '~'},          // U+FF5E, the last
        {"\xEF\xBC\x80", 0, 0},    // U+FF00
        {"\xEF\xBD\x9F", 0, 0},    // U+FF5F
        {"Ａ", 'A', 'A'},
        {"ｚ", 'z', 'z'},
        {"\xEF\xBC", 0, 0},  // cut short
        {"　", 0, 0},
        {"7", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FullWidthAscii(c.text), c.ascii) << c.text;
        EXPECT_EQ(FullWidthNumberAscii(c.text), c.numberAscii) << c.text;
    }
}

}  // namespace
}  // namespace vorlent
