// The saved file's bytes: Shift-JIS, CR LF after every line, "?" for what
// Shift-JIS cannot hold.

#include <gtest/gtest.h>

#include <algorithm>

#include "../worked_example_bytes.h"
#include "analysis/data_lines.h"
#include "analysis/deviation.h"
#include "analysis/pair_statistics.h"
#include "app/result_bytes.h"

namespace vorlent {
namespace {

#define CRLF "\r\n"
#define SP "\x81\x40"            // 　 ideographic space
#define COLON "\x81\x46"         // ：
#define MEAN "\x95\xBD\x8B\xCF"  // 平均

TEST(ResultFileBytes, DeviationWorkedExample) {
    ResultList result;
    ComputeDeviationResult(DataLines{"45", "60", "72", "38", "85"}, 2, result);
    EXPECT_EQ(ResultFileBytes(result), vorlent::testing::kDeviationExampleBytes);
}

TEST(ResultFileBytes, TwoVariableWorkedExampleWithItsEmptyLine) {
    const auto result =
        ComputePairStatistics({"2", "4", "6", "8", "10"}, {"3", "5", "4", "9", "8"}, 2, "", "");
    EXPECT_EQ(ResultFileBytes(result), vorlent::testing::kPairExampleBytes);
}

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

// Lines longer than the encoder's chunks, among short ones, in both forms.
TEST(ResultLinesBytes, LinesLongerThanAChunk) {
    const std::string mean = "\xE5\xB9\xB3\xE5\x9D\x87";  // 平均
    std::string longLine;
    for (int i = 0; i < 200000; ++i) longLine += mean;
    const std::vector<std::string> lines = {"1", longLine, "2", longLine};
    std::string shiftJis = "1" CRLF;
    for (int i = 0; i < 200000; ++i) shiftJis += MEAN;
    shiftJis += CRLF "2" CRLF + shiftJis.substr(3) + CRLF;
    EXPECT_TRUE(ResultFileBytes(lines) == shiftJis);
    EXPECT_TRUE(ResultLinesBytes(lines, LineBytesForm::kUtf8Lf) ==
                "1\n" + longLine + "\n2\n" + longLine + "\n");
}

}  // namespace
}  // namespace vorlent
