#pragma once

// A table: rows of cells, column widths in points, a style, and the number
// of header rows drawn again at the top of every page it continues on.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/drawing.hpp"
#include "tralvo/infrastructure/pdf/paragraph.hpp"
#include "tralvo/infrastructure/pdf/table_style.hpp"

namespace tralvo::infrastructure::pdf {

class Table;

// What a cell holds. Plain text is set in Helvetica 10 pt on a 12 pt leading,
// one line per "\n"-separated part, aligned by the cell's alignment; a
// paragraph wraps to the cell's width less its left and right padding; a
// table or drawing keeps its own size.
class Cell {
  public:
    using Content =
        std::variant<std::monostate, std::string, Paragraph, std::shared_ptr<const Table>, Drawing>;

    Cell() = default;
    Cell(std::string text) : content_(std::move(text)) {}
    Cell(const char* text) : content_(std::string(text)) {}
    Cell(Paragraph paragraph) : content_(std::move(paragraph)) {}
    Cell(Table table);
    Cell(Drawing drawing) : content_(std::move(drawing)) {}

    const Content& content() const noexcept { return content_; }

  private:
    Content content_;
};

class Table {
  public:
    // Throws std::invalid_argument when a row's length differs from the
    // number of columns or `repeat_rows` is negative.
    Table(std::vector<std::vector<Cell>> rows, std::vector<double> col_widths,
          TableStyle style = {}, int repeat_rows = 0);

    const std::vector<std::vector<Cell>>& rows() const noexcept { return rows_; }
    const std::vector<double>& col_widths() const noexcept { return col_widths_; }
    const TableStyle& style() const noexcept { return style_; }
    int repeat_rows() const noexcept { return repeat_rows_; }

    double width() const noexcept;

  private:
    std::vector<std::vector<Cell>> rows_;
    std::vector<double> col_widths_;
    TableStyle style_;
    int repeat_rows_;
};

}  // namespace tralvo::infrastructure::pdf
