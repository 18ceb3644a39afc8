/*
 * Flattens the two groups of notices into one vector, column errors first, which serves as the
 * rows of a list view. SetNotices replaces everything inside a model reset, so views drop their
 * old indexes.
 */
#include "ui/sheet/sheet_notice_model.h"

#include "app/sheet_notices.h"

namespace vorlent {

void SheetNoticeModel::SetNotices(const SheetNotices& notices) {
    beginResetModel();
    notices_.clear();
    const auto add = [this](const SheetNotice& notice) {
        notices_.push_back({QString::fromStdString(notice.text), {notice.bodyRow, notice.outputColumn}});
    };
    for (const SheetNotice& notice : notices.columnErrors) add(notice);
    // Must be taken between the two loops: 2 errors and 3 reading notices give 5 rows, of which
    // the first 2 are errors.
    columnErrorLines_ = static_cast<int>(notices_.size());
    for (const SheetNotice& notice : notices.reading) add(notice);
    endResetModel();
}

QStringList SheetNoticeModel::ColumnErrorLines() const {
    QStringList lines;
    for (int i = 0; i < columnErrorLines_; ++i) lines << notices_[static_cast<std::size_t>(i)].text;
    return lines;
}

int SheetNoticeModel::rowCount(const QModelIndex& parent) const {
    // A list's items have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(notices_.size());
}

// `notice` is a row of this list, from 0 to rowCount() - 1.
SheetNoticeModel::Target SheetNoticeModel::TargetOf(int notice) const {
    return notices_[static_cast<std::size_t>(notice)].target;
}

QVariant SheetNoticeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return notices_[static_cast<std::size_t>(index.row())].text;
}

}  // namespace vorlent
