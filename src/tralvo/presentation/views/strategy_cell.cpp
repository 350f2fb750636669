/*
 * Draws one strategy cell: a title, a numbered list and an entry with an add button. The
 * constructor lays out the frames, build() adds the button and the event bindings, and render()
 * matches the rows to the given items by position. Clicks only call the handlers; the list itself
 * changes with the next render(). Wrap lengths follow the width at three points: when the section
 * is resized, when idle after a render with items, and when a row's label is resized.
 */
#include "tralvo/presentation/views/strategy_cell.hpp"

#include <algorithm>
#include <utility>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/views/matrix_cells.hpp"

namespace tralvo::presentation {
namespace {

// Lower bound of both width rules. It keeps a narrow cell from producing zero or less, which Tk
// takes as no wrapping at all.
constexpr int kLeastWrap = 110;
// Serves the title only until the first <Configure> event brings the real width.
constexpr int kHeadWrap = 200;

// "1. " and the text, for the row at index k.
std::string row_text(std::size_t k, const std::string& item) {
    return std::to_string(k + 1) + ". " + item;
}

// Sets a label's wrap length unless it has it already (a change lays its
// text out again).
void set_wrap(const std::string& label, int wrap) {
    if (wrap_length(label) != wrap) set_wrap_length(label, wrap);
}

void set_wrap(const IconButton& button, int wrap) {
    if (button.glyph_label()) set_wrap(*button.glyph_label(), wrap);
    if (button.text_label()) set_wrap(*button.text_label(), wrap);
}

}  // namespace

// A width of 300 gives 250; a width of 120 would give 70 and is raised to 110.
int section_wrap_length(int width) noexcept {
    return std::max(width - 50, kLeastWrap);
}

int list_wrap_length(int width) noexcept {
    return std::max(width - 40, kLeastWrap);
}

// Leaves add_ unset, and wrap_section() dereferences it, so build() has to run before any wrapping
// of the section.
StrategyCellSection::StrategyCellSection(const std::string& parent, Theme& theme, StrategyCell cell,
                                         StrategyCellHandlers handlers)
    : tk::Widget(tk::new_path(parent)),
      theme_(theme),
      colors_(theme.colors()),
      cell_(cell),
      handlers_(std::move(handlers)) {
    const Palette& c = colors_;
    frame_at(path(), {.bg = c.surface, .ring = c.border});

    const std::string head = frame(path(), {.bg = c.surface});
    pack(head, {.fill = Fill::X, .padx = 8, .pady = {8, 0}});
    const std::string swatch = frame(head, {.bg = cell_color(c, cell_), .width = 8, .height = 8});
    pack(swatch, {.side = Side::Left, .pady = {3, 0}});
    head_label_ = label(head, {.text = std::string(cell_title(cell_)),
                               .bg = c.surface,
                               .fg = c.text,
                               .size = 9,
                               .font_style = FontStyle::Bold,
                               .anchor = Anchor::W,
                               .justify = Justify::Left,
                               .wraplength = kHeadWrap});
    pack(head_label_, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = {6, 0}});

    list_ = frame(path(), {.bg = c.surface_alt, .ring = c.border});
    pack(list_, {.fill = Fill::Both, .expand = true, .padx = 8, .pady = {6, 6}});

    const std::string input = frame(path(), {.bg = c.surface});
    pack(input, {.fill = Fill::X, .padx = 8, .pady = {0, 8}});
    entry_ = tk::new_path(input);
    // The one-pixel highlight ring serves as the outline, since -bd 0 removes the entry's own
    // border.
    tk::call("entry", entry_, "-textvariable", entry_text_, "-bg", c.surface_alt, "-fg", c.text,
             "-insertbackground", c.text, "-highlightbackground", c.border, "-highlightthickness",
             1, "-bd", 0);
    pack(entry_, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = {0, 6}, .ipady = 3});
}

void StrategyCellSection::build() {
    // Shared by the button and the Return key; with no handler set, both do nothing.
    const auto add = [this] {
        if (handlers_.add) handlers_.add();
    };
    const std::string input = parent_of(entry_);
    add_ = tk::create<IconButton>(
        input, theme_, guarded(add),
        IconButtonOptions{
            .glyph = glyph("add", path()), .kind = ButtonKind::Primary, .padx = 7, .pady = 5});
    // Packed before the entry, so that the button keeps its size and the
    // entry takes what is left of a narrow cell.
    pack(add_->path(), {.side = Side::Right, .before = entry_});
    bind_on(entry_, "<Return>", add);
    bind("<Configure>", [this](const tk::Event& event) {
        if (event.width) wrap_section(section_wrap_length(*event.width));
    });
}

// The list gets the title's wrap here, while wrap_list_when_laid_out() derives it from the list's
// own width.
void StrategyCellSection::wrap_section(int wrap) {
    set_wrap(head_label_, wrap);
    set_wrap(*add_, wrap);
    wrap_list(wrap);
}

void StrategyCellSection::wrap_list(int wrap) {
    // Stored first, because fit_row_text() reads it, both in this loop and later when a single
    // label is resized.
    wrap_ = wrap;
    if (!empty_note_.empty()) set_wrap(empty_note_, wrap);
    for (StrategyRow& row : rows_) {
        fit_row_text(row);
        set_wrap(*row.remove, wrap);
    }
}

// Narrows the list's wrap to what this row's label can show beside its button. With wrap_ at 250
// and an inset of 4, a label 200 wide gets 196, and one 300 wide keeps 250.
void StrategyCellSection::fit_row_text(StrategyRow& row) {
    if (wrap_ <= 0) return;  // no wrap given yet
    int wrap = wrap_;
    const int width = winfo(WindowMetric::Width, row.label);
    if (width > 1) {  // laid out
        // A negative inset means not measured yet. One measurement serves all rows, as add_row()
        // gives their labels the same style.
        if (text_inset_ < 0) text_inset_ = text_inset(row.label);
        wrap = std::max(std::min(wrap, width - text_inset_), 1);
    }
    // Ends a possible loop: a new wrap can resize the label, whose <Configure> event leads back
    // here with the same result.
    if (wrap == row.wrap) return;
    set_wrap_length(row.label, wrap);
    row.wrap = wrap;
}

// Going from A, B, C to B, C retexts the first two rows to "1. B" and "2. C" and destroys the
// third, whichever item was removed.
void StrategyCellSection::render(const std::vector<std::string>& items) {
    // Rows that stay keep their windows (row k keeps index k and its
    // button); only their texts change.
    const std::size_t kept = std::min(rows_.size(), items.size());
    drop_rows_from(kept);
    if (items.empty()) {
        show_empty_note();
        return;
    }
    // Has to go before rows are added, or the note would stay above them.
    drop_empty_note();
    for (std::size_t k = 0; k < kept; ++k)
        retext_row(rows_[k], row_text(k, items[k]));
    const std::string remove_glyph = glyph("delete", path());
    rows_.reserve(items.size());
    for (std::size_t k = kept; k < items.size(); ++k)
        add_row(k, row_text(k, items[k]), remove_glyph);
    wrap_list_when_laid_out();
}

void StrategyCellSection::drop_rows_from(std::size_t count) {
    if (rows_.size() <= count) return;
    // A single destroy command takes all the frames, and Tk destroys the labels and buttons inside
    // them too.
    std::vector<tk::Obj> words{"destroy"};
    for (std::size_t k = count; k < rows_.size(); ++k)
        words.emplace_back(rows_[k].frame);
    rows_.resize(count);
    tk::call_words(words);
}

void StrategyCellSection::show_empty_note() {
    if (!empty_note_.empty()) return;
    empty_note_ = label(list_, {.text = "Belum ada strategi.",
                                .bg = colors_.surface_alt,
                                .fg = colors_.muted,
                                .size = 9,
                                .anchor = Anchor::W,
                                .justify = Justify::Left});
    pack(empty_note_, {.fill = Fill::X, .padx = 8, .pady = 8});
}

void StrategyCellSection::drop_empty_note() {
    if (empty_note_.empty()) return;
    tk::call("destroy", empty_note_);
    // The path doubles as the flag that the note exists; left set, it would stop the note from
    // being created again and have wrap_list() address a destroyed label.
    empty_note_.clear();
}

void StrategyCellSection::retext_row(StrategyRow& row, std::string text) {
    // The stored text includes the number, so an unchanged row costs no Tk call.
    if (text == row.text) return;
    set_text(row.label, text);
    row.text = std::move(text);
}

void StrategyCellSection::add_row(std::size_t k, std::string text,
                                  const std::string& remove_glyph) {
    const Palette& c = colors_;
    StrategyRow row;
    row.text = std::move(text);
    row.frame = frame(list_, {.bg = c.surface_alt});
    pack(row.frame, {.fill = Fill::X, .padx = 6, .pady = k == 0 ? Pad{6, 0} : Pad{0, 0}});
    configure_column(row.frame, 0, {.weight = 1});
    row.label = label(row.frame, {.text = row.text,
                                  .bg = c.surface_alt,
                                  .fg = c.text,
                                  .size = 9,
                                  .anchor = Anchor::NW,
                                  .justify = Justify::Left});
    grid(row.label, {.row = 0, .column = 0, .sticky = Sticky::EW});
    // The callbacks keep the index, not a reference, since rows_ can move its elements when it
    // grows. The index stays right because rows are dropped only from the end.
    const int index = static_cast<int>(k);
    bind_on(row.label, "<Configure>", [this, index] {
        // The check covers an event that arrives when rows_ holds no row at this index.
        if (static_cast<std::size_t>(index) < rows_.size()) fit_row_text(rows_[index]);
    });
    // The handler receives the zero-based index: the button beside "3. " reports 2.
    row.remove = tk::create<IconButton>(row.frame, theme_, guarded([this, index] {
                                            if (handlers_.remove) handlers_.remove(index);
                                        }),
                                        IconButtonOptions{.glyph = remove_glyph,
                                                          .kind = ButtonKind::Danger,
                                                          .padx = 5,
                                                          .pady = 2,
                                                          .font_size = 8});
    grid(row.remove->path(),
         {.row = 0, .column = 1, .sticky = Sticky::N | Sticky::E, .padx = {4, 0}});
    rows_.push_back(std::move(row));
}

void StrategyCellSection::wrap_list_when_laid_out() {
    // Before the list is laid out its width means nothing; the section's
    // rule follows once it is.
    after_idle([this] {
        const int width = winfo(WindowMetric::Width, list_);
        // A list 240 wide passes on 200, which each row may narrow further to fit its label.
        if (width > 1) wrap_list(list_wrap_length(width));
    }).detach();
}

}  // namespace tralvo::presentation
