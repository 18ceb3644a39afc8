/*
 * Gives the rows a set height through a delegate that keeps the standard width of each item it is
 * asked about, while the constructor reserves the strips above and below the rows.
 */
#include "result_list_view.h"

#include <QStyledItemDelegate>

namespace vorlent {
namespace {

class FixedRowHeightDelegate : public QStyledItemDelegate {
public:
    FixedRowHeightDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

ResultListView::ResultListView(QWidget* parent) : QListView(parent) {
    setViewportMargins(0, kPadding, 0, kPadding);
    // The margins show the view's own background: the list's colour, not the window's.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

// Parented to the view, since setItemDelegate() does not take ownership.
void ResultListView::SetRowHeight(int pixels) { setItemDelegate(new FixedRowHeightDelegate(pixels, this)); }

}  // namespace vorlent
