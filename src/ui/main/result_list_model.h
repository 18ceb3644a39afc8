#pragma once
// The result list as the list view shows it. The lines stay UTF-8 bytes as
// the analyses wrote them; a line becomes a QString only when the view asks
// for it, so a million lines are shown at once and scroll without delay.

#include <QAbstractListModel>
#include <string>
#include <vector>

namespace vorlent {

class ResultListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    const std::vector<std::string>& Lines() const { return lines_; }
    // The line that needs the most room: the most characters, a character
    // outside ASCII counting twice (full width). -1 without lines.
    int WidestRow() const { return widestRow_; }
    void SetLines(std::vector<std::string> lines);
    void Clear() { SetLines({}); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<std::string> lines_;
    int widestRow_ = -1;
};

}  // namespace vorlent
