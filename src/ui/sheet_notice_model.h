#pragma once
// What the user must know about a computed class sheet, as a list: each
// column that has no deviation values, with its error, then each left-out
// cell, with the place of the cell it is about.

#include <QAbstractListModel>

namespace vorlent {

struct SheetResults;

class SheetNoticeModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Where a notice points in the sheet's table model: a cell, or a whole
    // column (row -1).
    struct Target {
        int row;
        int column;
    };

    // `results` (nullptr: nothing) must outlive the model or the next call.
    void SetResults(const SheetResults* results);
    Target TargetOf(int notice) const;
    int ColumnErrorCount() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const SheetResults* results_ = nullptr;
};

}  // namespace vorlent
