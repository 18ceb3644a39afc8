#include "analysis/decimal_value_lines.h"

#include <algorithm>
#include <bit>
#include <boost/sort/spreadsort/integer_sort.hpp>
#include <string>
#include <utility>
#include <vector>

#include "analysis/decimal_number_text.h"
#include "analysis/rounding.h"
#include "analysis/value_text_record.h"

namespace vorlent {
namespace {

constexpr std::size_t kLongestText = 16;  // codes of 4 bits in 64

// Per entry of the column, parts in order, the codes of its value text
// (ShortTextCodes); the longest text's length in `width`. nullopt where a
// text is not the entry's digits or is too long.
std::optional<pmr::vector<std::uint64_t>> TextCodes(const EncodedColumn& column, std::string_view separator,
                                                    int& width) {
    pmr::vector<std::uint64_t> codes;
    std::size_t entries = 0;
    for (const EncodedPart& part : column.parts) entries += part.values().size();
    codes.reserve(entries);
    for (const EncodedPart& part : column.parts) {
        for (std::size_t i = 0; i < part.values().size(); ++i) {
            const std::optional<DecimalDigits> d = part.Digits(i);
            if (!d) return std::nullopt;
            char text[kDecimalNumberRoom];
            const std::size_t length =
                DecimalNumberChars(text, d->number, d->fraction, d->negative, separator);
            if (length == 0 || length > kLongestText) return std::nullopt;
            codes.push_back(ShortTextCodes({text, length}));
            width = std::max(width, static_cast<int>(length));
        }
    }
    return codes;
}

// The entry at a place, counting the entries of all parts one after another.
class EntryPlaces {
public:
    explicit EntryPlaces(const EncodedColumn& column) : column_(column) {
        std::size_t places = 0;
        for (const EncodedPart& part : column.parts) {
            firstPlace_.push_back(places);
            places += part.values().size();
        }
    }

    std::pair<const EncodedPart&, std::size_t> At(std::size_t place) const {
        std::size_t p = firstPlace_.size() - 1;
        while (firstPlace_[p] > place) --p;
        return {column_.parts[p], place - firstPlace_[p]};
    }

private:
    const EncodedColumn& column_;
    std::vector<std::size_t> firstPlace_;
};

}  // namespace

std::optional<PerValueLines> DecimalValueLines(const EncodedColumn& column, const ColumnFigures& figures,
                                               std::int32_t factor, std::string_view separator) {
    if (separator != ".") return std::nullopt;
    int width = 0;
    std::optional<pmr::vector<std::uint64_t>> codes = TextCodes(column, separator, width);
    if (!codes) return std::nullopt;
    // Each key: the codes above the entry's place, so that ascending keys are
    // the lines in ascending order.
    pmr::vector<std::uint64_t>& keys = *codes;
    const int placeBits = static_cast<int>(std::bit_width(keys.size()));
    if (4 * width + placeBits > 64) return std::nullopt;
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = keys[i] << placeBits | i;
    boost::sort::spreadsort::integer_sort(keys.begin(), keys.end());

    const EntryPlaces places(column);
    const std::uint64_t placeMask = (std::uint64_t{1} << placeBits) - 1;
    PerValueLines lines;
    // A line is its padded value text, 6 bytes of brackets and a figure of
    // rarely more than 8 bytes.
    lines.text.reserve(keys.size() * static_cast<std::size_t>(width + 14));
    lines.entries.reserve(keys.size());
    constexpr std::string_view kOpen = "（", kClose = "）";
    std::string figure;
    for (std::size_t i = keys.size(); i > 0;) {
        // Equal texts are equal values ("5" and "5.0"), so their lines are the same.
        const std::uint64_t textCodes = keys[i - 1] >> placeBits;
        const auto [part, entry] = places.At(keys[i - 1] & placeMask);
        std::size_t count = 0;
        for (; i > 0 && keys[i - 1] >> placeBits == textCodes; --i) {
            const auto [p, e] = places.At(keys[i - 1] & placeMask);
            count += p.counts()[e];
        }
        const std::int64_t rounded = RoundedMultiple(DeviationValue(part.values()[entry], figures), factor);
        char line[kLongestText + kOpen.size() + kDecimalNumberRoom + kClose.size()];
        WriteShortText(textCodes, width, line);
        char* end = std::copy(kOpen.begin(), kOpen.end(), line + width);
        char digits[kDecimalNumberRoom];
        std::size_t length = RoundedFigureChars(digits, rounded, factor, separator);
        if (length == 0) {
            figure.clear();
            AppendRoundedFigureText(figure, rounded, factor, separator);
        }
        const std::string_view shown = length > 0 ? std::string_view(digits, length) : figure;
        end = std::copy(kClose.begin(), kClose.end(), std::copy(shown.begin(), shown.end(), end));
        length = static_cast<std::size_t>(end - line);
        lines.entries.push_back({lines.text.size(), length, count});
        lines.text.append(line, length);
    }
    return lines;
}

}  // namespace vorlent
