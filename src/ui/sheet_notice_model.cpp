/*
 * Lists a computed sheet's notices in one numbering: columns without deviation values first, then
 * left-out cells. The list of such columns is built afresh from the sheet on each call, so the row
 * count, the texts and the jump targets agree as long as they use the same order. The model keeps
 * only a pointer to the results.
 */
#include "sheet_notice_model.h"

#include "sheet_results.h"

namespace vorlent {

namespace {

// Score columns come in sheet order and the total, if there is one, last. The pointers lead into
// `sheet` itself, which lets TargetOf find a column by its address.
std::vector<const ScoreColumn*> ColumnsWithErrors(const ClassSheet& sheet) {
    std::vector<const ScoreColumn*> columns;
    for (const ScoreColumn& column : sheet.scoreColumns)
        if (!column.HasDeviationValues()) columns.push_back(&column);
    if (sheet.total && !sheet.total->HasDeviationValues()) columns.push_back(&*sheet.total);
    return columns;
}

}  // namespace

void SheetNoticeModel::SetResults(const SheetResults* results) {
    beginResetModel();
    results_ = results;
    endResetModel();
}

int SheetNoticeModel::ColumnErrorCount() const {
    return results_ == nullptr ? 0 : static_cast<int>(ColumnsWithErrors(results_->sheet).size());
}

int SheetNoticeModel::rowCount(const QModelIndex& parent) const {
    if (results_ == nullptr || parent.isValid()) return 0;
    return ColumnErrorCount() + static_cast<int>(results_->sheet.leftOut.size());
}

// Needs results to be set and `notice` to be a row of this model. With 2 column errors and 3
// left-out cells, notices 0 and 1 are columns, and notice 3 is leftOut[3 - 2], the second cell.
SheetNoticeModel::Target SheetNoticeModel::TargetOf(int notice) const {
    const std::vector<const ScoreColumn*> errors = ColumnsWithErrors(results_->sheet);
    if (notice < static_cast<int>(errors.size())) {
        const ScoreColumn* column = errors[static_cast<std::size_t>(notice)];
        for (std::size_t c = 0; c < results_->columns.size(); ++c) {
            const SheetOutputColumn& output = results_->columns[c];
            // Several output columns can share one score column; the deviation and rank columns
            // are passed over so that the jump lands on the scores.
            if (output.score == column && output.kind != SheetColumnKind::kDeviation &&
                output.kind != SheetColumnKind::kRank)
                return {-1, static_cast<int>(c)};
        }
        // No such output column: -1 for both tells the caller there is no place to go to.
        return {-1, -1};
    }
    const LeftOutCell& cell = results_->sheet.leftOut[static_cast<std::size_t>(notice) - errors.size()];
    return {static_cast<int>(cell.bodyRow), results_->OutputColumnOf(cell.column)};
}

QVariant SheetNoticeModel::data(const QModelIndex& index, int role) const {
    if (results_ == nullptr || !index.isValid() || role != Qt::DisplayRole) return {};
    const std::vector<const ScoreColumn*> errors = ColumnsWithErrors(results_->sheet);
    const auto notice = static_cast<std::size_t>(index.row());
    if (notice < errors.size()) return QString::fromStdString(ColumnErrorReport(*errors[notice]));
    return QString::fromStdString(
        LeftOutCellReport(results_->sheet, results_->sheet.leftOut[notice - errors.size()]));
}

}  // namespace vorlent
