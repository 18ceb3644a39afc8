// The saved file's bytes: Shift-JIS, CR LF after every line, "?" for what
// Shift-JIS cannot hold.

#include "result_file_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data_lines.h"
#include "deviation.h"
#include "pair_statistics.h"

namespace vorlent {
namespace {

// Shift-JIS codes, written out so that the expected bytes do not come from iconv.
// clang-format off
#define CRLF "\r\n"
#define SP "\x81\x40"                                   // 　 ideographic space
#define COLON "\x81\x46"                                // ：
#define LPAREN "\x81\x69"                               // （
#define RPAREN "\x81\x6A"                               // ）
#define STAR "\x81\x9A"                                 // ★
#define DATA "\x83\x66\x81\x5B\x83\x5E"                 // データ
#define ONE "\x87\x54"                                  // Ⅰ
#define TWO "\x87\x55"                                  // Ⅱ
#define TOTAL "\x91\x8D\x8C\x76"                        // 総計
#define COUNT "\x95\x57\x96\x7B\x90\x94"                // 標本数
#define MEAN "\x95\xBD\x8B\xCF"                         // 平均
#define VALUE "\x92\x6C"                                // 値
#define VARIATION "\x95\xCF\x93\xAE"                    // 変動
#define VARIANCE "\x95\xAA\x8E\x55"                     // 分散
#define SD "\x95\x57\x8F\x80\x95\xCE\x8D\xB7"           // 標準偏差
#define CO "\x8B\xA4"                                   // 共
#define CORRELATION "\x91\x8A\x8A\xD6\x8C\x57\x90\x94"  // 相関係数
#define LEAST_SQUARES "\x8D\xC5\x8F\xAC\x93\xF1\x8F\xE6\x96\x40"  // 最小二乗法

TEST(ResultFileBytes, DeviationWorkedExample) {
    ResultList result;
    ComputeDeviationResult(DataLines{"45", "60", "72", "38", "85"}, 2, result);
    const std::string expected =
        "85" LPAREN "63.01" RPAREN CRLF
        "72" LPAREN "56.24" RPAREN CRLF
        "60" LPAREN "50" RPAREN CRLF
        "45" LPAREN "42.2" RPAREN CRLF
        "38" LPAREN "38.56" RPAREN CRLF
        "------------------" CRLF
        SP SP TOTAL COLON "300" CRLF
        SP COUNT COLON "5" CRLF
        SP SP MEAN COLON "60" CRLF
        SP SP VARIATION COLON "1478" CRLF
        SP SP VARIANCE COLON "369.5" CRLF
        SD COLON "19.22" CRLF;
    EXPECT_EQ(ResultFileBytes(result), expected);
}

TEST(ResultFileBytes, TwoVariableWorkedExampleWithItsEmptyLine) {
    const auto result = ComputePairStatistics({"2", "4", "6", "8", "10"}, {"3", "5", "4", "9", "8"}, 2, "", "");
    const std::string expected =
        "x" COLON DATA ONE CRLF
        SP TOTAL VALUE COLON "30" CRLF
        SP MEAN VALUE COLON "6" CRLF
        SP SP VARIATION COLON "40" CRLF
        SP SP VARIANCE COLON "10" CRLF
        SD COLON "3.16" CRLF
        "------------------------" CRLF
        "y" COLON DATA TWO CRLF
        SP TOTAL VALUE COLON "29" CRLF
        SP MEAN VALUE COLON "5.8" CRLF
        SP SP VARIATION COLON "26.8" CRLF
        SP SP VARIANCE COLON "6.7" CRLF
        SD COLON "2.59" CRLF
        "------------------------" CRLF
        SP COUNT COLON "5" CRLF
        SP CO VARIATION COLON "28" CRLF
        SP CO VARIANCE COLON "5.6" CRLF
        CORRELATION COLON "0.855" CRLF
        CRLF
        SP STAR LEAST_SQUARES STAR SP CRLF
        " y= 0.7x + 1.6" CRLF;
    EXPECT_EQ(ResultFileBytes(result), expected);
}
// clang-format on

TEST(ResultFileBytes, LineLayout) {
    EXPECT_EQ(ResultFileBytes({}), "");
    EXPECT_EQ(ResultFileBytes({""}), CRLF);
    EXPECT_EQ(ResultFileBytes({"", "", ""}), CRLF CRLF CRLF);
    EXPECT_EQ(ResultFileBytes({"a", "", "b"}), "a" CRLF CRLF "b" CRLF);
}

TEST(ResultFileBytes, WhatShiftJisCannotHoldBecomesOneQuestionMarkEach) {
    struct Case {
        const char* utf8;
        const char* sjis;
    };
    // clang-format off
    const Case cases[] = {
        {"\\~ !?", "\\~ !?"},                                       // ASCII unchanged
        {"\xE2\x82\xAC", "?"},                                      // € (three bytes, one character)
        {"a\xF0\x9F\x98\x80" "b", "a?b"},                           // an emoji (four bytes)
        {"\xC3\xA9t\xC3\xA9", "?t?"},                               // é
        {"\xE5\xB9\xB3\xE2\x82\xAC\xEF\xBC\x9A" "1", "\x95\xBD?" COLON "1"},  // 平€：1
        {"\xFF" "1\xFE", "?1?"},                                    // bytes that are never UTF-8
        {"\xE3\x81" "x", "??x"},                                    // a cut sequence: each byte
        {"\xED\xA0\x80", "???"},                                    // an encoded surrogate
        {"\xC0\xAF", "??"},                                         // an overlong "/"
        {"\xE5\xB9", "??"},                                         // cut right before the line end
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(ResultFileBytes({c.utf8}), std::string(c.sjis) + CRLF) << "utf8=" << c.utf8;
}

// Long lists are converted in chunks of lines; nothing may be lost or doubled
// where one chunk ends and the next begins, replacements included.
TEST(ResultFileBytes, LongListCrossingChunkBoundaries) {
    const std::string plain =
        "\xE3\x80\x80\xE5\xB9\xB3\xE5\x9D\x87\xEF\xBC\x9A"
        "60";  // 　平均：60
    const std::string euro =
        "\xE2\x82\xAC"
        "1";  // €1
    std::vector<std::string> lines;
    std::string expected;
    for (int i = 0; i < 300000; ++i) {
        const bool odd = i % 997 == 0;
        lines.push_back(odd ? euro : i % 5 == 0 ? "" : plain);
        expected += odd ? "?1" CRLF : i % 5 == 0 ? CRLF : SP MEAN COLON "60" CRLF;
    }
    const std::string bytes = ResultFileBytes(lines);
    ASSERT_EQ(bytes.size(), expected.size());
    EXPECT_TRUE(bytes == expected) << "first difference at byte "
                                   << std::mismatch(bytes.begin(), bytes.end(), expected.begin()).first -
                                          bytes.begin();
}

}  // namespace
}  // namespace vorlent
