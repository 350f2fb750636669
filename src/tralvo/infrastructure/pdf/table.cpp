/*
 * Builds cells and tables, refusing at construction a shape that later indexing by row and column
 * could not handle.
 */
#include "tralvo/infrastructure/pdf/table.hpp"

#include <numeric>
#include <stdexcept>

namespace tralvo::infrastructure::pdf {

// Copies of the cell share this one const table.
Cell::Cell(Table table) : content_(std::make_shared<const Table>(std::move(table))) {}

Table::Table(std::vector<std::vector<Cell>> rows, std::vector<double> col_widths, TableStyle style,
             int repeat_rows)
    : rows_(std::move(rows)),
      col_widths_(std::move(col_widths)),
      style_(std::move(style)),
      repeat_rows_(repeat_rows) {
    // TableLayout casts this to std::size_t and caps it at the row count, so −1 would turn the
    // whole table into header rows.
    if (repeat_rows_ < 0) throw std::invalid_argument("negative number of header rows");
    for (const auto& row : rows_) {
        if (row.size() != col_widths_.size()) {
            throw std::invalid_argument("table row length differs from the number of columns");
        }
    }
}

double Table::width() const noexcept {
    return std::accumulate(col_widths_.begin(), col_widths_.end(), 0.0);
}

}  // namespace tralvo::infrastructure::pdf
