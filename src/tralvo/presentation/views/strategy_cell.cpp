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

constexpr int kLeastWrap = 110;
constexpr int kHeadWrap = 200;

int width_of(const std::string& window) {
    return static_cast<int>(tk::call("winfo", "width", window).to_int());
}

}  // namespace

int section_wrap_length(int width) noexcept {
    return std::max(width - 50, kLeastWrap);
}

int list_wrap_length(int width) noexcept {
    return std::max(width - 40, kLeastWrap);
}

void apply_wraplength(const std::string& widget, int wrap) {
    for (const std::string& child : tk::call("winfo", "children", widget).strings()) {
        if (tk::call("winfo", "class", child).str() == "Label")
            tk::call(child, "configure", "-wraplength", wrap);
        apply_wraplength(child, wrap);
    }
}

StrategyCellSection::StrategyCellSection(const std::string& parent, Theme& theme, std::string cell,
                                         StrategyCellHandlers handlers)
    : tk::Widget(tk::new_path(parent)),
      theme_(theme),
      colors_(theme.colors()),
      cell_(std::move(cell)),
      handlers_(std::move(handlers)) {
    const Palette& c = colors_;
    tk::call("frame", path(), "-bg", c.surface, "-highlightbackground", c.border,
             "-highlightthickness", 1, "-bd", 0);

    const std::string head = frame(path(), {.bg = c.surface});
    pack(head, {.fill = Fill::X, .padx = 8, .pady = {8, 0}});
    const std::string swatch =
        frame(head, {.bg = std::string(cell_text(CELL_COLORS, cell_)), .width = 8, .height = 8});
    pack(swatch, {.side = Side::Left, .pady = {3, 0}});
    head_label_ = label(head, {.text = std::string(cell_text(CELL_LABELS, cell_)),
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
}

void StrategyCellSection::build() {
    const auto add = [this] {
        if (handlers_.add) handlers_.add();
    };
    const std::string input = tk::call("winfo", "parent", entry_).str();
    add_ = tk::create<IconButton>(
        input, theme_, guarded(add),
        IconButtonOptions{
            .glyph = glyph("add", path()), .kind = ButtonKind::Primary, .padx = 7, .pady = 5});
    pack(add_->path(), {.side = Side::Left});
    bind_on(entry_, "<Return>", add);
    bind("<Configure>", [this](const tk::Event& event) {
        if (event.width) wrap_labels(path(), section_wrap_length(*event.width));
    });
}

void StrategyCellSection::wrap_labels(const std::string& widget, int wrap) {
    apply_wraplength(widget, wrap);
    wrap_ = wrap;
    for (const StrategyRow& row : rows_)
        fit_row_text(row.label);
}

void StrategyCellSection::fit_row_text(const std::string& label) {
    const int width = width_of(label);
    if (wrap_ <= 0 || width <= 1) return;  // no wrap yet, or not laid out
    const auto option = [&](const char* name) {
        return static_cast<int>(tk::call(label, "cget", name).to_int());
    };
    const int inset = 2 * (option("-bd") + option("-highlightthickness") + option("-padx"));
    const int fitted = std::max(std::min(wrap_, width - inset), 1);
    if (tk::call(label, "cget", "-wraplength").to_int() != fitted)
        tk::call(label, "configure", "-wraplength", fitted);
}

void StrategyCellSection::render(const std::vector<std::string>& items) {
    const Palette& c = colors_;
    rows_.clear();
    empty_note_.clear();
    const std::vector<std::string> old = tk::call("winfo", "children", list_).strings();
    if (!old.empty()) {
        std::vector<tk::Obj> words{"destroy"};
        words.insert(words.end(), old.begin(), old.end());
        tk::call_words(words);
    }

    if (items.empty()) {
        empty_note_ = label(list_, {.text = "Belum ada strategi.",
                                    .bg = c.surface_alt,
                                    .fg = c.muted,
                                    .size = 9,
                                    .anchor = Anchor::W,
                                    .justify = Justify::Left});
        pack(empty_note_, {.fill = Fill::X, .padx = 8, .pady = 8});
        return;
    }

    const std::string remove_glyph = glyph("delete", path());
    rows_.reserve(items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        StrategyRow row;
        row.frame = frame(list_, {.bg = c.surface_alt});
        pack(row.frame, {.fill = Fill::X, .padx = 6, .pady = k == 0 ? Pad{6, 0} : Pad{0, 0}});
        configure_column(row.frame, 0, {.weight = 1});
        row.label = label(row.frame, {.text = std::to_string(k + 1) + ". " + items[k],
                                      .bg = c.surface_alt,
                                      .fg = c.text,
                                      .size = 9,
                                      .anchor = Anchor::NW,
                                      .justify = Justify::Left});
        grid(row.label, {.row = 0, .column = 0, .sticky = Sticky::EW});
        bind_on(row.label, "<Configure>", [this, label = row.label] { fit_row_text(label); });
        const int index = static_cast<int>(k);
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
    after_idle([this] { wrap_labels(list_, list_wrap_length(width_of(list_))); }).detach();
}

}  // namespace tralvo::presentation
