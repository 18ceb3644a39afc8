#include "spreadsheet/cell_kind_marks.h"

#include <algorithm>

namespace vorlent {
namespace {

constexpr std::string_view kInlineString = "inlineStr";
constexpr std::string_view kNumberCellMarks[] = {"t=\"n\"", "t='n'"};
// Long enough to hold all but the last byte of the longest mark.
constexpr std::size_t kTailLength = kInlineString.size() - 1;

bool HasNumberCellMark(std::string_view text) {
    return std::any_of(std::begin(kNumberCellMarks), std::end(kNumberCellMarks),
                       [text](std::string_view mark) { return text.find(mark) != std::string_view::npos; });
}

}  // namespace

void CellKindMarks::See(std::string_view part, std::string_view piece) {
    if (part != part_) {
        part_ = part;
        tail_.clear();
    }
    const auto found = marks_.find(part);
    Marks marks = found == marks_.end() ? Marks{} : found->second;
    if (!marks.inlineStrings || !marks.numberCells) {
        // A mark that starts in the tail of the piece before ends within
        // this piece's first kTailLength bytes.
        const std::string seam = tail_ + std::string(piece.substr(0, kTailLength));
        marks.inlineStrings = marks.inlineStrings || seam.find(kInlineString) != std::string::npos ||
                              piece.find(kInlineString) != std::string_view::npos;
        marks.numberCells = marks.numberCells || HasNumberCellMark(seam) || HasNumberCellMark(piece);
        if (marks.inlineStrings || marks.numberCells) marks_[part_] = marks;
    }
    if (piece.size() >= kTailLength) {
        tail_.assign(piece.substr(piece.size() - kTailLength));
    } else {
        tail_ += piece;
        tail_.erase(0, tail_.size() - std::min(tail_.size(), kTailLength));
    }
}

bool CellKindMarks::InlineStrings(std::string_view part) const {
    const auto found = marks_.find(part);
    return found != marks_.end() && found->second.inlineStrings;
}

bool CellKindMarks::NumberCells(std::string_view part) const {
    const auto found = marks_.find(part);
    return found != marks_.end() && found->second.numberCells;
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
