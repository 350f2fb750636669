#pragma once

// Toolbar: the quick-action bar at the top of the main window's content.
// At its left the buttons of LEFT_ACTIONS whose command key has a handler;
// at its right end the factor search box and, right of it, the theme button
// (only with a ToggleTheme handler, its glyph by the theme's mode). A line
// in `border` runs along its bottom edge.
//
// The search box shows the muted placeholder "Cari nama faktor…" until it
// gains the focus; it comes back when the box loses the focus while empty.
// Every write of the search text while no placeholder shows (typing,
// deleting, pasting, the emptying on focus-in) reports the whole text,
// untrimmed, to `on_search`; showing the placeholder reports nothing.
//
// A handler may destroy the toolbar, the very button that runs it included
// (the theme switch rebuilds the layout): nothing touches the button or the
// toolbar after the handler returns.
//
//   auto toolbar = tk::create<Toolbar>(root_frame, theme,
//                                      ToolbarCommands{{ToolbarCommand::Refresh, refresh},
//                                                      {ToolbarCommand::ToggleTheme, toggle}},
//                                      [weak](const std::string& text) { ... });
//   pack(toolbar->path(), {.side = Side::Top, .fill = Fill::X});

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/var.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

enum class ToolbarCommand { Refresh, ToggleTheme };

// Command key -> handler. A key that is absent, or holds an empty function,
// gives no button.
using ToolbarCommands = std::map<ToolbarCommand, std::function<void()>>;

// A button at the toolbar's left.
struct ToolbarAction {
    std::string_view label;
    ToolbarCommand key;
    std::string_view glyph;  // a glyph name
    ButtonKind kind;
};

inline constexpr std::array LEFT_ACTIONS{
    ToolbarAction{"Segarkan", ToolbarCommand::Refresh, "update", ButtonKind::Ghost},
};

inline constexpr std::string_view SEARCH_PLACEHOLDER = "Cari nama faktor\u2026";

class Toolbar : public tk::Widget {
  public:
    using SearchCallback = std::function<void(const std::string& text)>;

    // A ttk frame in "Toolbar.TFrame" with the inner margin (12, 10); the
    // caller places it. `on_search` is not called while it is built.
    Toolbar(const std::string& parent, Theme& theme, ToolbarCommands commands,
            SearchCallback on_search);

    // The search text: "" while the placeholder shows, else the text as typed.
    std::string query() const;
    // Gives the search box the focus and selects all of its text.
    void focus_search();

    // The parts, for tests.
    const std::vector<std::shared_ptr<IconButton>>& action_buttons() const noexcept {
        return action_buttons_;
    }
    // nullptr without a ToggleTheme handler.
    const std::shared_ptr<IconButton>& theme_button() const noexcept { return theme_button_; }
    const std::string& search_frame() const noexcept { return search_frame_; }
    // "" without an icon font.
    const std::string& search_glyph() const noexcept { return search_glyph_; }
    const std::string& search_entry() const noexcept { return search_entry_; }
    const std::string& bottom_line() const noexcept { return bottom_line_; }
    bool placeholder_active() const noexcept { return placeholder_active_; }

  private:
    // The entry's colours with and without the placeholder, read at build.
    struct PlaceholderColors {
        std::string muted;
        std::string text;
    };

    void build() override;
    void build_actions();
    std::vector<ToolbarAction> visible_actions() const;
    void build_theme_toggle();
    void build_search();
    void install_placeholder(const std::string& entry, std::string_view placeholder);
    void show_placeholder(const PlaceholderColors& colors, std::string_view placeholder);
    void on_focus_in(const PlaceholderColors& colors);
    void on_focus_out(const PlaceholderColors& colors, std::string_view placeholder);
    void on_var_write();
    // The handler under `key`, or an empty function.
    std::function<void()> handler(ToolbarCommand key) const;

    Theme& theme_;
    ToolbarCommands commands_;
    SearchCallback on_search_;
    tk::Var search_var_;
    bool placeholder_active_ = false;
    std::vector<std::shared_ptr<IconButton>> action_buttons_;
    std::shared_ptr<IconButton> theme_button_;
    std::string bottom_line_;
    std::string search_frame_;
    std::string search_glyph_;
    std::string search_entry_;
};

}  // namespace tralvo::presentation
