// MainWindow: switching the theme, and closing the window with its
// preferences.

#include <algorithm>

#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/main_window/main_window_logger.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {

// The theme is applied first because build_layout() reads its colours for the new frames. With
// Dasbor shown and Dark chosen, the layout is torn down, Dasbor is made anew and the status ends
// as "Tema: " plus the code of the mode in use.
void MainWindow::set_theme(ThemeMode mode) {
    theme_.apply(mode);
    const std::string in_use(code(theme_.mode()));
    settings_.set_theme_mode(in_use);
    // Copied now, since rebuild_layout() resets active_mode_.
    const std::optional<domain::ViewMode> shown = active_mode_;
    rebuild_layout();
    set_view(shown.value_or(domain::ViewMode::DASHBOARD));
    // Comes after set_view(), whose "Halaman: ..." message would otherwise replace it.
    set_status("Tema: " + in_use);
}

void MainWindow::toggle_theme() {
    set_theme(theme_.mode() == ThemeMode::Light ? ThemeMode::Dark : ThemeMode::Light);
}

void MainWindow::command_exit() {
    // Must precede the destroy: the size can be measured only while the root exists.
    persist_preferences();
    tk::call("destroy", root_);
}

void MainWindow::persist_preferences() {
    settings_.window_size = current_window_size();
    settings_.set_theme_mode(code(theme_.mode()));
    settings_.last_project_id = service_.active_project_id();
    settings_.save();
    std::string file;
    try {
        file = platform::path_to_utf8(settings_.settings_file());
    } catch (const std::filesystem::filesystem_error&) {
        // The working folder cannot be made; the save failed silently too.
    }
    main_window_logger().info("Preferensi disimpan ke {}", file);
}

std::pair<int, int> MainWindow::current_window_size() const {
    try {
        const int width = winfo(WindowMetric::Width, root_);
        const int height = winfo(WindowMetric::Height, root_);
        // Both sides must exceed 1, as Tk reports 1x1 for a window not yet laid out; 1200x1 also
        // falls back to the stored size.
        if (std::min(width, height) > 1) return {width, height};
    } catch (const tk::TclError&) {
        // A window that cannot be asked keeps the stored size.
    }
    return settings_.window_size;
}

}  // namespace tralvo::presentation
