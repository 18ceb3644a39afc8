/*
 * Sizes the rows of the list and turns its selection into text. The delegate that SetRowHeight()
 * installs takes the row width from the model's WidestRow(). The copy key goes from
 * keyPressEvent() through CopySelection() to SelectedText(), which reads the rows back from the
 * model.
 */
#include "ui/main/result_list_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <vector>

#include "ui/main/result_list_model.h"

namespace vorlent {
namespace {

class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    FixedRowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The view asks for one row only (uniform sizes): answer with the widest.
        QModelIndex widest = index;
        // With another kind of model, or no lines, the row asked about is measured itself.
        if (const auto* model = dynamic_cast<const ResultListModel*>(index.model());
            model && model->WidestRow() >= 0)
            widest = model->index(model->WidestRow(), 0);
        return {QStyledItemDelegate::sizeHint(option, widest).width(), height_};
    }

private:
    int height_;
};

}  // namespace

ResultListView::ResultListView(QWidget* parent) : QListView(parent) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setViewportMargins(0, kPadding, 0, kPadding);
    // The margins show the view's own background: the list's colour, not the window's.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// setItemDelegate() does not take ownership, so the view is made the delegate's parent and deletes
// it.
void ResultListView::SetRowHeight(int pixels) { setItemDelegate(new FixedRowHeightDelegate(pixels, this)); }

QString ResultListView::SelectedText() const {
    if (model() == nullptr || selectionModel() == nullptr) return {};
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        ranges.emplace_back(range.top(), range.bottom());
    // The selection keeps its ranges in no promised order; sorting by top row gives list order and
    // lets `next` only move forward.
    std::sort(ranges.begin(), ranges.end());
    QString text;
    int next = 0;  // ranges may overlap after Ctrl-clicks
    // With ranges 2 to 5 and 4 to 7, the first leaves `next` at 6, so the second starts at max(4,
    // 6) = 6 and rows 4 and 5 are not repeated.
    for (const auto& [top, bottom] : ranges)
        for (int row = std::max(top, next); row <= bottom; ++row) {
            text += model()->index(row, 0).data().toString();
            text += QLatin1Char('\n');
            next = row + 1;
        }
    return text;
}

void ResultListView::CopySelection() {
    const QString text = SelectedText();
    // A selected blank line still yields a line feed and is copied; only an empty selection leaves
    // the clipboard as it was.
    if (!text.isEmpty()) QApplication::clipboard()->setText(text);
}

void ResultListView::keyPressEvent(QKeyEvent* event) {
    // The list's own copy takes only the current line.
    if (event->matches(QKeySequence::Copy)) {
        CopySelection();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace vorlent
