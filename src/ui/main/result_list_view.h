#pragma once
// The result list's view: rows of a fixed height, and a little room between
// the frame and the first and last row.

#include <QListView>

namespace vorlent {

class ResultListView : public QListView {
    Q_OBJECT

public:
    explicit ResultListView(QWidget* parent = nullptr);

    // Every row is `pixels` high, whatever its font asks for, and as wide as
    // the model's widest line, so the list scrolls sideways far enough.
    void SetRowHeight(int pixels);

    // The selected lines in list order, each followed by a line feed.
    QString SelectedText() const;
    // Puts SelectedText() on the clipboard, when anything is selected.
    void CopySelection();

protected:
    void keyPressEvent(QKeyEvent* event) override;

    static constexpr int kPadding = 2;
};

}  // namespace vorlent
