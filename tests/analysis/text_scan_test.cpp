// The line count the fast readers size their columns by: whole blocks of
// sixteen and eight bytes, the rest byte by byte, and texts of line feeds
// only, past the 255 blocks after which the counts are summed.

#include "analysis/text_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "analysis/data_lines.h"

namespace vorlent {
namespace {

TEST(CountLineFeeds, CountsAsTheBytesDoAtEveryLengthAndDensity) {
    std::mt19937_64 rng(27);
    for (const std::size_t length : {0, 1, 7, 8, 15, 16, 17, 31, 4079, 4080, 4081, 4096, 9000, 70000}) {
        for (const unsigned everyNth : {1U, 2U, 9U, 1000U}) {
            std::string text(length, 'x');
            for (char& c : text)
                if (rng() % everyNth == 0) c = '\n';
            // The count must not depend on where the text starts.
            for (const std::size_t offset : {0, 3}) {
                if (offset > length) continue;
                const std::string_view part = std::string_view(text).substr(offset);
                ASSERT_EQ(scan::CountLineFeeds(part.data(), part.size()),
                          static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n')))
                    << length << " every " << everyNth << " from " << offset;
            }
            ASSERT_EQ(scan::CountDataLines(text), SplitDataLines(text).size())
                << length << " every " << everyNth;
        }
    }
}

}  // namespace
}  // namespace vorlent
