#pragma once

// A table on its way down the pages. Each part starts with the header rows;
// the table breaks between rows, after the last row that fits, as long as at
// least one row beyond the header fits, and otherwise moves to the next
// frame. A row too tall for any frame is cut between text lines instead,
// every cell at the same height, and goes on in a row with the same styles.

#include <cstddef>
#include <optional>

#include "tralvo/infrastructure/pdf/table_layout.hpp"

namespace tralvo::infrastructure::pdf {

class TableFlow {
  public:
    explicit TableFlow(const Table& table) : layout_(table), next_(layout_.header_rows()) {}

    double width() const noexcept { return layout_.width(); }
    bool done() const noexcept { return done_; }

    // Draws as much of what is left as fits in `available` points below
    // `top`, with the left edge at `x`, and returns the height drawn. Gives
    // nothing when the part had better start on the next frame, which is
    // `frame_height` high. When even an empty frame cannot take what comes
    // next, throws AppError(kTallRowError).
    std::optional<double> place(Canvas& canvas, double x, double top, double available,
                                double frame_height);

  private:
    TableLayout layout_;
    std::size_t next_;                // the next body row
    std::optional<LaidRow> carried_;  // the rest of row `next_` after a cut
    bool done_ = false;
};

}  // namespace tralvo::infrastructure::pdf
