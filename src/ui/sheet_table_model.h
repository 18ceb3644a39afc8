#pragma once
// The class sheet's body rows as a table model, and the proxy that sorts
// them for the view. Cells are read from the computed sheet as they are
// drawn; nothing is computed again.

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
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

// The six summary rows under the table (ReportSummaryCell), one column per
// output column, made as they are drawn.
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
// the order of their texts; equal cells keep their input order.
class SheetSortProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit SheetSortProxy(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* model) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    // The sort keys of one column, read once per sort rather than twice per
    // comparison: a sort of 10^6 rows makes some 2 × 10^7 comparisons.
    struct Keys {
        int column = -1;
        std::vector<double> numbers;  // NaN for a cell without a number
        std::vector<QString> texts;   // for cells without a number only
    };
    const Keys& KeysOf(int column) const;

    mutable Keys keys_;
};

}  // namespace vorlent
