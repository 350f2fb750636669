/*
 * Lays out the quick actions, the theme button and the search box, and turns writes to the search
 * variable into on_search calls. The placeholder is real text in that same variable, so
 * placeholder_active_ alone tells it from a query. The focus handlers switch the flag, while
 * on_var_write() and query() read it. The flag therefore has to change before the text does, in
 * both directions.
 */
#include "tralvo/presentation/chrome/toolbar.hpp"

#include <utility>

#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/inputs.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

Toolbar::Toolbar(const std::string& parent, Theme& theme, ToolbarCommands commands,
                 SearchCallback on_search)
    : tk::Widget(themed_frame(parent, FrameStyle::Toolbar, {.padx = 12, .pady = 10})),
      theme_(theme),
      commands_(std::move(commands)),
      on_search_(std::move(on_search)) {}

void Toolbar::build() {
    // The line takes the bottom edge, the actions fill in from the left, the
    // theme button takes the right end and the search box stands left of it.
    bottom_line_ = frame(path(), {.bg = theme_.colors().border, .height = 1});
    // Packed before the rest so that it spans the full width; the left and right parts then share
    // the space above it.
    pack(bottom_line_, {.side = Side::Bottom, .fill = Fill::X});
    build_actions();
    build_theme_toggle();
    build_search();
    // After the placeholder is shown, so that showing it reports nothing.
    search_var_.on_write(guarded([this] { on_var_write(); }));
}

std::function<void()> Toolbar::handler(ToolbarCommand key) const {
    // A lookup with find leaves the map as it is, so asking for an absent key adds no entry.
    const auto found = commands_.find(key);
    return found == commands_.end() ? std::function<void()>{} : found->second;
}

std::vector<ToolbarAction> Toolbar::visible_actions() const {
    std::vector<ToolbarAction> visible;
    // An action without a handler is dropped here, so build_actions() never creates a button that
    // does nothing. The order of LEFT_ACTIONS is kept.
    for (const ToolbarAction& action : LEFT_ACTIONS)
        if (handler(action.key)) visible.push_back(action);
    return visible;
}

void Toolbar::build_actions() {
    for (const ToolbarAction& action : visible_actions()) {
        auto button = tk::create<IconButton>(path(), theme_, handler(action.key),
                                             IconButtonOptions{.glyph = glyph(action.glyph, path()),
                                                               .text = std::string(action.label),
                                                               .kind = action.kind});
        pack(button->path(), {.side = Side::Left, .padx = {0, 6}});
        action_buttons_.push_back(std::move(button));
    }
}

void Toolbar::build_theme_toggle() {
    std::function<void()> toggle = handler(ToolbarCommand::ToggleTheme);
    // With no handler theme_button_ stays null, and the search box moves up to the right end.
    if (!toggle) return;
    // The glyph is picked once from the mode at build time; nothing in this class changes it when
    // the mode switches later.
    const char* name = theme_.mode() == ThemeMode::Light ? "moon" : "theme";
    theme_button_ = tk::create<IconButton>(
        path(), theme_, std::move(toggle),
        IconButtonOptions{.glyph = glyph(name, path()), .kind = ButtonKind::Ghost});
    pack(theme_button_->path(), {.side = Side::Right, .padx = {6, 0}});
}

void Toolbar::build_search() {
    const Palette& c = theme_.colors();
    search_frame_ = frame(path(), {.bg = c.toolbar_bg});
    pack(search_frame_, {.side = Side::Right});
    const std::string search = glyph("search", path());
    // An empty glyph means there is nothing to draw: the label is skipped, search_glyph_ stays
    // empty and the entry stands alone in its frame.
    if (!search.empty()) {
        search_glyph_ = tk::new_path(search_frame_);
        tk::call("label", search_glyph_, "-text", search, "-bg", c.toolbar_bg, "-fg", c.muted,
                 "-font", tk::Font{icon_font(path()).value_or(FONT_UI), 11});
        pack(search_glyph_, {.side = Side::Left, .padx = {0, 6}});
    }
    search_entry_ = entry(search_frame_, search_var_, {.width = 36});
    pack(search_entry_, {.side = Side::Left});
    install_placeholder(search_entry_, SEARCH_PLACEHOLDER);
}

void Toolbar::install_placeholder(const std::string& entry, std::string_view placeholder) {
    const PlaceholderColors colors{theme_.colors().muted, theme_.colors().text};
    bind_on(entry, "<FocusIn>", [this, colors] { on_focus_in(colors); });
    // The placeholder is captured as a view, not as a copy, so its characters must outlive the
    // binding. SEARCH_PLACEHOLDER does, being a view of a string literal.
    bind_on(entry, "<FocusOut>",
            [this, colors, placeholder] { on_focus_out(colors, placeholder); });
    show_placeholder(colors, placeholder);
}

void Toolbar::show_placeholder(const PlaceholderColors& colors, std::string_view placeholder) {
    // Text already in the box wins: it is neither replaced nor greyed.
    if (!search_var_.get().empty()) return;
    // The flag first: the write below must not reach on_search.
    placeholder_active_ = true;
    tk::call(search_entry_, "configure", "-foreground", colors.muted);
    search_var_.set(placeholder);
}

void Toolbar::on_focus_in(const PlaceholderColors& colors) {
    // Gaining the focus with a real query in the box must leave that query alone.
    if (!placeholder_active_) return;
    // The flag first: emptying the box reports the empty text.
    placeholder_active_ = false;
    search_var_.set("");
    tk::call(search_entry_, "configure", "-foreground", colors.text);
}

void Toolbar::on_focus_out(const PlaceholderColors& colors, std::string_view placeholder) {
    // The flag is still off here, so an empty variable means that the user left the box blank; a
    // query such as "a" stays as it is.
    if (search_var_.get().empty()) show_placeholder(colors, placeholder);
}

void Toolbar::on_var_write() {
    // The test is on the flag, not on the text, so a user who types the very words of the
    // placeholder still gets a search.
    if (placeholder_active_) return;
    if (on_search_) on_search_(search_var_.get());
}

std::string Toolbar::query() const {
    return placeholder_active_ ? std::string() : search_var_.get();
}

void Toolbar::focus_search() {
    tk::call("focus", search_entry_);
    // Selecting everything lets the next typed character replace the old query.
    tk::call(search_entry_, "selection", "range", 0, "end");
}

}  // namespace tralvo::presentation
