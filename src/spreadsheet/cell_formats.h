/*
 * Takes in what liborcus reports of a file's styles and global settings, and keeps the little that
 * decides how a number cell is shown. For styles, setters fill pending fields and a commit call
 * closes the entry, so the setters must run before their commit. ShapeOfCellFormat is then asked
 * with the index of a cell format. Fonts, fills, borders and protections are only counted. The
 * date origin travels separately through DateSettings; the two classes share no state.
 */
#pragma once
// The styles and date system of a file as liborcus hands them over: what a
// number cell's format makes of it (analysis/cell_texts.h), so that a date, a
// time or a percentage is shown as a spreadsheet shows it and read as text,
// not as a score.

#include <cstddef>
#include <optional>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/cell_texts.h"

namespace vorlent::spreadsheet_import {

// The styles of a file, as far as they tell the shape of number cells: the
// number formats and the cell formats (xf) that use them. Everything else
// of the styles is let go.
class NumberFormatStyles final : public orcus::spreadsheet::iface::import_styles {
public:
    // The shape of the cell format `xf` given to a cell.
    NumberShape ShapeOfCellFormat(std::size_t xf) const;

    void set_number_format_count(std::size_t) override {}
    // Held until commit_number_format closes the entry. The code below is copied into a string,
    // since the view's bytes belong to the caller.
    void set_number_format_identifier(std::size_t id) override { formatId_ = id; }
    void set_number_format_code(std::string_view code) override { formatCode_ = code; }
    std::size_t commit_number_format() override;

    // One pending field serves three kinds of entry: cell formats, cell style formats and dxfs.
    void set_xf_number_format(std::size_t index) override { xfFormat_ = index; }
    std::size_t commit_cell_xf() override;
    // Style formats are only numbered, but the pending number format must still be cleared:
    // otherwise one set for a style would stick to the next cell format that sets none. The result
    // is a zero-based index, 0 for the first call and 1 for the second.
    std::size_t commit_cell_style_xf() override {
        xfFormat_ = 0;
        return ++styleXfs_ - 1;
    }
    // The same reset as for style formats, with a count of its own.
    std::size_t commit_dxf() override {
        xfFormat_ = 0;
        return ++dxfs_ - 1;
    }

    // From here on the setters drop their values, since none of them bears on a number's shape.
    // The commits still return a running index per kind, so the third font gets 2 however many
    // fills came between.
    void set_font_count(std::size_t) override {}
    void set_font_bold(bool) override {}
    void set_font_italic(bool) override {}
    void set_font_name(std::string_view) override {}
    void set_font_size(double) override {}
    void set_font_underline(orcus::spreadsheet::underline_t) override {}
    void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
    void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
    void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
    void set_font_underline_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                  orcus::spreadsheet::color_elem_t,
                                  orcus::spreadsheet::color_elem_t) override {}
    void set_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                        orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t) override {}
    void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
    void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
    void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
    std::size_t commit_font() override { return ++fonts_ - 1; }
    void set_fill_count(std::size_t) override {}
    void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t) override {}
    void set_fill_fg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    void set_fill_bg_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                           orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {}
    std::size_t commit_fill() override { return ++fills_ - 1; }
    void set_border_count(std::size_t) override {}
    void set_border_style(orcus::spreadsheet::border_direction_t,
                          orcus::spreadsheet::border_style_t) override {}
    void set_border_color(orcus::spreadsheet::border_direction_t, orcus::spreadsheet::color_elem_t,
                          orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                          orcus::spreadsheet::color_elem_t) override {}
    void set_border_width(orcus::spreadsheet::border_direction_t, double, orcus::length_unit_t) override {}
    std::size_t commit_border() override { return ++borders_ - 1; }
    void set_cell_hidden(bool) override {}
    void set_cell_locked(bool) override {}
    void set_cell_print_content(bool) override {}
    void set_cell_formula_hidden(bool) override {}
    std::size_t commit_cell_protection() override { return ++protections_ - 1; }
    void set_cell_xf_count(std::size_t) override {}
    void set_cell_style_xf_count(std::size_t) override {}
    void set_dxf_count(std::size_t) override {}
    void set_xf_font(std::size_t) override {}
    void set_xf_fill(std::size_t) override {}
    void set_xf_border(std::size_t) override {}
    void set_xf_protection(std::size_t) override {}
    void set_xf_style_xf(std::size_t) override {}
    void set_xf_apply_alignment(bool) override {}
    void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
    void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
    void set_cell_style_count(std::size_t) override {}
    void set_cell_style_name(std::string_view) override {}
    void set_cell_style_xf(std::size_t) override {}
    void set_cell_style_builtin(std::size_t) override {}
    void set_cell_style_parent_name(std::string_view) override {}
    std::size_t commit_cell_style() override { return ++cellStyles_ - 1; }

private:
    // The id is stored because it need not equal the entry's place in formats_. Of the format code
    // only the resulting shape is kept, not the text.
    struct CustomFormat {
        std::size_t id;
        NumberShape shape;
    };
    std::vector<CustomFormat> formats_;  // in the order committed
    std::vector<NumberShape> cellXfs_;   // per cell format, in the order committed
    std::size_t formatId_ = 0;
    std::string formatCode_;
    // 0 also stands for an entry that named no number format, which is why the commits above go
    // back to it.
    std::size_t xfFormat_ = 0;
    std::size_t styleXfs_ = 0, dxfs_ = 0, fonts_ = 0, fills_ = 0, borders_ = 0, protections_ = 0,
                cellStyles_ = 0;
};

// The date system of the file (1900 or 1904).
class DateSettings final : public orcus::spreadsheet::iface::import_global_settings {
public:
    // A file that never states its origin keeps OriginDate's own defaults.
    void set_origin_date(int year, int month, int day) override { origin_ = {year, month, day}; }
    // Stored only so that get_default_formula_grammar can give back what was set; it is unknown
    // until then.
    void set_default_formula_grammar(orcus::spreadsheet::formula_grammar_t grammar) override {
        grammar_ = grammar;
    }
    orcus::spreadsheet::formula_grammar_t get_default_formula_grammar() const override { return grammar_; }
    void set_character_set(orcus::character_set_t) override {}

    // A reference into this object: it must not outlive the settings, and a later set_origin_date
    // changes what it shows.
    const OriginDate& Origin() const { return origin_; }

private:
    OriginDate origin_;
    orcus::spreadsheet::formula_grammar_t grammar_ = orcus::spreadsheet::formula_grammar_t::unknown;
};

}  // namespace vorlent::spreadsheet_import
