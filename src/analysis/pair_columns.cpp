#include "analysis/pair_columns.h"

#include "analysis/errors.h"
#include "analysis/halves.h"
#include "analysis/parse_number.h"
#include "analysis/text_scan.h"

namespace vorlent {
namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

struct HalfRead {
    bool commaFault = false;
    bool contentFault = false;
    std::size_t firstRejected = kNone;  // 2 * line + 0 for x, + 1 for y
    std::string_view rejectedText;
};

// One text of a pair and the number it writes. The x text ends at the first
// comma, the y text at the line's end (a carriage return right before the line
// feed ends it too); a byte outside "-", "." and the digits is a content
// fault, a comma in the y text a comma fault as well.
struct TextScan {
    scan::Decimal d;
    const char* start;
    const char* end;
};

TextScan ScanText(const char*& p, const char* end, bool& contentFault, bool& commaFault, bool isY) {
    TextScan t{{}, p, p};
    for (; p < end && *p != '\n'; ++p) {
        const char c = *p;
        const unsigned digit = static_cast<unsigned char>(c) - '0';
        if (digit < 10) {
            t.d.Digit(digit);
        } else if (c == '.') {
            t.d.Stop();
        } else if (c == '-') {
            if (p == t.start)
                t.d.negative = true;
            else
                t.d.ok = false;
        } else if (c == ',') {
            if (!isY) break;
            commaFault = true;
            contentFault = true;
            t.d.ok = false;
        } else if (c == '\r' && p + 1 < end && p[1] == '\n') {
            t.end = p;
            ++p;
            return t;
        } else {
            contentFault = true;
            t.d.ok = false;
        }
    }
    t.end = p;
    return t;
}

HalfRead ReadHalf(std::string_view text, std::string_view separator, EncodedPart& x, EncodedPart& y) {
    HalfRead result;
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool fullStopSeparator = separator == ".";
    auto convert = [&](const TextScan& t, EncodedPart& out, std::size_t position) {
        if (t.d.Usable() && (fullStopSeparator || t.d.wholeDigits < 0)) {
            out.AddDecimal(t.d);
            return;
        }
        const std::string_view textOf(t.start, static_cast<std::size_t>(t.end - t.start));
        try {
            out.AddValue(ParseNumber(textOf, separator));
        } catch (const ConversionError&) {
            result.firstRejected = position;
            result.rejectedText = textOf;
        }
    };
    for (std::size_t line = 0; p < end; ++line) {
        const TextScan xText = ScanText(p, end, result.contentFault, result.commaFault, false);
        if (p == end || *p == '\n') {
            result.contentFault = true;  // no comma
        } else {
            ++p;  // the comma
            const TextScan yText = ScanText(p, end, result.contentFault, result.commaFault, true);
            if (result.firstRejected == kNone && !result.contentFault) {
                convert(xText, x, 2 * line);
                if (result.firstRejected == kNone) convert(yText, y, 2 * line + 1);
            }
        }
        if (p < end) ++p;  // the line feed
    }
    return result;
}

}  // namespace

PairText ReadPairColumns(std::string_view text, std::string_view separator, const HalvesRunner& runner) {
    PairText result;
    const std::size_t middle = runner.SideBySide() ? MiddleLineStart(text.data(), text.size()) : text.size();
    const std::string_view halves[2] = {text.substr(0, middle), text.substr(middle)};
    std::size_t lines[2] = {};
    runner.Run([&](int h) { lines[h] = scan::CountDataLines(halves[h]); });
    const std::size_t n = lines[0] + lines[1];

    // The first line: empty is a comma fault, without a comma (or alone) a
    // content fault.
    const std::string_view first = text.substr(0, text.find('\n'));
    const bool firstEmpty = first.empty() || (first == "\r" && text.size() > 1);
    if (firstEmpty) result.commaFault = true;
    if (n < 2 || first.find(',') == std::string_view::npos) result.contentFault = true;

    PairColumns& c = result.columns;
    c.x.parts.reserve(2);
    c.y.parts.reserve(2);
    for (const std::size_t part : lines) {
        c.x.parts.emplace_back(part);
        c.y.parts.emplace_back(part);
    }
    HalfRead read[2];
    runner.Run([&](int h) { read[h] = ReadHalf(halves[h], separator, c.x.parts[h], c.y.parts[h]); });
    for (const HalfRead& r : read) {
        result.commaFault |= r.commaFault;
        result.contentFault |= r.contentFault;
    }
    if (!result.Passed()) {
        c = {};
        return result;
    }

    // The sums in the order x0, y0, x1, y1, … up to the first rejected text,
    // which ends the run unless a sum overflows before it.
    std::size_t converted = 2 * n;
    std::string_view rejected;
    if (read[0].firstRejected != kNone) {
        converted = read[0].firstRejected;
        rejected = read[0].rejectedText;
    } else if (read[1].firstRejected != kNone) {
        converted = 2 * lines[0] + read[1].firstRejected;
        rejected = read[1].rejectedText;
    }
    if (converted == 2 * n) {
        // Each column's sum in its own order, side by side when the runner
        // gives two threads; then each kept on its thread's own stack until
        // the end, as the two sums sit in one cache line.
        if (runner.SideBySide()) {
            runner.Run([&c](int h) {
                ColumnSum sum;
                c.ForEachPair([&sum, h](Extended x, Extended y) { sum.Add(h == 0 ? x : y); });
                (h == 0 ? c.xSum : c.ySum) = sum;
            });
        } else {
            c.ForEachPair([&c](Extended x, Extended y) {
                c.xSum.Add(x);
                c.ySum.Add(y);
            });
        }
        return result;
    }
    std::size_t k = 0;
    for (std::size_t h = 0; h < c.x.parts.size() && k < converted; ++h) {
        const EncodedPart& x = c.x.parts[h];
        const EncodedPart& y = c.y.parts[h];
        for (std::size_t i = 0; i < x.size() && k < converted; ++i) {
            c.xSum.Add(x[i]);
            if (++k < converted) {
                c.ySum.Add(y[i]);
                ++k;
            }
        }
    }
    if (converted < 2 * n) throw ConversionError(std::string(rejected));
    return result;
}

PairFigures FiguresOf(const PairColumns& columns, Divisor divisor, const HalvesRunner& runner) {
    return ComputePairFiguresOf(
        columns.size(), columns.xSum, columns.ySum, divisor, [&](auto&& f) { columns.ForEachPair(f); },
        runner);
}

}  // namespace vorlent
