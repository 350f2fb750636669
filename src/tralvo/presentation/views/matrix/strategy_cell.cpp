#include "tralvo/presentation/views/matrix/strategy_cell.hpp"

#include <algorithm>
#include <utility>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/views/matrix/matrix_cells.hpp"

namespace tralvo::presentation {
namespace {

constexpr int kLeastWrap = 110;
constexpr int kHeadWrap = 200;

// A row as a label beside an IconButton would lay it out. The button's
// distance from the label.
constexpr int kButtonGap = 4;
// The button's glyph label, packed 5 pixels in from the button's sides and
// 2 from its top and bottom.
constexpr int kGlyphPadX = 5;
constexpr int kGlyphPadY = 2;
// The list frame's ring and the rows' distance from its sides.
constexpr int kListRing = 1;
constexpr int kRowPadX = 6;
// The tag of a row's button items, which move together.
constexpr const char* kButtonTag = "button";

// "1. " and the text as a label shows it, for the row at index k.
std::string row_text(std::size_t k, const std::string& item) {
    return std::to_string(k + 1) + ". " + shown_text(item);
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

int section_wrap_length(int width) noexcept {
    return std::max(width - 50, kLeastWrap);
}

int list_wrap_length(int width) noexcept {
    return std::max(width - 40, kLeastWrap);
}

RowGeometry row_geometry(int width, int text_height, const RowParts& parts) noexcept {
    RowGeometry g;
    const int label_height = text_height + 2 * parts.inset_y;
    g.height = std::max(label_height, parts.button_height);
    g.text_x = parts.inset_x;
    g.text_y = (g.height - label_height) / 2 + parts.inset_y;
    g.button = {width - parts.button_width, 0, width, parts.button_height};
    g.glyph_x = g.button.x1 + kGlyphPadX + parts.inset_x;
    g.glyph_y = kGlyphPadY + parts.inset_y;
    return g;
}

int row_text_room(int width, const RowParts& parts) noexcept {
    return std::max(width - parts.button_width - kButtonGap - 2 * parts.inset_x, 1);
}

StrategyCellSection::StrategyCellSection(const std::string& parent, Theme& theme, StrategyCell cell,
                                         StrategyCellHandlers handlers)
    : tk::Widget(tk::new_path(parent)),
      theme_(theme),
      colors_(theme.colors()),
      danger_(button_colors(theme.colors(), ButtonKind::Danger)),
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
    tk::call("entry", entry_, "-textvariable", entry_text_, "-bg", c.surface_alt, "-fg", c.text,
             "-insertbackground", c.text, "-highlightbackground", c.border, "-highlightthickness",
             1, "-bd", 0);
    pack(entry_, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = {0, 6}, .ipady = 3});

    // A label's inset, as the title (a label of Tk's defaults) has it.
    const auto option = [this](const char* name) {
        return static_cast<int>(tk::call(head_label_, "cget", name).to_int());
    };
    const int edge = option("-bd") + option("-highlightthickness");
    parts_.inset_x = edge + option("-padx");
    parts_.inset_y = edge + option("-pady");
    // The delete button as an IconButton of kind Danger, size 8, padding
    // 5 x 2, would be: its glyph's label inside that padding.
    if (const std::optional<std::string> family = icon_font(path())) {
        glyph_ = glyph("delete", path());
        glyph_font_.emplace(*family, 8 + 2);
        const int linespace = static_cast<int>(
            tk::call("font", "metrics", *glyph_font_, "-displayof", path(), "-linespace").to_int());
        parts_.button_width = glyph_width(path(), glyph_, 8) + 2 * (parts_.inset_x + kGlyphPadX);
        parts_.button_height = linespace + 2 * (parts_.inset_y + kGlyphPadY);
    }
}

void StrategyCellSection::build() {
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
    bind_on(list_, "<Configure>", [this] { lay_out_rows(); });
    bind_rows();
}

void StrategyCellSection::bind_rows() {
    // One set of bindings for every row, on a tag of the section's own: a
    // row's canvas adds no command of its own.
    rows_tag_ = "strategy-rows" + path();
    toplevel_ = toplevel_of(path());
    const auto pointer = [this](const tk::Event& e) {
        if (e.x && e.y) on_pointer(e.widget, *e.x, *e.y);
    };
    bind_on(rows_tag_, "<Enter>", pointer);
    bind_on(rows_tag_, "<Motion>", pointer);
    bind_on(rows_tag_, "<Leave>", [this](const tk::Event& e) {
        if (hovered_ && row_at(e.widget) == hovered_) {
            show_button(*hovered_, false);
            hovered_.reset();
        }
    });
    bind_on(rows_tag_, "<ButtonPress-1>", [this](const tk::Event& e) {
        if (e.x && e.y) on_press(e.widget, *e.x, *e.y);
    });
    bind_on(rows_tag_, "<ButtonRelease-1>", [this](const tk::Event& e) {
        if (e.x && e.y) on_release(e.widget, *e.x, *e.y);
    });
}

void StrategyCellSection::wrap_section(int wrap) {
    set_wrap(head_label_, wrap);
    set_wrap(*add_, wrap);
    wrap_list(wrap);
}

void StrategyCellSection::wrap_list(int wrap) {
    wrap_ = wrap;
    if (!empty_note_.empty()) set_wrap(empty_note_, wrap);
    lay_out_rows();
}

void StrategyCellSection::lay_out_rows() {
    const int width = row_width();
    if (width == 0) return;  // the rows wait for the list's layout
    for (StrategyRow& row : rows_)
        lay_out(row, width);
}

int StrategyCellSection::row_width() const {
    const int list = winfo(WindowMetric::Width, list_);
    if (list <= 1) return 0;  // not laid out yet
    return std::max(list - 2 * (kListRing + kRowPadX), 1);
}

void StrategyCellSection::lay_out(StrategyRow& row, int width) {
    const int wrap = std::min(wrap_ > 0 ? wrap_ : kHeadWrap, row_text_room(width, parts_));
    if (wrap == row.wrap && width == row.width && row.text_height > 0) return;
    if (wrap != row.wrap) {
        tk::call(row.canvas, "itemconfigure", row.text_item, "-width", wrap);
        row.wrap = wrap;
        row.text_height = 0;
    }
    if (row.text_height == 0) {
        const std::vector<std::string> box = tk::call(row.canvas, "bbox", row.text_item).strings();
        if (box.size() == 4) row.text_height = std::stoi(box[3]) - std::stoi(box[1]);
    }
    const RowGeometry g = row_geometry(width, row.text_height, parts_);
    if (g.text_y != row.text_y) {
        tk::call(row.canvas, "coords", row.text_item, g.text_x, g.text_y);
        row.text_y = g.text_y;
    }
    if (g.button.x1 != row.button.x1)
        tk::call(row.canvas, "move", kButtonTag, g.button.x1 - row.button.x1, 0);
    row.button = g.button;
    if (g.height != row.height || width != row.width)
        tk::call(row.canvas, "configure", "-height", g.height, "-width", width);
    row.height = g.height;
    row.width = width;
}

void StrategyCellSection::add_row(std::size_t k, std::string text, int width) {
    const Palette& c = colors_;
    StrategyRow row;
    row.text = std::move(text);
    row.canvas = tk::new_path(list_);
    // Wrapped from the start: a long text never asks for a window wider
    // than the list, not even before the list's first layout. Until then
    // the row asks for the size of a label of one line beside the button,
    // and the button stands at its left edge.
    const RowGeometry g = row_geometry(parts_.button_width, 0, parts_);
    row.wrap = wrap_ > 0 ? wrap_ : kHeadWrap;
    row.button = g.button;
    row.text_y = g.text_y;
    tk::call("canvas", row.canvas, "-bg", c.surface_alt, "-highlightthickness", 0, "-bd", 0,
             "-takefocus", 0, "-width", parts_.button_width, "-height", g.height);
    tk::call("bindtags", row.canvas, tk::List{row.canvas, rows_tag_, "Canvas", toplevel_, "all"});
    row.text_item =
        tk::call(row.canvas, "create", "text", g.text_x, g.text_y, "-text", row.text, "-anchor",
                 "nw", "-justify", "left", "-fill", c.text, "-font", ui_font(9), "-width", row.wrap)
            .str();
    row.button_item =
        tk::call(row.canvas, "create", "rectangle", g.button.x1, g.button.y1, g.button.x2,
                 g.button.y2, "-fill", danger_.background, "-outline", "", "-tags", kButtonTag)
            .str();
    if (glyph_font_)
        row.glyph_item =
            tk::call(row.canvas, "create", "text", g.glyph_x, g.glyph_y, "-text", glyph_, "-anchor",
                     "nw", "-fill", danger_.text, "-font", *glyph_font_, "-tags", kButtonTag)
                .str();
    if (width > 0) lay_out(row, width);
    pack(row.canvas, {.fill = Fill::X, .padx = kRowPadX, .pady = k == 0 ? Pad{6, 0} : Pad{0, 0}});
    row_of_canvas_.emplace(row.canvas, k);
    rows_.push_back(std::move(row));
}

void StrategyCellSection::render(const std::vector<std::string>& items) {
    // Rows that stay keep their windows (row k keeps index k and its
    // button); only their texts change.
    const std::size_t kept = std::min(rows_.size(), items.size());
    drop_rows_from(kept);
    if (items.empty()) {
        show_empty_note();
        return;
    }
    drop_empty_note();
    const int width = row_width();
    for (std::size_t k = 0; k < kept; ++k)
        retext_row(rows_[k], row_text(k, items[k]), width);
    rows_.reserve(items.size());
    for (std::size_t k = kept; k < items.size(); ++k)
        add_row(k, row_text(k, items[k]), width);
    wrap_list_when_laid_out();
}

void StrategyCellSection::drop_rows_from(std::size_t count) {
    if (rows_.size() <= count) return;
    std::vector<tk::Obj> words{"destroy"};
    for (std::size_t k = count; k < rows_.size(); ++k) {
        words.emplace_back(rows_[k].canvas);
        row_of_canvas_.erase(rows_[k].canvas);
    }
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
    empty_note_.clear();
}

void StrategyCellSection::retext_row(StrategyRow& row, std::string text, int width) {
    if (text == row.text) return;
    tk::call(row.canvas, "itemconfigure", row.text_item, "-text", text);
    row.text = std::move(text);
    row.text_height = 0;  // to be measured again
    if (width > 0) lay_out(row, width);
}

void StrategyCellSection::wrap_list_when_laid_out() {
    // Before the list is laid out its width means nothing; the section's
    // rule follows once it is.
    after_idle([this] {
        const int width = winfo(WindowMetric::Width, list_);
        if (width > 1) wrap_list(list_wrap_length(width));
    }).detach();
}

std::optional<std::size_t> StrategyCellSection::row_at(const std::string& canvas) const {
    const auto found = row_of_canvas_.find(canvas);
    if (found == row_of_canvas_.end() || found->second >= rows_.size()) return std::nullopt;
    return found->second;
}

void StrategyCellSection::show_button(std::size_t k, bool hover) {
    if (k >= rows_.size()) return;
    const StrategyRow& row = rows_[k];
    tk::call(row.canvas, "itemconfigure", row.button_item, "-fill",
             hover ? danger_.hover_background : danger_.background);
    if (!row.glyph_item.empty())
        tk::call(row.canvas, "itemconfigure", row.glyph_item, "-fill",
                 hover ? danger_.hover_text : danger_.text);
    tk::call(row.canvas, "configure", "-cursor", hover ? "hand2" : "");
}

void StrategyCellSection::on_pointer(const std::string& canvas, int x, int y) {
    const std::optional<std::size_t> k = row_at(canvas);
    if (!k) return;
    if (rows_[*k].button.contains(x, y)) {
        if (hovered_ == k) return;
        if (hovered_) show_button(*hovered_, false);
        show_button(*k, true);
        hovered_ = k;
    } else if (hovered_ == k) {
        show_button(*k, false);
        hovered_.reset();
    }
}

void StrategyCellSection::on_press(const std::string& canvas, int x, int y) {
    const std::optional<std::size_t> k = row_at(canvas);
    if (!k || !rows_[*k].button.contains(x, y)) return;
    pressed_ = k;
    on_pointer(canvas, x, y);
}

void StrategyCellSection::on_release(const std::string& canvas, int x, int y) {
    const std::optional<std::size_t> pressed = std::exchange(pressed_, std::nullopt);
    const std::optional<std::size_t> k = row_at(canvas);
    if (!k || pressed != k || !rows_[*k].button.contains(x, y)) return;
    on_pointer(canvas, x, y);
    // The handler may render the list again and destroy this row; nothing
    // here touches it afterwards.
    if (handlers_.remove) handlers_.remove(static_cast<int>(*k));
}

}  // namespace tralvo::presentation
