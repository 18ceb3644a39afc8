#include "analysis/score_columns.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <optional>

#include "analysis/extended.h"
#include "analysis/header_words.h"
#include "analysis/number_cell.h"

namespace vorlent {

UnknownColumnError::UnknownColumnError(std::string_view name)
    : CommandError(ComputationFault::kUnknownColumn, "unknown column"), name_(name) {}

namespace {

// A cell a spreadsheet shows as a number but that is no number here: 95%,
// 1,000 (a thousands separator beside the full stop).
bool LooksLikeNumber(std::string_view cell, std::string_view separator) {
    if (cell.ends_with("%")) return ReadNumberCell(cell.substr(0, cell.size() - 1), separator).has_value();
    if (cell.ends_with("％")) return ReadNumberCell(cell.substr(0, cell.size() - 3), separator).has_value();
    if (separator != "." || cell.find(',') == std::string_view::npos) return false;
    std::string digits;
    for (const char c : cell)
        if (c != ',') digits += c;
    return ReadNumberCell(digits, separator).has_value();
}

// What a column holds; small, as a table of one long line has one for each
// of its cells.
struct ColumnTally {
    std::uint32_t nonEmpty = 0;
    std::uint32_t numbers = 0;
    std::uint32_t otherForm = 0;   // numbers in another form: 95%, 1,000
    std::uint32_t absent = 0;      // marks of absence: 欠, -, …
    std::uint16_t smallWhole = 0;  // bit k: the whole number k (0 to 9) occurs
    bool onlySmallWhole = true;    // every number is a whole number from 0 to 9
    double low = 0, high = 0;      // the smallest and largest number, for the header's guess

    void Add(std::string_view cell, std::string_view separator) {
        if (cell.empty()) return;
        ++nonEmpty;
        const std::optional<NumberCell> number = ReadNumberCell(cell, separator);
        if (!number) {
            if (IsAbsenceMark(cell))
                ++absent;
            else if (LooksLikeNumber(cell, separator))
                ++otherForm;
            return;
        }
        // Beyond double's range a value is infinite here: enough for a guess.
        const double value = ext::Abs(number->value) < static_cast<Extended>(1e300)
                                 ? static_cast<double>(number->value)
                                 : (ext::SignBit(number->value) ? -HUGE_VAL : HUGE_VAL);
        low = numbers == 0 ? value : std::min(low, value);
        high = numbers == 0 ? value : std::max(high, value);
        ++numbers;
        const int whole = value >= 0 && value <= 9 ? static_cast<int>(value) : -1;
        if (whole >= 0 && static_cast<double>(whole) == value)
            smallWhole = static_cast<std::uint16_t>(smallWhole | (1u << whole));
        else
            onlySmallWhole = false;
    }
    bool HoldsScores() const { return numbers > 0 && 2 * static_cast<std::uint64_t>(numbers) >= nonEmpty; }
    // Not scores, yet mostly numbers in another form or absent: worth a word.
    bool AlmostScores() const {
        const std::uint64_t numberLike = static_cast<std::uint64_t>(numbers) + otherForm;
        return !HoldsScores() && numberLike > 0 && 2 * (numberLike + absent) >= nonEmpty;
    }
    bool FewSmallWhole() const {
        return onlySmallWhole && numbers >= 8 && std::popcount(static_cast<unsigned>(smallWhole)) <= 4;
    }
};

// The body cells are whole numbers that start at 0 or 1 and go up by one a
// row (n ≥ 3); with `gaps`, they only go up.
bool IsRunningNumber(const Table& table, std::size_t column, bool hasHeader, std::string_view separator,
                     bool gaps) {
    const std::size_t first = hasHeader ? 1 : 0;
    if (table.RowCount() < first + 3) return false;
    Extended previous = -1;
    for (std::size_t r = first; r < table.RowCount(); ++r) {
        const auto number = ReadNumberCell(table.Cell(r, column), separator);
        if (!number || ext::Floor(number->value) != number->value) return false;
        const bool next = r == first ? number->value == 0 || number->value == 1
                                     : (gaps ? number->value > previous : number->value == previous + 1);
        if (!next) return false;
        previous = number->value;
    }
    return true;
}

// Whether the column holds `text` below its first row.
bool HoldsBelow(const Table& table, std::size_t column, std::string_view text) {
    for (std::size_t r = 1; r < table.RowCount(); ++r)
        if (table.Cell(r, column) == text) return true;
    return false;
}

// Whether a number of the first row lies far outside the column's numbers
// below it: 2024 over scores of 40 to 95, 1 over scores of 40 to 95.
bool FarOutside(const ColumnTally& below, Extended value) {
    if (below.numbers < 3) return false;
    const double v = static_cast<double>(value);
    const double span = static_cast<double>(below.high) - below.low;
    const double margin = span > 0 ? span / 2 : 1;
    return v < below.low - margin || v > below.high + margin;
}

// Whether the first row is the header, judged over the columns that hold
// scores below it. Sets `overNumbers` when the row holds numbers there.
bool GuessHeader(const Table& table, const std::vector<ColumnTally>& below, std::string_view separator,
                 bool& overNumbers) {
    std::size_t texts = 0, numbers = 0, farOutside = 0;
    bool headerWord = false;
    for (std::size_t c = 0; c < table.CellCount(0); ++c) {
        const std::string_view first = table.Cell(0, c);
        if (first.empty()) continue;
        if (!below[c].HoldsScores()) {
            headerWord = headerWord || IsHeaderWord(first);
            continue;
        }
        if (const std::optional<NumberCell> number = ReadNumberCell(first, separator)) {
            ++numbers;
            if (FarOutside(below[c], number->value)) ++farOutside;
        } else if (!IsAbsenceMark(first) && !HoldsBelow(table, c, first)) {
            ++texts;
            headerWord = headerWord || IsHeaderWord(first);
        }
    }
    overNumbers = numbers > 0;
    if (numbers == 0) return texts > 0;
    return headerWord || texts > numbers || farOutside == numbers;
}

// Marks the columns this program adds to its output, when the header shows
// them: C followed by C偏差値 and C順位 (and C組内順位), and 合計 with its own.
bool MarkOwnOutput(const Table& table, std::vector<std::optional<NotScoredReason>>& reason) {
    const std::size_t columns = table.CellCount(0);
    bool found = false;
    for (std::size_t c = 0; c + 2 < columns; ++c) {
        const std::string_view name = table.Cell(0, c);
        if (name.empty() || table.Cell(0, c + 1) != std::string(name) + "偏差値" ||
            table.Cell(0, c + 2) != std::string(name) + "順位")
            continue;
        found = true;
        reason[c + 1] = reason[c + 2] = NotScoredReason::kOwnOutput;
        if (c + 3 < columns && table.Cell(0, c + 3) == std::string(name) + "組内順位")
            reason[c + 3] = NotScoredReason::kOwnOutput;
        if (name == "合計") reason[c] = NotScoredReason::kOwnOutput;
    }
    return found;
}

// The columns a pick names: every column of that name, or the one at its place.
std::vector<std::size_t> ResolvePick(const ColumnPick& pick, const Table& table, bool hasHeader) {
    const std::size_t columns = table.ColumnCount();
    if (pick.index != ColumnPick::kByName) {
        if (pick.index >= columns) throw UnknownColumnError(std::to_string(pick.index + 1));
        return {pick.index};
    }
    std::vector<std::size_t> named;
    std::string name;
    for (std::size_t c = 0; c < columns; ++c) {
        AssignColumnName(table, hasHeader, c, name);
        if (name == pick.name) named.push_back(c);
    }
    if (!named.empty()) return named;
    // By its place: N, or 列N as the columns without a header are named.
    std::string_view place = pick.name;
    if (place.starts_with("列")) place.remove_prefix(std::string_view("列").size());
    std::size_t number = 0;
    const char* end = place.data() + place.size();
    const auto [ptr, ec] = std::from_chars(place.data(), end, number);
    if (ec == std::errc() && ptr == end && number >= 1 && number <= columns) return {number - 1};
    throw UnknownColumnError(pick.name);
}

// The first column headed by a name of classes whose body has a cell.
std::optional<std::size_t> GuessGroupColumn(const Table& table, const std::vector<ColumnTally>& below) {
    for (std::size_t c = 0; c < table.CellCount(0); ++c)
        if (below[c].nonEmpty > 0 && IsClassGroupName(table.Cell(0, c))) return c;
    return std::nullopt;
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

bool PickNamesSeveralColumns(const Table& table, bool hasHeader, const ColumnPick& pick) {
    return pick.index == ColumnPick::kByName && ResolvePick(pick, table, hasHeader).size() > 1;
}

ScoreColumnLayout FindScoreColumns(const Table& table, std::string_view separator,
                                   const ColumnChoices& choices) {
    const std::size_t columns = table.ColumnCount();
    std::vector<ColumnTally> below(columns);  // the rows after the first
    for (std::size_t r = 1; r < table.RowCount(); ++r)
        for (std::size_t c = 0; c < table.CellCount(r); ++c) below[c].Add(table.Cell(r, c), separator);

    ScoreColumnLayout layout;
    if (table.RowCount() > 0) {
        bool overNumbers = false;
        const bool guess = GuessHeader(table, below, separator, overNumbers);
        layout.hasHeader =
            choices.header == HeaderChoice::kGuess ? guess : choices.header == HeaderChoice::kYes;
        layout.headerGuessedOverNumbers = choices.header == HeaderChoice::kGuess && overNumbers;
    }
    if (!layout.hasHeader && table.RowCount() > 0)
        for (std::size_t c = 0; c < table.CellCount(0); ++c) below[c].Add(table.Cell(0, c), separator);

    std::optional<std::size_t> group;
    if (choices.groups == GroupChoice::kColumn)
        group = ResolvePick(choices.groupColumn, table, layout.hasHeader).front();
    else if (choices.groups == GroupChoice::kGuess && layout.hasHeader)
        group = GuessGroupColumn(table, below);

    // Per column: whether it is scored, and why not when it holds numbers.
    std::vector<bool> scored(columns);
    std::vector<std::optional<NotScoredReason>> reason(columns);  // two bytes a column
    if (layout.hasHeader) layout.ownOutput = MarkOwnOutput(table, reason);
    bool realScores = false;  // a kept column that is more than a few small whole numbers
    for (std::size_t c = 0; c < columns; ++c)
        realScores = realScores || (below[c].HoldsScores() && !reason[c] && !below[c].FewSmallWhole());
    std::size_t kept = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        if (!below[c].HoldsScores()) {
            if (below[c].AlmostScores()) reason[c] = NotScoredReason::kTooFewNumbers;
            continue;
        }
        const std::string_view header = layout.hasHeader ? table.Cell(0, c) : std::string_view();
        const bool unnamed = header.empty();
        if (reason[c]) {
            // this program's own output
        } else if (c == group) {
            reason[c] = NotScoredReason::kGroupCode;
        } else if (!unnamed && IsIdentifierName(header)) {
            reason[c] = NotScoredReason::kIdentifierName;
        } else if (const CodeNameKind code = unnamed ? CodeNameKind::kNone : CodeNameOf(header);
                   code != CodeNameKind::kNone) {
            reason[c] =
                code == CodeNameKind::kGroup ? NotScoredReason::kGroupCode : NotScoredReason::kDateOrRate;
        } else if (IsRunningNumber(table, c, layout.hasHeader, separator, c == 0 && unnamed)) {
            reason[c] = NotScoredReason::kRunningNumber;
        } else if (layout.hasHeader && c >= table.CellCount(0)) {
            reason[c] = NotScoredReason::kUnnamedExtra;
        } else if (realScores && below[c].FewSmallWhole()) {
            reason[c] = NotScoredReason::kFewSmallIntegers;
        } else {
            ++kept;
        }
        scored[c] = !reason[c];
    }
    // The rules leave a column out only beside another subject.
    for (std::size_t c = 0; c < columns && kept == 0; ++c) {
        if (c == group) continue;
        scored[c] = below[c].HoldsScores();
        if (scored[c]) reason[c].reset();
    }
    if (choices.onlyPicked)
        for (std::size_t c = 0; c < columns; ++c) {
            if (scored[c]) {
                scored[c] = false;
                reason[c] = NotScoredReason::kNotNamed;
            } else if (reason[c] == NotScoredReason::kTooFewNumbers) {
                reason[c].reset();  // the user named the subjects: nothing to suggest
            }
        }
    for (const ColumnPick& pick : choices.picks) {
        for (const std::size_t c : ResolvePick(pick, table, layout.hasHeader)) {
            scored[c] = pick.score;
            reason[c].reset();
            if (!pick.score && below[c].HoldsScores()) reason[c] = NotScoredReason::kUserChoice;
        }
    }
    if (group && scored[*group]) {
        if (choices.groups == GroupChoice::kGuess) {
            group.reset();  // the user's subject
        } else {
            scored[*group] = false;
            reason[*group] = NotScoredReason::kGroupCode;
        }
    }
    layout.groupColumn = group;
    layout.groupGuessed = group && choices.groups == GroupChoice::kGuess;
    for (std::size_t c = 0; c < columns; ++c) {
        if (scored[c])
            layout.scoreColumns.push_back(c);
        else if (reason[c])
            layout.notScored.push_back({c, *reason[c]});
    }
    return layout;
}

}  // namespace vorlent
