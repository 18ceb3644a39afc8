/*
 * Keeps the lines and converts one to a QString per request, replacing the list as a whole inside
 * a model reset.
 */
#include "result_list_model.h"

namespace vorlent {

void ResultListModel::SetLines(std::vector<std::string> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

// A line has no children, so a valid parent gives 0.
int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
    return QString::fromStdString(lines_[static_cast<std::size_t>(index.row())]);
}

}  // namespace vorlent
