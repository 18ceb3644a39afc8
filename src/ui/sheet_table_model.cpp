/*
 * Serves a computed sheet to Qt's views: one model for the body rows, one for the summary, and a
 * proxy that sorts the body. Both models read cells from results they do not own, and show nothing
 * while the pointer is null. For sorting, the proxy reads a column's numbers and texts from its
 * source once and compares those copies. The copies hold only while the source stays unchanged, so
 * a reset or a data change drops them.
 */
#include "sheet_table_model.h"

#include <cmath>
#include <limits>
#include <string>

#include "sheet_results.h"

namespace vorlent {

// The pointer changes between the begin and end calls, so views let go of their old indexes first.
// The begin call also makes a connected SheetSortProxy drop its keys before new rows arrive.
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
            // The returned text may lie in this buffer, so it has to live until fromUtf8 has
            // copied it.
            std::string buffer;
            const std::string_view text =
                ReportCellText(results_->sheet, column, row, buffer, results_->Form());
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case kSortRole: {
            const std::optional<Extended> number =
                SheetCellNumber(results_->sheet, column, row, results_->options.separator);
            // An invalid QVariant, not 0, stands for a cell without a number; KeysOf tells the two
            // apart by isValid().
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
        return QString::fromStdString(
            SheetColumnHeader(results_->sheet, results_->columns[static_cast<std::size_t>(section)]));
    // The section is a body row, turned into a table row and then into its line in the input. The
    // sort proxy maps its sections back to source rows, so each number stays with its row after
    // sorting.
    const std::size_t tableRow = results_->sheet.TableRow(static_cast<std::size_t>(section));
    return QString::number(results_->sheet.table.LineNumber(tableRow));
}

// Reset separately from the table model: both must be given the same results, or the summary's
// columns no longer match those above them.
void SheetSummaryModel::SetResults(const SheetResults* results) {
    beginResetModel();
    results_ = results;
    endResetModel();
}

int SheetSummaryModel::rowCount(const QModelIndex& parent) const {
    return results_ == nullptr || parent.isValid() ? 0 : static_cast<int>(std::size(kSummaryLabels));
}

int SheetSummaryModel::columnCount(const QModelIndex& parent) const {
    return results_ == nullptr || parent.isValid() ? 0 : static_cast<int>(results_->columns.size());
}

QVariant SheetSummaryModel::data(const QModelIndex& index, int role) const {
    if (results_ == nullptr || !index.isValid()) return {};
    const auto c = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole: {
            std::string buffer;
            const std::string_view text = ReportSummaryCell(
                results_->columns, static_cast<std::size_t>(index.row()), c, buffer, results_->Form());
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case Qt::TextAlignmentRole:
            if (results_->columns[c].score != nullptr) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant SheetSummaryModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The base class would number the rows 1, 2, 3 here.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

SheetSortProxy::SheetSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(SheetTableModel::kSortRole);
}

void SheetSortProxy::setSourceModel(QAbstractItemModel* model) {
    // Without this, a replaced source would go on clearing the keys of the new one.
    if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
    // Connected before the proxy's own handlers, which sort the new rows.
    if (model != nullptr) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { keys_ = {}; });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { keys_ = {}; });
    }
    QSortFilterProxyModel::setSourceModel(model);
}

// Dropped before, so that the sort reads the cells as they are now, and after, so that a large
// column's copies don't stay in memory. The first comparison fills them through KeysOf.
void SheetSortProxy::sort(int column, Qt::SortOrder order) {
    keys_ = {};
    QSortFilterProxyModel::sort(column, order);
    keys_ = {};
}

// Returns the kept keys when they are for `column`, without a look at the source; whatever changes
// the source's cells must therefore reset `keys_`. The vectors are indexed by source row, not by
// the row shown.
const SheetSortProxy::Keys& SheetSortProxy::KeysOf(int column) const {
    if (keys_.column == column) return keys_;
    const QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    keys_.column = column;
    keys_.numbers.assign(static_cast<std::size_t>(rows), 0.0);
    keys_.texts.assign(static_cast<std::size_t>(rows), QString());
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = source->index(row, column);
        const QVariant number = cell.data(SheetTableModel::kSortRole);
        if (number.isValid()) {
            keys_.numbers[static_cast<std::size_t>(row)] = number.toDouble();
        } else {
            // NaN marks the cell as having no number, and only then is its text fetched.
            keys_.numbers[static_cast<std::size_t>(row)] = std::numeric_limits<double>::quiet_NaN();
            keys_.texts[static_cast<std::size_t>(row)] = cell.data().toString();
        }
    }
    return keys_;
}

// Ascending, cells 10, "b", 3, "a" come out as 3, 10, "a", "b". For descending order Qt swaps the
// arguments, so cells without a number then come first.
bool SheetSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const Keys& keys = KeysOf(left.column());
    const auto l = static_cast<std::size_t>(left.row());
    const auto r = static_cast<std::size_t>(right.row());
    const bool leftIsNumber = !std::isnan(keys.numbers[l]);
    // Settles mixed pairs, so that NaN never reaches the `<` below, where it would compare false
    // both ways and pass as equal to every number.
    if (leftIsNumber != !std::isnan(keys.numbers[r])) return leftIsNumber;
    if (leftIsNumber) return keys.numbers[l] < keys.numbers[r];
    return keys.texts[l] < keys.texts[r];
}

}  // namespace vorlent
