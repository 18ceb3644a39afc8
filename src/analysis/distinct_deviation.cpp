#include "analysis/distinct_deviation.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "analysis/column_figures.h"
#include "analysis/decimal_number_text.h"
#include "analysis/decimal_scale.h"
#include "analysis/errors.h"
#include "analysis/rounding.h"
#include "analysis/text_scan.h"

namespace vorlent {
namespace {

using Record = DistinctValueLines::Record;

constexpr int kCodes = 21;
constexpr int kCountBits = 44;
constexpr std::uint64_t kCountMask = (std::uint64_t{1} << kCountBits) - 1;
// The bytes of a value text in their order, each by its code: 0 is the
// padding blank, which sorts below them all.
constexpr char kCodeBytes[] = " -.0123456789E";

unsigned CodeOf(char c) {
    switch (c) {
        case '-':
            return 1;
        case '.':
            return 2;
        case 'E':
            return 13;
        default:
            return 3 + static_cast<unsigned>(c - '0');
    }
}

std::size_t CountOf(const Record& r) { return static_cast<std::size_t>(r.low & kCountMask); }
bool SameText(const Record& a, const Record& b) {
    return a.high == b.high && (a.low & ~kCountMask) == (b.low & ~kCountMask);
}
bool Later(const Record& a, const Record& b) { return a.high != b.high ? a.high > b.high : a.low > b.low; }

unsigned CodeAt(const Record& r, int place) {
    return place < 16 ? static_cast<unsigned>(r.high >> (60 - 4 * place)) & 0xFU
                      : static_cast<unsigned>(r.low >> (60 - 4 * (place - 16))) & 0xFU;
}

// The record of a value read from a line, counted once; nullopt when its
// number text is not sure to be its own digits.
std::optional<Record> RecordOf(const scan::Decimal& d) {
    char text[kDecimalNumberRoom];
    const int fraction = d.wholeDigits < 0 ? 0 : d.digits - d.wholeDigits;
    const std::size_t length = DecimalNumberChars(text, d.number, fraction, d.negative, ".");
    if (length == 0 || length > kCodes) return std::nullopt;
    Record r{0, 1};
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint64_t code = CodeOf(text[i]);
        const int place = kCodes - static_cast<int>(length) + static_cast<int>(i);
        if (place < 16)
            r.high |= code << (60 - 4 * place);
        else
            r.low |= code << (60 - 4 * (place - 16));
    }
    return r;
}

// The value text of a record; returns its length.
std::size_t TextOf(const Record& r, char (&text)[kCodes]) {
    std::size_t length = 0;
    for (int place = 0; place < kCodes; ++place) {
        const unsigned code = CodeAt(r, place);
        if (code != 0) text[length++] = kCodeBytes[code];
    }
    return length;
}

std::size_t TextLength(const Record& r) {
    int place = 0;
    while (place < kCodes && CodeAt(r, place) == 0) ++place;
    return static_cast<std::size_t>(kCodes - place);
}

// The value of a record's text: number / 10^fraction rounded once, as its
// line read, since the text is the same decimal without its extra zeros.
Extended ValueOf(const Record& r) {
    char text[kCodes];
    const std::size_t length = TextOf(r, text);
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

// f(d) for each line of `text` read as a decimal, in order, while f returns
// true; false when a line is not [digits][.digits] with at most 19 digits
// ending in LF or CR LF (the last line may end without), or f said stop.
template <class F>
bool ForEachDecimalLine(std::string_view text, F&& f) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        scan::Decimal d;
        for (; p < end && *p != '\n'; ++p) {
            const unsigned digit = static_cast<unsigned char>(*p) - '0';
            if (digit < 10)
                d.Digit(digit);
            else if (*p == '.')
                d.Stop();
            else if (!(*p == '\r' && p + 1 < end && p[1] == '\n'))
                return false;
        }
        if (p < end) ++p;  // the line feed
        if (d.digits == 0 || !d.Usable() || !f(d)) return false;
    }
    return true;
}

// The records of the lines in output order, equal texts merged; sorted a
// block at a time and merged into those before, so that the memory follows
// the distinct values, not the lines.
class RecordSorter {
public:
    explicit RecordSorter(std::size_t blockLines) : blockLines_(blockLines) {}

    void Add(const Record& r) {
        records_.push_back(r);
        if (records_.size() - sorted_ >= blockLines_) Merge();
    }

    std::vector<Record> Take() {
        Merge();
        return std::move(records_);
    }

private:
    void Merge() {
        const auto middle = records_.begin() + static_cast<std::ptrdiff_t>(sorted_);
        std::sort(middle, records_.end(), Later);
        std::inplace_merge(records_.begin(), middle, records_.end(), Later);
        auto kept = records_.begin();
        for (auto r = records_.begin(); r != records_.end(); ++r) {
            if (kept != records_.begin() && SameText(*std::prev(kept), *r))
                std::prev(kept)->low += CountOf(*r);
            else
                *kept++ = *r;
        }
        records_.erase(kept, records_.end());
        sorted_ = records_.size();
    }

    std::size_t blockLines_;
    std::vector<Record> records_;
    std::size_t sorted_ = 0;  // records_[0, sorted_) are in order, without equal texts
};

}  // namespace

DistinctValueLines::DistinctValueLines(std::vector<Record> records, std::vector<std::int64_t> rounded,
                                       std::int32_t factor, std::string separator)
    : records_(std::move(records)),
      rounded_(std::move(rounded)),
      factor_(factor),
      separator_(std::move(separator)) {
    for (const Record& r : records_) width_ = std::max(width_, TextLength(r));
}

std::size_t DistinctValueLines::LineCount() const {
    std::size_t count = 0;
    for (const Record& r : records_) count += CountOf(r);
    return count;
}

void DistinctValueLines::ForEach(const PerValueLineVisitor& f) const {
    std::string line;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        char text[kCodes];
        const std::size_t length = TextOf(records_[i], text);
        line.assign(width_ - length, ' ');
        line.append(text, length);
        line += "（";
        AppendRoundedFigureText(line, rounded_[i], factor_, separator_);
        line += "）";
        f(line, CountOf(records_[i]));
    }
}

bool ManyDistinctValues(std::string_view text) {
    constexpr std::size_t kLeastSize = std::size_t{1} << 18;
    constexpr std::size_t kSampleLines = 8192;
    if (text.size() < kLeastSize) return false;
    std::vector<Record> sample;
    sample.reserve(kSampleLines);
    ForEachDecimalLine(text, [&sample](const scan::Decimal& d) {
        const std::optional<Record> r = RecordOf(d);
        if (r) sample.push_back(*r);
        return r && sample.size() < kSampleLines;
    });
    std::sort(sample.begin(), sample.end(), Later);
    const auto distinct =
        static_cast<std::size_t>(std::unique(sample.begin(), sample.end(), SameText) - sample.begin());
    return distinct * 2 > sample.size();
}

std::optional<DeviationLines> DeviationOfPlainDecimals(std::string_view text, int precisionIndex,
                                                       std::string_view separator, Divisor divisor,
                                                       std::size_t blockLines) {
    // A count must fit its 44 bits; every line takes at least one byte.
    if (separator != "." || text.size() > kCountMask) return std::nullopt;
    try {
        ColumnSum sum;
        RecordSorter sorter(blockLines);
        const bool plain = ForEachDecimalLine(text, [&](const scan::Decimal& d) {
            const std::optional<Record> r = RecordOf(d);
            if (!r) return false;
            sum.Add(d.Value());
            sorter.Add(*r);
            return true;
        });
        if (!plain || sum.count < 2) return std::nullopt;
        std::vector<Record> records = sorter.Take();

        const ColumnFigures figures = ComputeColumnFiguresOf(sum.count, sum, divisor, [&](auto&& f) {
            ForEachDecimalLine(text, [&f](const scan::Decimal& d) {
                f(d.Value());
                return true;
            });
        });
        const std::int32_t factor = PrecisionFactor(precisionIndex);
        std::vector<std::int64_t> rounded;
        rounded.reserve(records.size());
        for (const Record& r : records)
            rounded.push_back(RoundedMultiple(DeviationValue(ValueOf(r), figures), factor));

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
