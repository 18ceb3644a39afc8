/*
 * Shows computed sheet results in Qt table views and sorts the body rows without touching the
 * results. Both table models hold a bare pointer to one SheetResults and format a cell when a view
 * asks for it; SetResults swaps that pointer inside a model reset. SheetSortProxy sits on the body
 * model, takes the keys of one column from its cells, and keeps two row maps that are inverses of
 * each other. A reset of the source passes through the proxy, which sorts again before its own
 * views hear that the reset is over.
 */
#include "ui/sheet/sheet_table_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <string>

#include "app/sheet_results.h"

namespace vorlent {

void SheetTableModel::SetResults(const SheetResults* results) {
    beginResetModel();
    // The pointer changes between the two calls because endResetModel makes listeners read the
    // model at once: the sort proxy counts rows and collects its keys there, and must already see
    // the new results.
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
            // The returned view may point into buffer, so buffer has to live until fromUtf8 has
            // copied the characters.
            std::string buffer;
            const std::string_view text =
                ReportCellText(results_->sheet, column, row, buffer, results_->Form());
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        }
        case kSortRole: {
            const std::optional<Extended> number =
                SheetCellNumber(results_->sheet, column, row, results_->options.separator);
            // An invalid QVariant tells the proxy that the cell has no number. A number is
            // narrowed to double, so two values that round to the same double count as equal when
            // sorted.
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
    const std::size_t tableRow = results_->sheet.TableRow(static_cast<std::size_t>(section));
    return QString::number(results_->sheet.table.LineNumber(tableRow));
}

void SheetSummaryModel::SetResults(const SheetResults* results) {
    beginResetModel();
    results_ = results;
    endResetModel();
}

int SheetSummaryModel::rowCount(const QModelIndex& parent) const {
    return results_ == nullptr || parent.isValid() ? 0
                                                   : static_cast<int>(SheetSummaryRowCount(results_->sheet));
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
    // An empty string instead of the base class's answer, which would number the summary rows 1,
    // 2, 3.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole) return QString();
    return QAbstractTableModel::headerData(section, orientation, role);
}

SheetSortProxy::SheetSortProxy(QObject* parent) : QAbstractProxyModel(parent) {}

void SheetSortProxy::setSourceModel(QAbstractItemModel* model) {
    beginResetModel();
    // Done while sourceModel() is still the old model; after the base call it would be the new
    // one, and the old model's signals would stay connected.
    if (sourceModel() != nullptr) disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(model);
    sourceRows_.clear();
    viewRows_.clear();
    if (model != nullptr) {
        // The source's reset is wrapped in the proxy's own: views are told before the old rows go,
        // and the row maps are rebuilt from the new rows before endResetModel lets the views ask
        // for cells.
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            SortRows();
            endResetModel();
        });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] {
            if (rowCount() > 0 && columnCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        });
        connect(model, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
    }
    endResetModel();
}

void SheetSortProxy::sort(int column, Qt::SortOrder order) {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Views and selection models make persistent indexes when they hear the signal above, so the
    // list is taken after it. The indexes are turned into source cells while the old maps still
    // hold; after SortRows the same view rows would name other cells.
    const QModelIndexList before = persistentIndexList();
    std::vector<QModelIndex> sources;
    sources.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) sources.push_back(mapToSource(index));
    sortColumn_ = column;
    order_ = order;
    SortRows();
    QModelIndexList after;
    for (const QModelIndex& source : sources) after.push_back(mapFromSource(source));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void SheetSortProxy::SortRows() {
    // Cleared first, so that an early return leaves the source's order: no sort column, a column
    // the new table lacks, or no rows.
    sourceRows_.clear();
    viewRows_.clear();
    const int rows = sourceModel() != nullptr ? sourceModel()->rowCount() : 0;
    if (sortColumn_ < 0 || sortColumn_ >= columnCount() || rows == 0) return;
    const Keys keys = KeysOf(sortColumn_);
    // Numbers compare by value, texts by QString order. NaN is kept out of the < because it
    // compares false with everything, which would break the strict ordering stable_sort needs. For
    // the cells 7, "a", 5 ascending gives 5, 7, "a"; descending swaps the arguments and gives "a",
    // 7, 5.
    const auto less = [&keys](int l, int r) {
        const auto left = static_cast<std::size_t>(l), right = static_cast<std::size_t>(r);
        const bool leftIsNumber = !std::isnan(keys.numbers[left]);
        if (leftIsNumber != !std::isnan(keys.numbers[right])) return leftIsNumber;
        if (leftIsNumber) return keys.numbers[left] < keys.numbers[right];
        return keys.texts[left] < keys.texts[right];
    };
    sourceRows_.resize(static_cast<std::size_t>(rows));
    std::iota(sourceRows_.begin(), sourceRows_.end(), 0);
    // Equal cells keep their input order either way.
    if (order_ == Qt::AscendingOrder)
        std::stable_sort(sourceRows_.begin(), sourceRows_.end(), less);
    else
        std::stable_sort(sourceRows_.begin(), sourceRows_.end(),
                         [&less](int l, int r) { return less(r, l); });
    // For the numbers 80, 90, 70 ascending, sourceRows_ is {2, 0, 1}, as view row 0 shows source
    // row 2. The inverse is then viewRows_ {1, 2, 0}: source row 0 stands in view row 1.
    viewRows_.resize(sourceRows_.size());
    for (std::size_t view = 0; view < sourceRows_.size(); ++view)
        viewRows_[static_cast<std::size_t>(sourceRows_[view])] = static_cast<int>(view);
}

SheetSortProxy::Keys SheetSortProxy::KeysOf(int column) const {
    const QAbstractItemModel* source = sourceModel();
    const int rows = source->rowCount();
    Keys keys;
    keys.numbers.assign(static_cast<std::size_t>(rows), 0.0);
    keys.texts.assign(static_cast<std::size_t>(rows), QString());
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = source->index(row, column);
        // The source has to answer this role with a number or an invalid QVariant; with a model
        // that does not know the role, each cell would be sorted by its text.
        const QVariant number = cell.data(SheetTableModel::kSortRole);
        if (number.isValid()) {
            keys.numbers[static_cast<std::size_t>(row)] = number.toDouble();
        } else {
            keys.numbers[static_cast<std::size_t>(row)] = std::numeric_limits<double>::quiet_NaN();
            keys.texts[static_cast<std::size_t>(row)] = cell.data().toString();
        }
    }
    return keys;
}

QModelIndex SheetSortProxy::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

QModelIndex SheetSortProxy::parent(const QModelIndex&) const { return {}; }

int SheetSortProxy::rowCount(const QModelIndex& parent) const {
    return sourceModel() == nullptr || parent.isValid() ? 0 : sourceModel()->rowCount();
}

int SheetSortProxy::columnCount(const QModelIndex& parent) const {
    return sourceModel() == nullptr || parent.isValid() ? 0 : sourceModel()->columnCount();
}

QModelIndex SheetSortProxy::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || sourceModel() == nullptr) return {};
    // An empty map stands for the identity, so an unsorted table needs no lookup and no memory per
    // row.
    const int row =
        sourceRows_.empty() ? proxyIndex.row() : sourceRows_[static_cast<std::size_t>(proxyIndex.row())];
    return sourceModel()->index(row, proxyIndex.column());
}

QModelIndex SheetSortProxy::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid()) return {};
    const int row =
        viewRows_.empty() ? sourceIndex.row() : viewRows_[static_cast<std::size_t>(sourceIndex.row())];
    return index(row, sourceIndex.column());
}

}  // namespace vorlent
