#include "analysis/score_columns.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "analysis/number_cell.h"

namespace vorlent {

UnknownColumnError::UnknownColumnError(std::string_view name)
    : CommandError(ComputationFault::kUnknownColumn, "unknown column"), name_(name) {}

namespace {

// How many non-empty cells and numbers a column holds; small, as a table of
// one long line has one for each of its cells.
struct CellTally {
    std::uint32_t nonEmpty = 0;
    std::uint32_t numbers = 0;

    void Add(std::string_view cell, std::string_view separator) {
        if (cell.empty()) return;
        ++nonEmpty;
        if (ReadNumberCell(cell, separator)) ++numbers;
    }
    bool HoldsScores() const { return numbers > 0 && 2 * static_cast<std::uint64_t>(numbers) >= nonEmpty; }
};

// Full-width ASCII made half width, letters made small, blanks dropped.
std::string FoldedName(std::string_view text) {
    std::string folded;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (i + 2 < text.size() && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) &&
            byte(2) >= 0x80 && byte(2) <= 0xBF) {
            // U+FF01…U+FF5E are ASCII 0x21…0x7E.
            const unsigned code = (byte(1) == 0xBC ? 0x00 : 0x40) + (byte(2) - 0x80) + 0x20;
            if (code >= 0x21 && code <= 0x7E) {
                folded += static_cast<char>(code >= 'A' && code <= 'Z' ? code - 'A' + 'a' : code);
                i += 3;
                continue;
            }
        }
        if (i + 2 < text.size() && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {  // U+3000
            i += 3;
            continue;
        }
        const char c = text[i++];
        if (c == ' ' || c == '\t') continue;
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

// The body cells are 1, 2, …, n in row order, with n ≥ 3.
bool IsRunningNumber(const Table& table, std::size_t column, bool hasHeader, std::string_view separator) {
    const std::size_t first = hasHeader ? 1 : 0;
    if (table.RowCount() < first + 3) return false;
    for (std::size_t r = first; r < table.RowCount(); ++r) {
        const auto number = ReadNumberCell(table.Cell(r, column), separator);
        if (!number || number->value != static_cast<Extended>(r - first + 1)) return false;
    }
    return true;
}

std::size_t ResolvePick(const ColumnPick& pick, const Table& table, bool hasHeader) {
    const std::size_t columns = table.ColumnCount();
    if (pick.index != ColumnPick::kByName) {
        if (pick.index >= columns) throw UnknownColumnError(std::to_string(pick.index + 1));
        return pick.index;
    }
    for (std::size_t c = 0; c < columns; ++c)
        if (ColumnName(table, hasHeader, c) == pick.name) return c;
    std::size_t number = 0;
    const char* end = pick.name.data() + pick.name.size();
    const auto [ptr, ec] = std::from_chars(pick.name.data(), end, number);
    if (ec == std::errc() && ptr == end && number >= 1 && number <= columns) return number - 1;
    throw UnknownColumnError(pick.name);
}

}  // namespace

std::string ColumnName(const Table& table, bool hasHeader, std::size_t column) {
    std::string name;
    AssignColumnName(table, hasHeader, column, name);
    return name;
}

void AssignColumnName(const Table& table, bool hasHeader, std::size_t column, std::string& name) {
    const std::string_view header =
        hasHeader && table.RowCount() > 0 ? table.Cell(0, column) : std::string_view();
    if (!header.empty()) {
        name.assign(header);
        return;
    }
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, column + 1).ptr;
    name.assign("列").append(digits, end);
}

bool IsIdentifierName(std::string_view header) {
    static constexpr std::array<std::string_view, 8> kWhole = {"no", "no.", "№",    "#",
                                                               "id", "番",  "連番", "通番"};
    static constexpr std::array<std::string_view, 5> kPrefixes = {"出席", "学籍", "学生", "生徒", "受験"};
    static constexpr std::array<std::string_view, 5> kSuffixes = {"no", "no.", "id", "番", "№"};
    const std::string name = FoldedName(header);
    if (std::find(kWhole.begin(), kWhole.end(), name) != kWhole.end()) return true;
    if (name.size() > std::string_view("番号").size() && name.ends_with("番号")) return true;
    if (name == "番号") return true;
    for (const std::string_view prefix : kPrefixes)
        for (const std::string_view suffix : kSuffixes)
            if (name.size() == prefix.size() + suffix.size() && name.starts_with(prefix) &&
                name.ends_with(suffix))
                return true;
    return false;
}

ScoreColumnLayout FindScoreColumns(const Table& table, std::string_view separator,
                                   const std::vector<ColumnPick>& picks) {
    const std::size_t columns = table.ColumnCount();
    std::vector<CellTally> below(columns);  // the rows after the first
    for (std::size_t r = 1; r < table.RowCount(); ++r)
        for (std::size_t c = 0; c < table.CellCount(r); ++c) below[c].Add(table.Cell(r, c), separator);

    ScoreColumnLayout layout;
    for (std::size_t c = 0; c < columns && table.RowCount() > 0; ++c) {
        const std::string_view first = table.Cell(0, c);
        if (below[c].HoldsScores() && !first.empty() && !ReadNumberCell(first, separator))
            layout.hasHeader = true;
    }
    if (!layout.hasHeader && table.RowCount() > 0)
        for (std::size_t c = 0; c < table.CellCount(0); ++c) below[c].Add(table.Cell(0, c), separator);

    // Per column: whether it is scored, and why not when it holds numbers.
    std::vector<bool> scored(columns);
    std::vector<std::optional<NotScoredReason>> reason(columns);  // two bytes a column
    std::size_t kept = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        if (!below[c].HoldsScores()) continue;
        if (layout.hasHeader && !table.Cell(0, c).empty() && IsIdentifierName(table.Cell(0, c)))
            reason[c] = NotScoredReason::kIdentifierName;
        else if (IsRunningNumber(table, c, layout.hasHeader, separator))
            reason[c] = NotScoredReason::kRunningNumber;
        else
            ++kept;
        scored[c] = !reason[c];
    }
    // The rules leave a column out only beside another subject.
    for (std::size_t c = 0; c < columns && kept == 0; ++c) {
        scored[c] = below[c].HoldsScores();
        reason[c].reset();
    }
    for (const ColumnPick& pick : picks) {
        const std::size_t c = ResolvePick(pick, table, layout.hasHeader);
        scored[c] = pick.score;
        reason[c].reset();
        if (!pick.score && below[c].HoldsScores()) reason[c] = NotScoredReason::kUserChoice;
    }
    for (std::size_t c = 0; c < columns; ++c) {
        if (scored[c])
            layout.scoreColumns.push_back(c);
        else if (reason[c])
            layout.notScored.push_back({c, *reason[c]});
    }
    return layout;
}

}  // namespace vorlent
