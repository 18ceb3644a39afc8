#include "ui/sheet/sheet_notice_model.h"

#include <unordered_map>

#include "app/sheet_results.h"
#include "output/message_catalog.h"

namespace vorlent {

void SheetNoticeModel::SetResults(const SheetResults* results) {
    beginResetModel();
    notices_.clear();
    columnErrorLines_ = 0;
    if (results != nullptr) {
        const ClassSheet& sheet = results->sheet;
        std::size_t errors = 0;
        const auto addError = [&](const ScoreColumn& column) {
            if (column.HasDeviationValues() || ++errors > kListedNoticeLimit) return;
            notices_.push_back({QString::fromStdString(ColumnErrorReport(sheet, column)),
                                {-1, static_cast<int>(results->columns.OutputOf(column.inputColumn))}});
        };
        for (const ScoreColumn& column : sheet.scoreColumns) addError(column);
        if (sheet.total) addError(*sheet.total);
        if (errors > kListedNoticeLimit)
            notices_.push_back({QString::fromStdString(MoreNoticesText(errors - kListedNoticeLimit) +
                                                       "の列で偏差値を計算できませんでした。"),
                                {-1, -1}});
        columnErrorLines_ = static_cast<int>(notices_.size());

        for (std::size_t i = 0; i < sheet.leftOut.size() && i < kListedNoticeLimit; ++i) {
            const LeftOutCell& cell = sheet.leftOut[i];
            notices_.push_back({QString::fromStdString(LeftOutCellReport(sheet, cell)),
                                {static_cast<int>(cell.bodyRow), results->OutputColumnOf(cell.column)}});
        }
        if (sheet.leftOut.size() > kListedNoticeLimit)
            notices_.push_back(
                {QString::fromStdString(MoreNoticesText(sheet.leftOut.size() - kListedNoticeLimit) +
                                        "の数値でないセルを除きました。"),
                 {-1, -1}});
    }
    endResetModel();
}

QStringList SheetNoticeModel::ColumnErrorLines() const {
    QStringList lines;
    for (int i = 0; i < columnErrorLines_; ++i) lines << notices_[static_cast<std::size_t>(i)].text;
    return lines;
}

int SheetNoticeModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(notices_.size());
}

SheetNoticeModel::Target SheetNoticeModel::TargetOf(int notice) const {
    return notices_[static_cast<std::size_t>(notice)].target;
}

QVariant SheetNoticeModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return notices_[static_cast<std::size_t>(index.row())].text;
}

}  // namespace vorlent
