/*
 * Checks how raw input bytes become UTF-8 text, or are refused with the place of the fault.
 * DecodeInput finds the encoding, drops a byte order mark and leaves line ends and controls as
 * they are. DecodeTextFile is stricter: it also turns line ends into LF and refuses bytes that
 * point to something other than text. FirstUnreadableByte is asked about bytes that DecodeInput
 * has refused, and DecodeInputOrRefuse puts such a place into the message of its error.
 */
#include "output/encoding/text_decoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorlent {
namespace {

using namespace std::string_literals;

TEST(DecodeInput, UnmarkedUtf8StaysInPlaceAndEverythingElseIsDecoded) {
    // The s suffix keeps the whole literal. Converted from a plain one, the string would end at
    // the NUL.
    const std::string utf8 = "名前,点\r\n\0\x01,1"s;
    // The result points into utf8, as the comparison of addresses shows, so utf8 has to outlive
    // it.
    const std::optional<DecodedInput> same = DecodeInput(utf8);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->text().data(), utf8.data());  // no copy; line ends and controls left to the readers
    EXPECT_EQ(same->text().size(), utf8.size());

    struct Case {
        std::string bytes;
        std::string text;
        TextEncoding encoding;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\xBF"
    // followed directly by "a" would be read as one escape.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a\rb",
         "a\rb", TextEncoding::kUtf8},
        {"\x82\x54\x82\x4F\r\n", "５０\r\n", TextEncoding::kShiftJis},
        {"\xFF\xFE\x31\x00\x0D\x00\x00\x00"s, "1\r\0"s, TextEncoding::kUtf16Le},
        {"\xFE\xFF\x00\x31\x30\x00"s, "1\xE3\x80\x80", TextEncoding::kUtf16Be},
    };
    for (const Case& c : cases) {
        const std::optional<DecodedInput> decoded = DecodeInput(c.bytes);
        ASSERT_TRUE(decoded) << c.text;
        EXPECT_EQ(decoded->text(), c.text);
        EXPECT_EQ(decoded->encoding(), c.encoding) << c.text;
    }
    // A mark settles the encoding. Bytes that break it are refused, not tried in another one.
    EXPECT_FALSE(DecodeInput("\xEF\xBB\xBF\xFF"));
    EXPECT_FALSE(DecodeInput("\xFF\xFE\x00\xD8"s));
}

TEST(DecodeTextFile, RecognisesTheEncodingAndNormalisesLineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string utf8;
        TextEncoding encoding;
    };
    // CR LF counts as one line end and a CR alone as another, so "1\r\r\n2" has two: the lone CR,
    // then the pair. Empty input is valid text, not a failure.
    const Case cases[] = {
        {"empty", "", "", TextEncoding::kUtf8},
        {"ASCII, CR LF", "45\r\n60\r\n", "45\n60\n", TextEncoding::kUtf8},
        {"lone CR", "1,2\r3,4\r", "1,2\n3,4\n", TextEncoding::kUtf8},
        {"CR CR LF", "1\r\r\n2", "1\n\n2", TextEncoding::kUtf8},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF"
         "x\t\xE5\x90\x8D\r\n",
         "x\t名\n", TextEncoding::kUtf8},
        {"UTF-8 full-width digits", "\xEF\xBC\x98\xEF\xBC\x95", "８５", TextEncoding::kUtf8},
        {"Shift-JIS", "\x82\x54\x82\x4F\r\n\x93\xBE\x93\x5F", "５０\n得点", TextEncoding::kShiftJis},
        {"Shift-JIS, CP932 only (NEC row 13)", "\x87\x40", "①", TextEncoding::kShiftJis},
        {"UTF-16 LE",
         "\xFF\xFE"
         "1\0,\0"
         "2\0\r\0\n\0"s,
         "1,2\n", TextEncoding::kUtf16Le},
        {"UTF-16 BE",
         "\xFE\xFF\0"
         "8\x30\xFC"s,
         "8ー", TextEncoding::kUtf16Be},
        {"form feed kept", "1\f2", "1\f2", TextEncoding::kUtf8},
    };
    for (const auto& c : cases) {
        const std::optional<DecodedText> decoded = DecodeTextFile(c.bytes);
        ASSERT_TRUE(decoded) << c.name;
        EXPECT_EQ(decoded->utf8, c.utf8) << c.name;
        EXPECT_EQ(decoded->encoding, c.encoding) << c.name;
    }
}

TEST(DecodeTextFile, RefusesWhatIsNotText) {
    // DecodeInput lets a NUL through, as the first test shows, but here NUL and escape are
    // refused. Tab and form feed pass in the table above.
    const std::string cases[] = {
        "12\0"
        "34"s,  // NUL
        "\x7F"
        "ELF\x02\x01",           // an executable's start
        "1\x1B[0m",              // escape
        "\x89PNG\r\n\x1A\n",     // an image's signature
        "\xEF\xBB\xBF\x82\x54",  // UTF-8 mark, then Shift-JIS
        "\xFF\xFE\x00\xD8"
        "1\0"s,  // lone surrogate in UTF-16
        "\xFF\xFE"
        "1",             // UTF-16 cut off in a unit
        "\x82",          // Shift-JIS cut off in a character
        "\xA0\xFD\xFE",  // bytes Shift-JIS does not use
    };
    for (const auto& bytes : cases) EXPECT_FALSE(DecodeTextFile(bytes)) << "bytes of length " << bytes.size();
}

TEST(FirstUnreadableByte, IsPlacedInTheEncodingTheBytesAreReadIn) {
    struct Case {
        const char* name;
        std::string bytes;
        // Counted from zero over the raw bytes, a mark included.
        std::size_t offset;
        // Counted from one.
        std::size_t line;
    };
    const Case cases[] = {
        {"ASCII, then a byte of neither", "1\n2\n3\xFF", 5, 3},
        {"UTF-8 with a stray byte",
         "名前,点\nA,80\nB,\xFF"
         "70\n",
         18, 3},
        {"UTF-8 cut in a character", "名\n\xE5\x90", 4, 2},
        {"UTF-8 that Shift-JIS reads further", "名\n\x82\x54\n\x82\x54\xFF", 4, 2},
        {"Shift-JIS with a byte it does not use", "\x96\xBC\x91\x4F,\x93\x5F\r\nA,\xFF", 11, 2},
        {"Shift-JIS cut in a character", "\x82\x54\n\x82", 3, 2},
        {"lone CRs end lines", "1\r2\r\n3\r\xA0", 7, 4},
        {"UTF-8 mark, then Shift-JIS",
         "\xEF\xBB\xBF"
         "1\n\x82\x54",
         5, 2},
        {"UTF-16 LE lone surrogate",
         "\xFF\xFE"
         "1\0\n\0\0\xD8"s,
         6, 2},
        {"UTF-16 BE cut in a unit",
         "\xFE\xFF\0"
         "1\0\r\0"
         "2\0"s,
         8, 2},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(DecodeInput(c.bytes)) << c.name;
        const UnreadablePlace place = FirstUnreadableByte(c.bytes);
        EXPECT_EQ(place.offset, c.offset) << c.name;
        EXPECT_EQ(place.line, c.line) << c.name;
    }
}

TEST(DecodeInputOrRefuse, NamesTheInputAndThePlace) {
    try {
        DecodeInputOrRefuse("a\nb\n\xFF", "in.csv");
        FAIL() << "no error";
    } catch (const NotTextError& error) {
        EXPECT_STREQ(error.what(),
                     "ファイル 'in.csv' の3行目（先頭から 5 バイト目）に文字でないバイトがあります（UTF-8、"
                     "Shift-JIS、バイト順マーク付きの UTF-16 のどれでもありません）");
    }
}

}  // namespace
}  // namespace vorlent
