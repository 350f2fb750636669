#pragma once

// A table measured for drawing: every cell's content wrapped to its column,
// every cell's style resolved, every row's height known.
//
// Geometry, y upwards, for a cell at (cx, ry) of width cw in a row of height
// rh, holding content w wide and h high, with paddings lp, rp, tp, bp:
//   left   x = cx + lp            bottom  y = ry + bp
//   right  x = cx + cw − rp − w   top     y = ry + rh − tp − h
//   centre x = cx + (cw + lp − rp − w) / 2
//   middle y = ry + (bp + rh − tp − h) / 2
// A row is as high as its tallest content plus that cell's top and bottom
// padding.

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/table.hpp"
#include "tralvo/infrastructure/pdf/text_block.hpp"

namespace tralvo::infrastructure::pdf {

struct CellStyle {
    double left_padding = 6.0;
    double right_padding = 6.0;
    double top_padding = 3.0;
    double bottom_padding = 3.0;
    VAlign valign = VAlign::bottom;
    Alignment align = Alignment::left;
};

class TableLayout;

struct LaidCell {
    std::variant<std::monostate, TextBlock, std::shared_ptr<const TableLayout>, Drawing> content;
    double width = 0.0;  // of the content
    double height = 0.0;
};

struct LaidRow {
    std::size_t source_row = 0;  // the table row whose styles it takes
    std::vector<LaidCell> cells;
    double height = 0.0;
};

class TableLayout {
  public:
    explicit TableLayout(const Table& table);

    double width() const noexcept;
    double height() const noexcept;  // of all rows
    std::size_t header_rows() const noexcept { return header_rows_; }
    const std::vector<LaidRow>& rows() const noexcept { return rows_; }
    const CellStyle& cell_style(std::size_t col, std::size_t row) const noexcept {
        return styles_[row * col_widths_.size() + col];
    }

    // Cuts `row` between text lines so that its first part is at most
    // `height` high; the second part takes the rest of every cell, with the
    // same styles. Gives nothing when no cell can give a line to the first
    // part or when content that cannot be cut does not fit.
    std::optional<std::pair<LaidRow, LaidRow>> split_row(const LaidRow& row, double height) const;

    // Draws `rows` one below the other, the first with its top at `top`:
    // backgrounds, then contents, then grid lines.
    void draw(Canvas& canvas, double x, double top, std::span<const LaidRow* const> rows) const;

  private:
    double row_height(const LaidRow& row) const noexcept;
    void draw_backgrounds(Canvas& canvas, std::span<const LaidRow* const> rows,
                          std::span<const double> xs, std::span<const double> tops) const;
    void draw_grid(Canvas& canvas, std::span<const LaidRow* const> rows, std::span<const double> xs,
                   std::span<const double> tops) const;
    void draw_cell(Canvas& canvas, const LaidCell& cell, const CellStyle& style, double cx,
                   double cw, double ry, double rh) const;

    std::vector<double> col_widths_;
    TableStyle commands_;
    std::vector<CellStyle> styles_;  // row by row
    std::vector<LaidRow> rows_;
    std::size_t header_rows_ = 0;
};

}  // namespace tralvo::infrastructure::pdf
