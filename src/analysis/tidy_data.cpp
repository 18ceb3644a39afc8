/*
 * Rewrites pasted text as ASCII number lines. ReadUnit classifies one character at a time, and
 * TidyLine maps a whole line through it, then checks the trimmed fields as numbers before joining
 * them with a comma. TidyData decides about the header first, through HeaderLine, and then makes
 * its own pass over the lines. Both use SplitLines and IsBlankLine, so the line dropped is the
 * same one HeaderLine examined.
 */
#include "analysis/tidy_data.h"

#include <vector>

#include "analysis/blanks.h"
#include "analysis/full_width.h"

namespace vorlent {
namespace {

// One character of the line: its ASCII meaning after the full-width mapping,
// or 0 for anything else, and how many bytes it took.
struct Unit {
    char ascii;
    std::size_t length;
    bool fullWidthDigit = false;
    bool fullWidthSign = false;
    bool blank = false;
};

Unit ReadUnit(std::string_view s, std::size_t i) {
    if (static_cast<unsigned char>(s[i]) < 0x80) return {s[i], 1, false, false, s[i] == ' '};
    const std::string_view rest = s.substr(i);
    const char ascii = FullWidthNumberAscii(rest);
    if (ascii >= '0' && ascii <= '9') return {ascii, 3, true};
    if (ascii == '.' || ascii == ',' || ascii == '-') return {ascii, 3, false, true};  // ．，－ −
    if (rest.starts_with(kIdeographicSpace)) return {' ', 3, false, false, true};
    // Malformed UTF-8 also ends up here: the length is at least 1, so the callers' loops move
    // forward on any byte.
    std::size_t length = 1;
    while (length < rest.size() && (static_cast<unsigned char>(rest[length]) & 0xC0) == 0x80) ++length;
    return {0, length};
}

// At least one digit is needed, so "-", "." and the empty text fail while "5." passes. A second
// "-", a comma or a blank inside ends in the last branch.
bool IsNumber(std::string_view t) {
    if (!t.empty() && t.front() == '-') t.remove_prefix(1);
    std::size_t digits = 0, stops = 0;
    for (char c : t) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++stops;
        else
            return false;
    }
    return digits > 0 && stops <= 1;
}

// A number with the blanks around it: the ASCII text and the blank runs it had.
struct Field {
    std::string text;
    std::size_t blankRuns = 0;
};

bool TrimField(std::string_view raw, Field& field) {
    const std::string_view trimmed = Trimmed(raw);
    // Each side adds 0 or 1 however long its run is: "  1 " gives 2, "1" gives 0.
    field.blankRuns =
        (trimmed.data() > raw.data()) + (trimmed.data() + trimmed.size() < raw.data() + raw.size());
    // This has to be a copy, since TidyLine passes substrings that are temporaries and end with
    // its if condition.
    field.text = trimmed;
    return IsNumber(field.text);
}

bool IsBlankLine(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const Unit u = ReadUnit(line, i);
        // The tab is tested apart because ReadUnit does not flag it as blank; TidyLine needs to
        // see it as a possible separator.
        if (!u.blank && u.ascii != '\t') return false;
        i += u.length;
    }
    return true;
}

// Lines ended by LF, CR LF or a lone CR, so that no CR is left in a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // CR LF is stepped over as one break; taken as two, it would yield an extra empty line and
        // raise emptyLines.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::optional<std::string> TidyLine(std::string_view line, TidyCounts* counts) {
    // Map to ASCII, noting blanks as ' ' and keeping tabs; anything else ends it.
    TidyCounts local;
    std::string ascii;
    ascii.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const Unit u = ReadUnit(line, i);
        if (u.ascii == 0) return std::nullopt;
        local.fullWidthDigits += u.fullWidthDigit;
        local.fullWidthSigns += u.fullWidthSign;
        ascii += u.blank ? ' ' : u.ascii;
        i += u.length;
    }
    std::string tidy;
    // The comma is looked for before the tab, so a tab beside it is just a blank. Only the first
    // comma splits: "1,2,3" leaves "2,3" as the second field, which IsNumber rejects.
    const std::size_t comma = ascii.find(',');
    Field first, second;
    if (comma != std::string::npos) {
        if (!TrimField(ascii.substr(0, comma), first) || !TrimField(ascii.substr(comma + 1), second))
            return std::nullopt;
        local.blanks += first.blankRuns + second.blankRuns;
        tidy = first.text + ',' + second.text;
    } else if (const std::size_t begin = ascii.find_first_not_of(" \t");
               begin != std::string::npos && ascii.find('\t', begin) != std::string::npos &&
               ascii.find_first_not_of(" \t", ascii.find('\t', begin)) != std::string::npos) {
        // A tab with something on both sides separates two numbers.
        const std::size_t separator = ascii.find('\t', begin);
        if (!TrimField(ascii.substr(0, separator), first) || !TrimField(ascii.substr(separator + 1), second))
            return std::nullopt;
        local.blanks += first.blankRuns + second.blankRuns;
        local.tabs += 1;
        tidy = first.text + ',' + second.text;
    } else {
        // A trailing tab, as in "5\t", also comes here and is trimmed as a blank.
        if (!TrimField(ascii, first)) return std::nullopt;
        local.blanks += first.blankRuns;
        tidy = first.text;
    }
    // Reached only when the line became data, so a rejected line leaves the caller's counts as
    // they were.
    if (counts != nullptr) {
        counts->fullWidthDigits += local.fullWidthDigits;
        counts->fullWidthSigns += local.fullWidthSigns;
        counts->tabs += local.tabs;
        counts->blanks += local.blanks;
    }
    return tidy;
}

std::optional<std::string> HeaderLine(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    std::size_t i = 0;
    while (i < lines.size() && IsBlankLine(lines[i])) ++i;
    if (i == lines.size() || TidyLine(lines[i])) return std::nullopt;
    // Without a later data line there is no header, so text with no numbers at all keeps its first
    // line.
    for (std::size_t k = i + 1; k < lines.size(); ++k)
        if (TidyLine(lines[k])) return std::string(lines[i]);
    return std::nullopt;
}

TidyResult TidyData(std::string_view text, bool removeHeader) {
    TidyResult result;
    const bool finalBreak = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    const bool dropHeader = removeHeader && HeaderLine(text).has_value();
    std::size_t kept = 0;
    bool seenContent = false;
    for (std::string_view line : SplitLines(text)) {
        if (IsBlankLine(line)) {
            ++result.counts.emptyLines;
            continue;
        }
        if (!seenContent && dropHeader) {
            seenContent = true;
            result.counts.headerRemoved = true;
            continue;
        }
        seenContent = true;
        // The break goes before each kept line but the first, so removed lines leave no gap.
        if (kept > 0) result.text += '\n';
        if (std::optional<std::string> tidy = TidyLine(line, &result.counts)) {
            result.text += *tidy;
        } else {
            result.text += line;
            // Counted in kept lines, so it matches the output and not the input.
            if (!result.firstUntidyLine) result.firstUntidyLine = kept;
            ++result.untidyLines;
        }
        ++kept;
    }
    // When no line was kept the result stays empty, even if the input ended in a break.
    if (finalBreak && kept > 0) result.text += '\n';
    return result;
}

}  // namespace vorlent
