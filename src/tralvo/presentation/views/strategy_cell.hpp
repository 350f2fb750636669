#pragma once

// StrategyCellSection: one cell of the strategy editor. A ringed surface
// frame with a head (the cell's colour swatch and title), the numbered list
// of the cell's strategies, each row with its delete button, and an input
// row: a single-line entry and an add button.
//
//   auto so = tk::create<StrategyCellSection>(grid, theme, "SO", StrategyCellHandlers{
//       .add = [weak] { ... so->entry_text().get() ... },
//       .remove = [weak](int index) { ... }});
//   so->render(service.strategies()["SO"]);
//
// The add button and Return in the entry run `add`; a row's delete button
// runs `remove` with the row's index. A handler may render the section
// again, which destroys the rows and so the button that was clicked.
//
// Labels wrap to the section's width: whenever the section's geometry
// changes, every Label below it gets the wrap length section_wrap_length of
// its width; after each render of a non-empty list, once Tk is idle, every
// Label below the list gets list_wrap_length of the list's width. A row's
// text never wraps wider than the room beside its delete button, so no line
// is cut off. Until one of them runs, the title wraps at 200 pixels and the
// rows do not wrap.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/var.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

struct StrategyCellHandlers {
    std::function<void()> add;
    std::function<void(int index)> remove;
};

// One rendered list entry.
struct StrategyRow {
    std::string frame;
    std::string label;  // "1. " and the text
    std::shared_ptr<IconButton> remove;
};

class StrategyCellSection : public tk::Widget {
  public:
    StrategyCellSection(const std::string& parent, Theme& theme, std::string cell,
                        StrategyCellHandlers handlers);

    // Replaces the list's rows with `items`, numbered from 1, or with the
    // note "Belum ada strategi." when there are none. The entry is left as
    // it is.
    void render(const std::vector<std::string>& items);

    const std::string& cell() const noexcept { return cell_; }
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
    // Wraps every Label below `widget` at `wrap`, then fits the rows.
    void wrap_labels(const std::string& widget, int wrap);
    // Narrows the row text's wrap to the room inside the label where the
    // last wrap is wider; once laid out, a label's width is the room beside
    // its button.
    void fit_row_text(const std::string& label);

    Theme& theme_;
    const Palette& colors_;
    std::string cell_;
    StrategyCellHandlers handlers_;
    tk::Var entry_text_;
    std::string head_label_;
    std::string list_;
    std::string entry_;
    std::shared_ptr<IconButton> add_;
    std::vector<StrategyRow> rows_;
    std::string empty_note_;
    int wrap_ = 0;  // the wrap length last given; 0 before any
};

// The wrap length for the Labels of a section `width` pixels wide:
// width - 50, at least 110.
int section_wrap_length(int width) noexcept;
// The wrap length for the Labels of a list `width` pixels wide: width - 40,
// at least 110.
int list_wrap_length(int width) noexcept;

// Gives every classic Label below `widget`, at any depth, the wrap length
// `wrap` in pixels.
void apply_wraplength(const std::string& widget, int wrap);

}  // namespace tralvo::presentation
