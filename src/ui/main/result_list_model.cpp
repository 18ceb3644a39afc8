/*
 * Swaps the whole list inside a model reset and measures each line on the way, so WidestRow()
 * answers later without another scan.
 */
#include "ui/main/result_list_model.h"

namespace vorlent {

namespace {

// Counts by lead bytes alone; continuation bytes (0x80 to 0xBF) add nothing. "aあ" is 61 E3 81 82,
// which gives 1 + 2 = 3.
std::size_t Columns(const std::string& utf8) {
    std::size_t columns = 0;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ++columns;
        else if (byte >= 0xC0)
            columns += 2;
    }
    return columns;
}

}  // namespace

void ResultListModel::SetLines(std::vector<std::string> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    widestRow_ = -1;
    std::size_t widest = 0;
    for (std::size_t row = 0; row < lines_.size(); ++row) {
        const std::size_t columns = Columns(lines_[row]);
        // The first row is taken even at 0 columns, so -1 remains only for an empty list. On a tie
        // the earlier row stays.
        if (widestRow_ < 0 || columns > widest) {
            widest = columns;
            widestRow_ = static_cast<int>(row);
        }
    }
    endResetModel();
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
    return QString::fromStdString(lines_[static_cast<std::size_t>(index.row())]);
}

}  // namespace vorlent
