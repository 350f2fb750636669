#pragma once

// StrategyCellSection: one cell of the strategy editor. A ringed surface
// frame with a head (the cell's colour swatch and title), the numbered list
// of the cell's strategies, each row with its delete button, and an input
// row: a single-line entry and an add button.
//
//   auto so = tk::create<StrategyCellSection>(grid, theme, StrategyCell::SO, StrategyCellHandlers{
//       .add = [weak] { ... so->entry_text().get() ... },
//       .remove = [weak](int index) { ... }});
//   so->render(*service.strategies().find(code(StrategyCell::SO)));
//
// The add button and Return in the entry run `add`; a row's delete button
// runs `remove` with the row's index. A handler may render the section
// again, which may destroy the row and so the button that was clicked.
//
// Labels wrap to the section's width: whenever the section's geometry
// changes, every Label below it (the title, the note or the rows, the
// buttons' glyphs) gets the wrap length section_wrap_length of its width;
// after each render of a non-empty list, once Tk is idle, every Label below
// the list gets list_wrap_length of the list's width (when the list has
// been laid out by then). New rows take the last of these. A row's text never
// wraps wider than the room beside its delete button, so no line is cut
// off. Until one of them runs, the title wraps at 200 pixels and the rows
// do not wrap.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/var.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/views/matrix_cells.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

struct StrategyCellHandlers {
    std::function<void()> add;
    std::function<void(int index)> remove;
};

// One rendered list entry.
struct StrategyRow {
    std::string frame;
    std::string label;  // shows `text`
    std::shared_ptr<IconButton> remove;
    std::string text;  // "1. " and the strategy
    int wrap = 0;      // the label's wrap length
};

class StrategyCellSection : public tk::Widget {
  public:
    StrategyCellSection(const std::string& parent, Theme& theme, StrategyCell cell,
                        StrategyCellHandlers handlers);

    // Shows `items` as the list's rows, numbered from 1, or the note "Belum
    // ada strategi." when there are none. The rows that both lists have keep
    // their windows, with the new texts; the others are made or destroyed.
    // The entry is left as it is.
    void render(const std::vector<std::string>& items);

    StrategyCell cell() const noexcept { return cell_; }
    // What the entry holds.
    tk::Var& entry_text() noexcept { return entry_text_; }

    const std::string& head_label() const noexcept { return head_label_; }
    const std::string& list_frame() const noexcept { return list_; }
    const std::string& entry() const noexcept { return entry_; }
    const IconButton& add_button() const noexcept { return *add_; }
    // The rows of the last render; none for an empty list.
    const std::vector<StrategyRow>& rows() const noexcept { return rows_; }
    // The note of an empty list, or "" while rows show.
    const std::string& empty_note() const noexcept { return empty_note_; }

  private:
    void build() override;
    // Gives the Labels below the section, or below the list, the wrap
    // length `wrap`.
    void wrap_section(int wrap);
    void wrap_list(int wrap);
    // Gives the row's text the list's wrap length, or the room inside its
    // label where that is narrower (once laid out, the label's width is the
    // room beside its button).
    void fit_row_text(StrategyRow& row);

    // The steps of render: the rows from index `count` on destroyed; the
    // empty list's note made once, or destroyed; a kept row given its new
    // text; a new row at index `k`; the list's wrap once Tk is idle.
    void drop_rows_from(std::size_t count);
    void show_empty_note();
    void drop_empty_note();
    void retext_row(StrategyRow& row, std::string text);
    void add_row(std::size_t k, std::string text, const std::string& remove_glyph);
    void wrap_list_when_laid_out();

    Theme& theme_;
    const Palette& colors_;
    StrategyCell cell_;
    StrategyCellHandlers handlers_;
    tk::Var entry_text_;
    std::string head_label_;
    std::string list_;
    std::string entry_;
    std::shared_ptr<IconButton> add_;
    std::vector<StrategyRow> rows_;
    std::string empty_note_;
    int wrap_ = 0;         // the wrap length the list's Labels last got; 0 before any
    int text_inset_ = -1;  // a row label's border and padding, both sides; -1 unknown
};

// The wrap length for the Labels of a section `width` pixels wide:
// width - 50, at least 110.
int section_wrap_length(int width) noexcept;
// The wrap length for the Labels of a list `width` pixels wide: width - 40,
// at least 110.
int list_wrap_length(int width) noexcept;

}  // namespace tralvo::presentation
