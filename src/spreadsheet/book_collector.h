#pragma once
// The receiving end of liborcus's import filters: keeps each sheet's cells as
// the texts a spreadsheet shows, and nothing else of the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <orcus/spreadsheet/import_interface.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "spreadsheet/cell_formats.h"
#include "spreadsheet/spreadsheet_reader.h"

namespace vorlent::spreadsheet_import {

// More cells than this (repeated rows and columns included) end the reading:
// a few kilobytes of .ods can ask for billions of repeated cells. Fuzz
// builds take a lower limit: inputs that repeat a cell toward the full one
// take seconds each and starve the search.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr std::size_t kMaxCells = 200'000;
#else
inline constexpr std::size_t kMaxCells = 20'000'000;
#endif

// Thrown from inside the import when the file holds more than kMaxCells cells.
struct TooManyCells {};

class SharedStrings final : public orcus::spreadsheet::iface::import_shared_strings {
public:
    std::size_t append(std::string_view s) override;
    std::size_t add(std::string_view s) override;
    void set_segment_font(std::size_t) override {}
    void set_segment_bold(bool) override {}
    void set_segment_italic(bool) override {}
    void set_segment_font_name(std::string_view) override {}
    void set_segment_font_size(double) override {}
    void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t) override {
    }
    void append_segment(std::string_view s) override { segments_ += s; }
    std::size_t commit_segments() override;

    // The string of `index`; nullopt past the last.
    std::optional<std::string_view> Find(std::size_t index) const;

private:
    std::size_t Store(std::string_view s);

    // One after another in one text: an .ods hands over every cell's text
    // here, numbers' too, and a std::string each took 32 bytes or more.
    std::string texts_;
    std::vector<std::uint32_t> ends_;  // where each string ends in texts_
    std::unordered_map<std::string, std::size_t> indexOf_;
    std::string segments_;
};

class SheetCollector;

// Cell addresses in A1 form ("B2", "$B$2", "A1:C5"), as the .xlsx reader
// asks for them. Throws std::invalid_argument for anything else.
class A1Resolver final : public orcus::spreadsheet::iface::import_reference_resolver {
public:
    orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override;
    orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override;
};

// A formula cell: only its cached result is kept.
class FormulaCollector final : public orcus::spreadsheet::iface::import_formula {
public:
    explicit FormulaCollector(SheetCollector& sheet) : sheet_(sheet) {}
    void set_position(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col) override;
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view) override {}
    void set_shared_formula_index(std::size_t) override {}
    void set_result_string(std::string_view value) override {
        result_ = value;
        isNumber_ = false;
    }
    void set_result_value(double value) override {
        result_ = ShortestNumberText(value);
        isNumber_ = true;
    }
    void set_result_bool(bool value) override {
        result_ = value ? "TRUE" : "FALSE";
        isNumber_ = false;
    }
    void set_result_empty() override { result_.clear(); }
    void commit() override;

private:
    SheetCollector& sheet_;
    orcus::spreadsheet::row_t row_ = 0;
    orcus::spreadsheet::col_t column_ = 0;
    std::string result_;
    bool isNumber_ = false;
};

class SheetCollector final : public orcus::spreadsheet::iface::import_sheet {
public:
    SheetCollector(std::string_view name, const SharedStrings& strings, const NumberFormatStyles& styles,
                   const DateSettings& dates, std::size_t& cellCount)
        : strings_(strings), styles_(styles), dates_(dates), cellCount_(cellCount), formula_(*this) {
        sheet_.name = name;
    }

    orcus::spreadsheet::iface::import_formula* get_formula() override { return &formula_; }

    void set_auto(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view s) override;
    void set_string(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col,
                    orcus::spreadsheet::string_id_t sindex) override;
    void set_value(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, double value) override;
    void set_bool(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, bool value) override;
    void set_date_time(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, int year, int month,
                       int day, int hour, int minute, double second) override;
    void set_format(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::size_t xf) override;
    void set_format(orcus::spreadsheet::row_t row_start, orcus::spreadsheet::col_t col_start,
                    orcus::spreadsheet::row_t row_end, orcus::spreadsheet::col_t col_end,
                    std::size_t xf) override;
    void fill_down_cells(orcus::spreadsheet::row_t src_row, orcus::spreadsheet::col_t src_col,
                         orcus::spreadsheet::row_t range_size) override;
    orcus::spreadsheet::range_size_t get_sheet_size() const override;

    const std::string& Name() const { return sheet_.name; }
    void Put(orcus::spreadsheet::row_t row, orcus::spreadsheet::col_t col, std::string_view text,
             bool isNumber = false);
    // Puts the cells in row order, then column order; of two cells at one
    // place the later one stays.
    SpreadsheetSheet Finish();

private:
    // Cells given a cell format: those of a date, time or percent format
    // get their number shown as text.
    struct ShapedRange {
        std::uint32_t firstRow, firstColumn, lastRow, lastColumn, xf;
    };
    // A cell as it comes: its text in texts_. A third of a SpreadsheetCell,
    // while liborcus holds the whole unpacked part.
    struct PendingCell {
        std::uint32_t row;
        std::uint32_t column : 31;
        std::uint32_t isNumber : 1;
        std::uint32_t textStart, textLength;
    };

    // `cells`, in row, then column order, each place once: the number cells
    // of a date, time or percent format get that text instead.
    void ShowShapedNumbers(std::vector<PendingCell>& cells);

    // The cells as they come, in blocks of kBlockCells, made into sheet_'s
    // cells by Finish: one vector that doubled would hold, while it moved,
    // half as much again as all the cells, at the height of the import.
    static constexpr std::size_t kBlockCells = 4096;
    std::vector<std::vector<PendingCell>> blocks_;
    std::string texts_;
    SpreadsheetSheet sheet_;
    const SharedStrings& strings_;
    const NumberFormatStyles& styles_;
    const DateSettings& dates_;
    std::vector<ShapedRange> shaped_;  // in the order given; a later one wins
    std::size_t& cellCount_;
    FormulaCollector formula_;
};

class BookCollector final : public orcus::spreadsheet::iface::import_factory {
public:
    orcus::spreadsheet::iface::import_shared_strings* get_shared_strings() override { return &strings_; }
    orcus::spreadsheet::iface::import_styles* get_styles() override { return &styles_; }
    orcus::spreadsheet::iface::import_global_settings* get_global_settings() override { return &dates_; }
    orcus::spreadsheet::iface::import_reference_resolver* get_reference_resolver(
        orcus::spreadsheet::formula_ref_context_t) override {
        return &resolver_;
    }
    orcus::spreadsheet::iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t sheet_index,
                                                          std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(std::string_view name) override;
    orcus::spreadsheet::iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t sheet_index) override;
    void finalize() override {}

    SpreadsheetBook TakeBook();
    // What the file's cell format `xf` makes of a number: the text of a
    // date, time or percentage, or nothing for a plain number.
    std::optional<std::string> ShapedNumberText(double value, std::size_t xf) const;

private:
    SharedStrings strings_;
    NumberFormatStyles styles_;
    DateSettings dates_;
    A1Resolver resolver_;
    std::vector<std::unique_ptr<SheetCollector>> collectors_;
    std::size_t cellCount_ = 0;
};

}  // namespace vorlent::spreadsheet_import
