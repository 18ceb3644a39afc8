#pragma once
// The class sheet's body rows as a table model, and the proxy that sorts
// them for the view. Cells are read from the computed sheet as they are
// drawn; nothing is computed again.

#include <QAbstractProxyModel>
#include <QAbstractTableModel>
#include <vector>

namespace vorlent {

struct SheetResults;

class SheetTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The number a cell shows (a double), or nothing for a cell without one.
    static constexpr int kSortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows `results` (nullptr: nothing), which must outlive the model or
    // the next call.
    void SetResults(const SheetResults* results);
    const SheetResults* Results() const { return results_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Columns: the output headers; rows: the row's line number in the input.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SheetResults* results_ = nullptr;
};

// The summary rows under the table (ReportSummaryCell; with classes, an
// empty row and each class's rows after the grade's), one column per output
// column, made as they are drawn.
class SheetSummaryModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // As SheetTableModel::SetResults.
    void SetResults(const SheetResults* results);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Rows have an empty header, as wide as the table's line numbers.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const SheetResults* results_ = nullptr;
};

// Numbers in numeric order before cells without a number, which follow in
// the order of their texts; equal cells keep their input order. Only rows
// move: columns are the source's, unmapped, as a table of one long line has
// millions of them (a QSortFilterProxyModel keeps a map of every column).
// The source model only ever resets; after a reset the rows are sorted
// again by the same column, until sort(-1) gives back the input's order.
class SheetSortProxy : public QAbstractProxyModel {
    Q_OBJECT

public:
    explicit SheetSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    // The sort keys of one column, read once per sort rather than twice per
    // comparison: a sort of 10^6 rows makes some 2 × 10^7 comparisons.
    struct Keys {
        std::vector<double> numbers;  // NaN for a cell without a number
        std::vector<QString> texts;   // for cells without a number only
    };
    Keys KeysOf(int column) const;
    // The rows in the order of sortColumn_ and order_ (empty: the source's order).
    void SortRows();

    std::vector<int> sourceRows_;  // per view row, its source row; empty: the same row
    std::vector<int> viewRows_;    // the inverse
    int sortColumn_ = -1;
    Qt::SortOrder order_ = Qt::AscendingOrder;
};

}  // namespace vorlent
