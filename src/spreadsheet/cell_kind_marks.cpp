/*
 * Searches the raw XML bytes of archive parts for a few short texts and counts cell elements,
 * without parsing. CellKindMarks::See looks at each piece twice over: on its own, and through
 * PieceSeam's joined string of the bytes before it and its first ones. What it finds is gathered
 * per part in two maps, which the query methods only look up. Within See the searches must come
 * before Passed, which replaces the bytes kept from earlier pieces.
 */
#include "spreadsheet/cell_kind_marks.h"

#include <algorithm>

namespace vorlent {
namespace {

// Without t= and quotes, so that one search fits either way of quoting; the marks below are listed
// in both.
constexpr std::string_view kInlineString = "inlineStr";
constexpr std::string_view kNumberCellMarks[] = {"t=\"n\"", "t='n'"};
constexpr std::string_view kLeftOutMarks[] = {"t=\"b\"", "t='b'", "t=\"d\"", "t='d'", "t=\"e\"", "t='e'"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An 'e' at either end of the text is passed over, as its neighbour is not there to judge. With
// "1e" and "5" in two pieces, neither counts alone, but the seam holds "1e5".
bool HasExponent(std::string_view text) {
    for (const char e : {'e', 'E'}) {
        for (std::size_t at = text.find(e); at != std::string_view::npos; at = text.find(e, at + 1)) {
            if (at == 0 || at + 1 >= text.size() || !IsDigit(text[at - 1])) continue;
            const char next = text[at + 1];
            if (IsDigit(next) || next == '+' || next == '-') return true;
        }
    }
    return false;
}

// "<c" and what may follow an element's name.
constexpr std::size_t kCellStartLength = 3;
// Needs the byte after "<c", so that "<cols" is not taken for a cell. A "<c" that ends the text
// does not count yet; it does once the next piece brings that byte.
bool IsCellStart(std::string_view text, std::size_t at) {
    if (text.substr(at, 2) != "<c" || at + 2 >= text.size()) return false;
    const char next = text[at + 2];
    return next == ' ' || next == '\t' || next == '\r' || next == '\n' || next == '/' || next == '>';
}

// The cell starts in `text` that begin from `from` on and before `before`.
std::size_t CellStarts(std::string_view text, std::size_t from = 0,
                       std::size_t before = std::string_view::npos) {
    std::size_t count = 0;
    for (std::size_t at = text.find("<c", from); at < before && at != std::string_view::npos;
         at = text.find("<c", at + 1))
        count += IsCellStart(text, at);
    return count;
}

}  // namespace

// The seam may also hold marks that lie wholly on one side of the cut and were seen already. That
// does no harm to a yes or no, but a count has to limit where it looks.
bool PieceSeam::Has(std::string_view piece, std::string_view mark) const {
    if (piece.find(mark) != std::string_view::npos) return true;
    return Seam(piece).find(mark) != std::string::npos;
}

std::string PieceSeam::Seam(std::string_view piece) const {
    // A mark that starts in the tail ends within this piece's first keep_ bytes.
    return tail_ + std::string(piece.substr(0, keep_));
}

// Short pieces add up instead of pushing out the older bytes: with keep_ 8, a full tail and a
// piece of 3 bytes make 11, and the first 3 go.
void PieceSeam::Passed(std::string_view piece) {
    tail_ += piece.substr(piece.size() - std::min(piece.size(), keep_));
    tail_.erase(0, tail_.size() - std::min(tail_.size(), keep_));
}

void PartTextMark::See(std::string_view part, std::string_view piece) {
    if (found_ || part != part_) return;
    found_ = seam_.Has(piece, text_);
    seam_.Passed(piece);
}

void CellKindMarks::See(std::string_view part, std::string_view piece) {
    if (part != part_) {
        part_ = part;
        // Otherwise the end of one part and the start of the next could form a mark that neither
        // holds.
        seam_.Restart();
    }
    const auto found = marks_.find(part);
    Marks marks = found == marks_.end() ? Marks{} : found->second;
    // Once all four marks are known, the searches are skipped for the rest of the part; the cell
    // count below still goes on.
    if (!marks.inlineStrings || !marks.numberCells || !marks.exponents || !marks.leftOut) {
        marks.inlineStrings = marks.inlineStrings || seam_.Has(piece, kInlineString);
        marks.numberCells =
            marks.numberCells || std::any_of(std::begin(kNumberCellMarks), std::end(kNumberCellMarks),
                                             [&](std::string_view mark) { return seam_.Has(piece, mark); });
        marks.exponents = marks.exponents || HasExponent(piece) || HasExponent(seam_.Seam(piece));
        marks.leftOut =
            marks.leftOut || std::any_of(std::begin(kLeftOutMarks), std::end(kLeftOutMarks),
                                         [&](std::string_view mark) { return seam_.Has(piece, mark); });
        if (marks.inlineStrings || marks.numberCells || marks.exponents || marks.leftOut)
            marks_[part_] = marks;
    }
    // Those whose "<c" and the byte after it are all in the piece, then those
    // that begin in the bytes before it.
    const std::size_t kept = seam_.Kept();
    cellElements_[part_] +=
        CellStarts(piece) + CellStarts(seam_.Seam(piece), kept - std::min(kept, kCellStartLength - 1), kept);
    seam_.Passed(piece);
}

std::size_t CellKindMarks::CellElements(std::string_view part) const {
    const auto found = cellElements_.find(part);
    return found == cellElements_.end() ? 0 : found->second;
}

bool CellKindMarks::InlineStrings(std::string_view part) const {
    const auto found = marks_.find(part);
    return found != marks_.end() && found->second.inlineStrings;
}

bool CellKindMarks::LeftOutCells(std::string_view part) const {
    const auto found = marks_.find(part);
    return found != marks_.end() && found->second.leftOut;
}

bool CellKindMarks::AnyLeftOutCells() const {
    return std::any_of(marks_.begin(), marks_.end(), [](const auto& entry) { return entry.second.leftOut; });
}

bool CellKindMarks::NumberCells(std::string_view part) const {
    const auto found = marks_.find(part);
    return found != marks_.end() && found->second.numberCells;
}

bool CellKindMarks::Exponents(std::string_view part) const {
    const auto found = marks_.find(part);
    return found != marks_.end() && found->second.exponents;
}

bool CellKindMarks::AnyExponents() const {
    return std::any_of(marks_.begin(), marks_.end(),
                       [](const auto& entry) { return entry.second.exponents; });
}

bool CellKindMarks::AnyInlineStrings() const {
    return std::any_of(marks_.begin(), marks_.end(),
                       [](const auto& entry) { return entry.second.inlineStrings; });
}

bool CellKindMarks::AnyNumberCells() const {
    return std::any_of(marks_.begin(), marks_.end(),
                       [](const auto& entry) { return entry.second.numberCells; });
}

}  // namespace vorlent
