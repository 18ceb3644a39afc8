#include "spreadsheet/cell_formats.h"

namespace vorlent::spreadsheet_import {

std::size_t NumberFormatStyles::commit_number_format() {
    formats_.push_back({formatId_, ShapeOfFormatCode(formatCode_)});
    formatId_ = 0;
    formatCode_.clear();
    return formats_.size() - 1;
}

std::size_t NumberFormatStyles::commit_cell_xf() {
    // A cell format names its number format by the file's id: a format of
    // the file's own, or one of the built-in ones.
    NumberShape shape = ShapeOfBuiltInFormat(xfFormat_);
    for (const CustomFormat& format : formats_)
        if (format.id == xfFormat_) shape = format.shape;
    cellXfs_.push_back(shape);
    xfFormat_ = 0;
    return cellXfs_.size() - 1;
}

NumberShape NumberFormatStyles::ShapeOfCellFormat(std::size_t xf) const {
    return xf < cellXfs_.size() ? cellXfs_[xf] : NumberShape();
}

}  // namespace vorlent::spreadsheet_import
