#include "sheet_table_model.h"

#include <string>

#include "sheet_results.h"

namespace vorlent {

void SheetTableModel::SetResults(const SheetResults* results) {
    beginResetModel();
    results_ = results;
    endResetModel();
}

int SheetTableModel::rowCount(const QModelIndex& parent) const {
    return results_ == nullptr || parent.isValid() ? 0 : static_cast<int>(results_->sheet.BodyRowCount());
}

int SheetTableModel::columnCount(const QModelIndex& parent) const {
    return results_ == nullptr || parent.isValid() ? 0 : static_cast<int>(results_->columns.size());
}

QVariant SheetTableModel::data(const QModelIndex& index, int role) const {
    if (results_ == nullptr || !index.isValid()) return {};
    const SheetOutputColumn& column = results_->columns[static_cast<std::size_t>(index.column())];
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
        case Qt::DisplayRole: {
            std::string buffer;
            const std::string_view text = SheetCellText(results_->sheet, column, row, buffer);
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case kSortRole: {
            const std::optional<long double> number =
                SheetCellNumber(results_->sheet, column, row, results_->options.separator);
            return number ? QVariant(static_cast<double>(*number)) : QVariant();
        }
        case Qt::TextAlignmentRole:
            if (column.score != nullptr) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant SheetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (results_ == nullptr || role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return QString::fromStdString(results_->columns[static_cast<std::size_t>(section)].header);
    const std::size_t tableRow = results_->sheet.TableRow(static_cast<std::size_t>(section));
    return QString::number(results_->sheet.table.LineNumber(tableRow));
}

SheetSortProxy::SheetSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(SheetTableModel::kSortRole);
}

bool SheetSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant a = left.data(SheetTableModel::kSortRole);
    const QVariant b = right.data(SheetTableModel::kSortRole);
    if (a.isValid() != b.isValid()) return a.isValid();
    if (a.isValid()) return a.toDouble() < b.toDouble();
    return left.data().toString() < right.data().toString();
}

}  // namespace vorlent
