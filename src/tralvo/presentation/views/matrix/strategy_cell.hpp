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
// again, which may destroy the row whose button was clicked.
//
// A row is one canvas window that draws its text and its delete button, as
// a label and a danger IconButton at its top right would look (row_geometry),
// and the button behaves as that IconButton does: the hover colours and the
// hand cursor while the pointer is over it or mouse button 1 is pressed on
// it, its command when the button is released over it. Every new window
// costs a round trip to the X server, so a list of a thousand strategies
// makes a thousand windows rather than four thousand.
//
// Texts wrap to the section's width: whenever the section's geometry
// changes, every Label below it (the title, the note, the add button's
// glyph) and the rows' texts get the wrap length section_wrap_length of its
// width; after each render of a non-empty list, once Tk is idle, the note
// and the rows get list_wrap_length of the list's width (when the list has
// been laid out by then). New rows take the last of these. A row's text
// never wraps wider than the room beside its delete button, so no line is
// cut off. Until one of them runs, the title and the rows wrap at 200
// pixels. A row shows at most LABEL_TEXT_LIMIT characters of its strategy
// (shown_text), so that no text, however long, asks X for a window larger
// than it can make.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/var.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/views/matrix/matrix_cells.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

struct StrategyCellHandlers {
    std::function<void()> add;
    std::function<void(int index)> remove;
};

// A rectangle of pixels: x1 and y1 inside it, x2 and y2 just past it.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool contains(int x, int y) const noexcept { return x >= x1 && x < x2 && y >= y1 && y < y2; }
    bool operator==(const Box&) const = default;
};

// What a row's layout takes besides its width and its text's height: the
// delete button's size, and a label's inset, its border, highlight and
// padding on each side (Tk's defaults differ between the systems).
struct RowParts {
    int button_width = 1, button_height = 1;  // one pixel without an icon font
    int inset_x = 0, inset_y = 0;
};

// Where the parts of a row `width` pixels wide lie, whose text is
// `text_height` pixels high: as grid lays out a label in a column of weight
// 1 and the delete button at the top right, 4 pixels from it. The label is
// centred on a taller button; the button's glyph label stands inside its
// padding of 5 x 2.
struct RowGeometry {
    int height = 0;
    int text_x = 0, text_y = 0;
    Box button;
    int glyph_x = 0, glyph_y = 0;

    bool operator==(const RowGeometry&) const = default;
};
RowGeometry row_geometry(int width, int text_height, const RowParts& parts) noexcept;
// The room for a row's text: its width less the button, the gap and the
// label's inset; at least 1.
int row_text_room(int width, const RowParts& parts) noexcept;

// One rendered list entry.
struct StrategyRow {
    std::string canvas;   // the row's window
    std::string text;     // "1. " and the strategy as shown
    int wrap = 0;         // the text's wrap length
    Box button;           // the delete button, in the canvas
    int width = 0;        // the width it is laid out for; 0 before the list's layout
    int text_height = 0;  // 0 until measured for the present wrap
    int text_y = 0;
    int height = 0;  // the canvas's height as last asked
    std::string text_item, button_item,
        glyph_item;  // the canvas items; no glyph without an icon font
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
    const RowParts& row_parts() const noexcept { return parts_; }

  private:
    void build() override;
    void bind_rows();
    // Gives the Labels below the section, or the note and the rows, the
    // wrap length `wrap`.
    void wrap_section(int wrap);
    void wrap_list(int wrap);
    // The steps of render: the rows from index `count` on destroyed; the
    // empty list's note made once, or destroyed; a kept row given its new
    // text; row k made; the list's wrap once Tk is idle. Rows are laid out
    // for rows `width` wide (0 before the list's layout).
    void drop_rows_from(std::size_t count);
    void show_empty_note();
    void drop_empty_note();
    void retext_row(StrategyRow& row, std::string text, int width);
    void add_row(std::size_t k, std::string text, int width);
    void wrap_list_when_laid_out();
    // Lays the rows out for the list's present width and the wrap length.
    void lay_out_rows();
    void lay_out(StrategyRow& row, int width);
    // The rows' width as the list's width gives it; 0 before its layout.
    int row_width() const;
    // The row whose canvas is `canvas`.
    std::optional<std::size_t> row_at(const std::string& canvas) const;
    void show_button(std::size_t k, bool hover);
    void on_pointer(const std::string& canvas, int x, int y);
    void on_press(const std::string& canvas, int x, int y);
    void on_release(const std::string& canvas, int x, int y);

    Theme& theme_;
    const Palette& colors_;
    const ButtonColors danger_;
    StrategyCell cell_;
    StrategyCellHandlers handlers_;
    tk::Var entry_text_;
    std::string head_label_;
    std::string list_;
    std::string entry_;
    std::shared_ptr<IconButton> add_;
    std::vector<StrategyRow> rows_;
    std::unordered_map<std::string, std::size_t> row_of_canvas_;
    std::string empty_note_;
    std::string rows_tag_;  // the binding tag of every row's canvas
    std::string toplevel_;
    std::optional<tk::Font> glyph_font_;  // none without an icon font
    std::string glyph_;
    RowParts parts_;
    std::optional<std::size_t> hovered_;
    std::optional<std::size_t> pressed_;
    int wrap_ = 0;  // the wrap length the list last got; 0 before any
};

// The wrap length for the Labels of a section `width` pixels wide:
// width - 50, at least 110.
int section_wrap_length(int width) noexcept;
// The wrap length for the Labels of a list `width` pixels wide: width - 40,
// at least 110.
int list_wrap_length(int width) noexcept;

}  // namespace tralvo::presentation
