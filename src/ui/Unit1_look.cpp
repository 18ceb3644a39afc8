// Fonts, colours and the result list's row height of the main window.

#include <QStyledItemDelegate>

#include "Unit1.h"
#include "fonts.h"

namespace vorlent {
namespace {

constexpr QColor kGreen(0, 128, 0);
constexpr QColor kYellow(255, 255, 0);

// Gives each row the same height whatever the style or font suggests; the width still comes from
// the base class, so it follows the row's text.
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

void TForm1::ApplyLook() {
    SetPixelFont(*this, kMsPGothic, 12);

    for (QWidget* title : {Label1, Label4}) SetPixelFont(*title, kCentury, 32, Slant::Italic);
    SetTextColour(*Label4, kYellow);
    for (QWidget* subtitle : {Label2, Label3}) SetPixelFont(*subtitle, kMsPGothic, 15);
    SetTextColour(*Label3, kGreen);

    for (QWidget* caption : {Label5, Label6}) SetPixelFont(*caption, kMsMincho, 12);
    for (QWidget* name : {Label7, Label8}) SetPixelFont(*name, kTimesNewRoman, 24, Slant::Italic);
    SetPixelFont(*Label9, kMsPMincho, 12);

    SetPixelFont(*Memo1, kMsGothic, 12);
    // Naming the element type lets the list hold pointers to different widget classes, which a
    // bare brace list in a range-for cannot deduce.
    for (QWidget* control : std::initializer_list<QWidget*>{Button1, Button2, Button3, RadioGroup1})
        SetPixelFont(*control, kMsPMincho, 12);

    SetPixelFont(*ListBox2, kMsGothic, 13);
    // The row height equals the font's 13 pixels, leaving no extra space between lines. The view
    // does not own its delegate, so ListBox2 is also made its parent and deletes it.
    ListBox2->setItemDelegate(new FixedRowHeightDelegate(13, ListBox2));
}

}  // namespace vorlent
