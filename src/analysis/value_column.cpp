#include "analysis/value_column.h"

#include "analysis/errors.h"
#include "analysis/halves.h"
#include "analysis/parse_number.h"
#include "analysis/text_scan.h"

namespace vorlent {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The outcome of reading one half: whether its lines pass the check, and the
// first line (counted from the half's start) that does not convert.
struct HalfRead {
    bool passed = true;
    std::size_t firstRejected = kNone;
    std::string_view rejectedText;
};

// Reads the lines of `text` into out[0], out[1], …; every byte is checked,
// conversion stops at the first rejected line.
HalfRead ReadHalf(std::string_view text, std::string_view separator, EncodedPart& out) {
    HalfRead result;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool fullStopSeparator = separator == ".";
    std::size_t line = 0;
    while (p < end) {
        scan::Decimal d;
        const std::optional<std::string_view> lineText = scan::ReadDecimalLine(p, end, d);
        if (!lineText || lineText->empty()) return {false, kNone, {}};
        if (result.firstRejected == kNone) {
            if (d.Usable() && (fullStopSeparator || d.wholeDigits < 0)) {
                out.AddDecimal(d);
            } else {
                try {
                    out.AddValue(ParseNumber(*lineText, separator));
                } catch (const ConversionError&) {
                    result.firstRejected = line;
                    result.rejectedText = *lineText;
                }
            }
        }
        ++line;
    }
    return result;
}

}  // namespace

std::optional<ValueColumn> ReadValueColumn(std::string_view text, std::string_view separator,
                                           const HalvesRunner& runner) {
    const std::size_t middle = runner.SideBySide() ? MiddleLineStart(text.data(), text.size()) : text.size();
    const std::string_view halves[2] = {text.substr(0, middle), text.substr(middle)};
    std::size_t lines[2] = {};
    runner.Run([&](int h) { lines[h] = scan::CountDataLines(halves[h]); });
    if (lines[0] + lines[1] < 2) return std::nullopt;

    ValueColumn column;
    column.values.parts.reserve(2);
    for (const std::size_t n : lines) column.values.parts.emplace_back(n);
    HalfRead read[2];
    runner.Run([&](int h) { read[h] = ReadHalf(halves[h], separator, column.values.parts[h]); });
    if (!read[0].passed || !read[1].passed) return std::nullopt;

    // The sum in input order up to the first rejected line, which ends the run
    // unless the sum overflows before it.
    const std::size_t n = lines[0] + lines[1];
    std::size_t converted = n;
    std::string_view rejected;
    if (read[0].firstRejected != kNone) {
        converted = read[0].firstRejected;
        rejected = read[0].rejectedText;
    } else if (read[1].firstRejected != kNone) {
        converted = lines[0] + read[1].firstRejected;
        rejected = read[1].rejectedText;
    }
    std::size_t added = 0;
    column.values.ForEach([&](Extended x) {
        if (added++ < converted) column.sum.Add(x);
    });
    if (converted < n) throw ConversionError(std::string(rejected));
    return column;
}

ColumnFigures FiguresOf(const ValueColumn& column, Divisor divisor) {
    return ComputeColumnFiguresOf(column.values.size(), column.sum, divisor,
                                  [&](auto&& f) { column.values.ForEach(f); });
}

}  // namespace vorlent
