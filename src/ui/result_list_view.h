#pragma once
// The result list's view: rows of a fixed height, and a little room between
// the frame and the first and last row.

#include <QListView>

namespace vorlent {

class ResultListView : public QListView {
    Q_OBJECT

public:
    explicit ResultListView(QWidget* parent = nullptr);

    // Every row is `pixels` high, whatever its font asks for.
    void SetRowHeight(int pixels);

    static constexpr int kPadding = 2;
};

}  // namespace vorlent
