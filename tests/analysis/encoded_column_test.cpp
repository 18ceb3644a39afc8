// A column keeps each line's entry in 2 bytes until its 65,537th distinct
// text, then in 4: the lines added before and after the change must read
// back as they were added, with their counts.

#include "analysis/encoded_column.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/text_scan.h"

namespace vorlent {
namespace {

scan::Decimal DecimalOf(const std::string& text) {
    scan::Decimal d;
    for (const char c : text) {
        if (c == '.')
            d.Stop();
        else
            d.Digit(static_cast<unsigned>(c - '0'));
    }
    return d;
}

TEST(EncodedPart, LinesReadBackAcrossTheWideningOfTheIndex) {
    for (const std::size_t distinct : {std::size_t{65536}, std::size_t{65537}, std::size_t{70000}}) {
        // Every distinct text, then each of them again, so that lines added
        // both before and after the widening point at early entries.
        const std::size_t lines = 2 * distinct + 1;
        EncodedPart part(lines);
        auto textOf = [](std::size_t i) { return std::to_string(i / 10) + "." + std::to_string(i % 10); };
        for (std::size_t i = 0; i < distinct; ++i) part.AddDecimal(DecimalOf(textOf(i)));
        for (std::size_t i = 0; i < distinct; ++i) part.AddDecimal(DecimalOf(textOf(i)));
        part.AddValue(0.25L);

        ASSERT_EQ(part.size(), lines);
        ASSERT_EQ(part.values().size(), distinct + 1);
        for (std::size_t line = 0; line < 2 * distinct; ++line) {
            const std::size_t i = line % distinct;
            ASSERT_EQ(part[line], static_cast<Extended>(i) / 10) << distinct << " at line " << line;
        }
        EXPECT_EQ(part[2 * distinct], 0.25L);
        for (std::size_t i = 0; i < distinct; ++i) ASSERT_EQ(part.counts()[i], 2U) << i;

        EncodedColumn column;
        column.parts.push_back(std::move(part));
        std::size_t line = 0;
        column.ForEach([&](Extended x) {
            const Extended expected =
                line < 2 * distinct ? static_cast<Extended>(line % distinct) / 10 : 0.25L;
            ASSERT_EQ(x, expected) << distinct << " at line " << line;
            ++line;
        });
        EXPECT_EQ(line, lines);
    }
}

}  // namespace
}  // namespace vorlent
