#pragma once
// What the user must know about a computed class sheet, as a list: each
// column that has no deviation values, with its error, then how the table
// was read (the sheet command's notices: the subjects, the header's guess,
// the rows and columns left out, each left-out cell), with the place each
// is about.

#include <QAbstractListModel>
#include <QStringList>
#include <vector>

namespace vorlent {

struct SheetNotices;

class SheetNoticeModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Where a notice points in the sheet's table model: a cell, or a whole
    // column (row -1); nowhere (column -1) for a line that counts the rest.
    struct Target {
        int row;
        int column;
    };

    // The notices of the sheet shown now (none: an empty list).
    void SetNotices(const SheetNotices& notices);
    Target TargetOf(int notice) const;
    // The lines about columns without deviation values (the count of the
    // rest included), for the message that names them.
    QStringList ColumnErrorLines() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct Notice {
        QString text;
        Target target;
    };
    std::vector<Notice> notices_;
    int columnErrorLines_ = 0;  // the first notices
};

}  // namespace vorlent
