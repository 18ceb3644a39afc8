#include "analysis/distinct_deviation.h"

#include <algorithm>
#include <boost/sort/spreadsort/string_sort.hpp>
#include <charconv>
#include <utility>

#include "analysis/column_figures.h"
#include "analysis/decimal_number_text.h"
#include "analysis/decimal_scale.h"
#include "analysis/errors.h"
#include "analysis/rounding.h"
#include "analysis/text_scan.h"
#include "analysis/value_text_record.h"

namespace vorlent {
namespace {

using Record = DistinctValueLines::Record;

constexpr int kCodes = Record::kCodes;
constexpr std::uint64_t kCountMask = Record::kTagMask;

std::size_t CountOf(const Record& r) { return static_cast<std::size_t>(r.Tag()); }
constexpr auto Later = LaterRecord;

// The record as 16 bytes, most significant first, for the radix sort: they
// decide the order alone, as the sort needs.
constexpr auto ByteOf = [](const Record& r, std::size_t i) {
    return static_cast<unsigned char>(i < 8 ? r.high >> (56 - 8 * i) : r.low >> (56 - 8 * (i - 8)));
};
constexpr auto RecordBytes = [](const Record&) { return std::size_t{16}; };

// The record straight from the line's bytes, which are the number text but
// for zeros before the whole part and after the fraction, when the value is
// plain (0.0001 or more and below 10^15) with at most 15 significant digits.
std::optional<Record> RecordOfLine(const scan::Decimal& d, std::string_view line) {
    const std::size_t stop = d.wholeDigits < 0 ? line.size() : static_cast<std::size_t>(d.wholeDigits);
    std::size_t first = 0;
    while (first < stop && line[first] == '0') ++first;
    std::size_t last = line.size();
    if (d.wholeDigits >= 0) {
        while (last > stop + 1 && line[last - 1] == '0') --last;
        if (last == stop + 1) last = stop;  // no fraction digit left: no full stop either
    }
    const std::size_t whole = stop - first;
    const std::size_t fraction = last > stop ? last - stop - 1 : 0;
    if (whole > 0) {
        if (whole + fraction > 15) return std::nullopt;
    } else if (fraction > 0) {
        std::size_t zeros = 0;
        while (line[stop + 1 + zeros] == '0') ++zeros;
        if (zeros > 3 || fraction - zeros > 15) return std::nullopt;
    }
    ValueTextPacker codes;
    if (whole == 0) codes.Push('0');
    for (std::size_t i = first; i < last; ++i) codes.Push(line[i]);
    return codes.Tagged(1);
}

// The record of a value read from a line, counted once; nullopt when its
// number text is not sure to be its own digits.
std::optional<Record> RecordOf(const scan::Decimal& d, std::string_view line) {
    if (std::optional<Record> r = RecordOfLine(d, line)) return r;
    return RecordOfDecimal(d.number, d.wholeDigits < 0 ? 0 : d.digits - d.wholeDigits, d.negative, 1);
}

// The value of a record's text: number / 10^fraction rounded once, as its
// line read, since the text is the same decimal without its extra zeros.
Extended ValueOf(const Record& r) {
    char text[kCodes];
    const std::size_t length = r.Text(text);
    std::uint64_t number = 0;
    int fraction = 0;
    bool stop = false;
    std::size_t i = 0;
    for (; i < length && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            stop = true;
        } else if (text[i] != '-') {
            number = number * 10 + static_cast<unsigned>(text[i] - '0');
            fraction += stop ? 1 : 0;
        }
    }
    if (i < length) {
        int exponent = 0;
        std::from_chars(text + i + 1, text + length, exponent);
        fraction -= exponent;
    }
    // A negative fraction: zeros that make a whole number below 2^64 again.
    for (; fraction < 0; ++fraction) number *= 10;
    const Extended v = static_cast<Extended>(number) / ExactPowerOfTen(fraction);
    return text[0] == '-' ? -v : v;
}

// f(d, line) for each line of `text` read as a decimal, in order, while f
// returns true; false when a line is not [digits][.digits] with at most 19 digits
// ending in LF or CR LF (the last line may end without), or f said stop.
template <class F>
bool ForEachDecimalLine(std::string_view text, F&& f) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        scan::Decimal d;
        const std::optional<std::string_view> line = scan::ReadDecimalLine(p, end, d);
        if (!line || d.digits == 0 || !d.Usable() || !f(d, *line)) return false;
    }
    return true;
}

// The records of the lines in output order, equal texts merged; sorted a
// block at a time and merged into those before, so that the memory follows
// the distinct values, not the lines.
class RecordSorter {
public:
    // Room for the records of `text` from the start when its values are
    // distinct, as the text is expected to hold: growing the block copied
    // every record again and took fresh pages each time. At most two bytes of
    // room for each byte of text, in case the values repeat after all.
    RecordSorter(std::string_view text, std::size_t blockLines) : blockLines_(blockLines) {
        records_.reserve(std::min(scan::CountDataLines(text), std::max(blockLines, text.size() / 8)));
    }

    void Add(const Record& r) {
        records_.push_back(r);
        // Blocks grow with what is sorted, so that each record is merged
        // only a few times however many distinct values there are.
        if (records_.size() - sorted_ >= std::max(blockLines_, sorted_)) Merge();
    }

    pmr::vector<Record> Take() {
        Merge();
        return std::move(records_);
    }

private:
    void Merge() {
        const auto middle = records_.begin() + static_cast<std::ptrdiff_t>(sorted_);
        boost::sort::spreadsort::reverse_string_sort(middle, records_.end(), ByteOf, RecordBytes, Later);
        std::inplace_merge(records_.begin(), middle, records_.end(), Later);
        auto kept = records_.begin();
        for (auto r = records_.begin(); r != records_.end(); ++r) {
            if (kept != records_.begin() && std::prev(kept)->SameText(*r))
                std::prev(kept)->low += CountOf(*r);
            else
                *kept++ = *r;
        }
        records_.erase(kept, records_.end());
        sorted_ = records_.size();
    }

    std::size_t blockLines_;
    pmr::vector<Record> records_;
    std::size_t sorted_ = 0;  // records_[0, sorted_) are in order, without equal texts
};

}  // namespace

DistinctValueLines::DistinctValueLines(Halves<pmr::vector<Record>> records,
                                       Halves<pmr::vector<std::int64_t>> rounded, std::int32_t factor,
                                       std::string separator)
    : records_(std::move(records)),
      rounded_(std::move(rounded)),
      factor_(factor),
      separator_(std::move(separator)) {
    for (const auto& half : records_)
        for (const Record& r : half) width_ = std::max(width_, r.TextLength());
}

std::size_t DistinctValueLines::LineCount() const {
    std::size_t count = 0;
    for (const auto& half : records_)
        for (const Record& r : half) count += CountOf(r);
    return count;
}

void DistinctValueLines::ForEach(const PerValueLineVisitor& f) const {
    std::string line;
    // The two halves merged as they are written; a text in both gives its
    // line twice, which writes the same bytes as once with both counts.
    std::size_t next[2] = {0, 0};
    for (;;) {
        const bool more[2] = {next[0] < records_[0].size(), next[1] < records_[1].size()};
        if (!more[0] && !more[1]) break;
        const int h = !more[1] || (more[0] && !Later(records_[1][next[1]], records_[0][next[0]])) ? 0 : 1;
        const std::size_t i = next[h]++;
        const Record& r = records_[h][i];
        char text[kCodes];
        const std::size_t length = r.Text(text);
        line.assign(width_ - length, ' ');
        line.append(text, length);
        line += "（";
        AppendRoundedFigureText(line, rounded_[h][i], factor_, separator_);
        line += "）";
        f(line, CountOf(r));
    }
}

bool RecordsSuit(std::string_view text) {
    constexpr std::size_t kLeastSize = std::size_t{1} << 18;
    constexpr std::size_t kSampleLines = 8192;
    if (text.size() < kLeastSize) return false;
    // Each line's digits and fraction length: "5" and "5.0" count as two
    // values here, which a guess can afford.
    std::vector<std::pair<std::uint64_t, int>> sample;
    sample.reserve(kSampleLines);
    ForEachDecimalLine(text, [&sample](const scan::Decimal& d, std::string_view) {
        sample.emplace_back(d.number, d.wholeDigits < 0 ? 0 : d.digits - d.wholeDigits);
        return sample.size() < kSampleLines;
    });
    std::sort(sample.begin(), sample.end());
    const auto distinct =
        static_cast<std::size_t>(std::unique(sample.begin(), sample.end()) - sample.begin());
    return distinct * 4 > sample.size() * 3;
}

std::optional<DeviationLines> DeviationOfPlainDecimals(std::string_view text, int precisionIndex,
                                                       std::string_view separator, Divisor divisor,
                                                       const HalvesRunner& runner, std::size_t blockLines) {
    // A count must fit its 44 bits; every line takes at least one byte.
    if (separator != "." || std::uint64_t{text.size()} > kCountMask) return std::nullopt;
    try {
        const std::size_t middle =
            runner.SideBySide() ? MiddleLineStart(text.data(), text.size()) : text.size();
        const std::string_view halves[2] = {text.substr(0, middle), text.substr(middle)};
        bool read[2] = {false, false};
        DistinctValueLines::Halves<pmr::vector<Record>> records;
        // The sum runs in input order: over the first half as it is read,
        // over the second after it.
        ColumnSum sum;
        auto addToSum = [&sum](const scan::Decimal& d, std::string_view) {
            sum.Add(d.Value());
            return true;
        };
        runner.Run([&](int h) {
            RecordSorter sorter(halves[h], blockLines);
            read[h] = ForEachDecimalLine(halves[h], [&](const scan::Decimal& d, std::string_view line) {
                const std::optional<Record> r = RecordOf(d, line);
                if (!r) return false;
                sorter.Add(*r);
                return h == 1 || addToSum(d, line);
            });
            records[h] = sorter.Take();
        });
        if (!read[0] || !read[1]) return std::nullopt;
        ForEachDecimalLine(halves[1], addToSum);

        // The variation in input order, from the text read again.
        auto forEachValue = [text](auto&& f) {
            ForEachDecimalLine(text, [&f](const scan::Decimal& d, std::string_view) {
                f(d.Value());
                return true;
            });
        };
        if (sum.count < 2) return std::nullopt;
        const ColumnFigures figures = ComputeColumnFiguresOf(sum.count, sum, divisor, forEachValue);

        const std::int32_t factor = PrecisionFactor(precisionIndex);
        DistinctValueLines::Halves<pmr::vector<std::int64_t>> rounded;
        runner.Run([&](int h) {
            rounded[h].reserve(records[h].size());
            for (const Record& r : records[h])
                rounded[h].push_back(RoundedMultiple(DeviationValue(ValueOf(r), figures), factor));
        });

        DeviationLines lines;
        lines.perValue.distinct = std::make_shared<const DistinctValueLines>(
            std::move(records), std::move(rounded), factor, std::string(separator));
        AddDeviationSummary(lines, figures, factor, separator, divisor);
        return lines;
    } catch (const CommandError&) {
        return std::nullopt;
    }
}

}  // namespace vorlent
