// MainWindow: the menu bar's command map, the toolbar's commands, the
// keyboard shortcuts, the search routing and the page guide.

#include <string>

#include "tralvo/presentation/chrome/menu.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::presentation {

void MainWindow::build_menu() {
    // Tk's menu hands the focus back to where it was when the menu opened,
    // which may be a widget that is hidden or gone by now; then it stays in
    // the menu, and no shortcut works until a click. Every command but the
    // exit, which leaves no window, takes it back.
    const auto command = [this](auto action) {
        return guarded([this, action] {
            action();
            keep_keyboard_focus();
        });
    };
    MenuCommands commands;
    commands[MenuCommand::Exit] = guarded([this] { command_exit(); });
    for (const PageType& type : VIEW_TYPES)
        commands[type.menu_command] = command([this, mode = type.mode] { set_view(mode); });
    commands[MenuCommand::ThemeLight] = command([this] { set_theme(ThemeMode::Light); });
    commands[MenuCommand::ThemeDark] = command([this] { set_theme(ThemeMode::Dark); });
    commands[MenuCommand::Support] = command([this] { open_support(); });
    commands[MenuCommand::ShowAbout] = command([this] { show_about(); });
    commands[MenuCommand::ShowPageGuide] = command([this] { command_show_page_guide(); });
    commands[MenuCommand::CheckUpdate] = command([this] { command_check_update(); });
    menu_ = MenuBar(root_, std::move(commands)).build();
    tk::call(root_, "configure", "-menu", menu_);
}

void MainWindow::keep_keyboard_focus() {
    const std::string focus = tk::call("focus").str();
    if (!focus.empty() && tk::call("winfo", "class", focus).str() != "Menu" &&
        (tk::call("winfo", "toplevel", focus).str() != root_ ||
         tk::call("winfo", "viewable", focus).to_bool()))
        return;
    tk::call("focus", root_);
}

ToolbarCommands MainWindow::toolbar_commands() {
    return {{ToolbarCommand::Refresh, guarded([this] { refresh_active(); })},
            {ToolbarCommand::ToggleTheme, guarded([this] { toggle_theme(); })}};
}

void MainWindow::bind_shortcuts() {
    // Each handler ignores its key event and lets Tk go on with it.
    int number = 1;
    for (const PageType& type : VIEW_TYPES)
        tk::bind(root_, "<Control-Key-" + std::to_string(number++) + ">",
                 guarded([this, mode = type.mode] { set_view(mode); }));
    tk::bind(root_, "<Control-f>", guarded([this] { command_focus_search(); }));
    tk::bind(root_, "<Control-b>", guarded([this] { sidebar_->toggle(); }));
    tk::bind(root_, "<F1>", guarded([this] { command_show_page_guide(); }));
}

void MainWindow::on_search(const std::string& query) {
    query_ = query;
    const std::shared_ptr<BaseView> page = ensure_view(domain::ViewMode::FACTOR);
    if (!page || !set_factor_filter(*page, query_)) return;
    const bool factor_shown = active_mode_ == domain::ViewMode::FACTOR;
    if (!text::strip_view(query_).empty() && !factor_shown)
        set_view(domain::ViewMode::FACTOR);
    else if (factor_shown)
        page->refresh();
}

void MainWindow::command_focus_search() {
    toolbar_->focus_search();
}

void MainWindow::command_show_page_guide() {
    if (!active_mode_) return;
    if (const std::shared_ptr<BaseView> page = view(*active_mode_)) page->show_guide();
}

}  // namespace tralvo::presentation
