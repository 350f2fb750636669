#pragma once

// MainWindow: the controller of the program's one window. It is no widget:
// it gets the Tk root window, the project service and the settings, and
// builds everything inside the root:
//
//   menu bar (built once)
//   root frame ── toolbar (top)
//              ├─ status bar (bottom)
//              └─ body ── sidebar (left) ── content area (the shown page)
//
// Pages are made on their first visit, kept while hidden and refreshed on
// every show; a theme change throws the root frame away with every page and
// builds it again in the new colours. The menu bar, the shortcuts (Ctrl+1 to
// Ctrl+8 in page order, Ctrl+F, Ctrl+B, F1) and the close button belong to
// the root and survive it, so they look up the current toolbar, sidebar and
// page each time they run.
//
// The window opens at the stored size, shrunk to the screen where that is
// larger. Construction ends with the Dasbor page shown, then schedules the
// start-up dialogs (the first-run About, the donation reminder), starts the
// usage ping when one is due and, with auto_check_update, the silent update
// check 2500 ms later. Closing the window ("Keluar", the close button)
// stores the window size, the theme and the active project in settings.json
// and destroys the root.
//
//   tk::Runtime runtime;
//   MainWindow window(".", service, settings);
//   runtime.main_loop();          // returns once the window was closed
//   // destroy the MainWindow only now
//
// Handlers that wait in a dialog may come back to a closed window: every
// callback the window hands out does nothing once the window object is
// gone, and the pages check their own life after each wait. The destructor
// cancels the window's timers and destroys the root if it still exists.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/infrastructure/http/online_config.hpp"
#include "tralvo/presentation/chrome/sidebar.hpp"
#include "tralvo/presentation/chrome/status_bar.hpp"
#include "tralvo/presentation/chrome/toolbar.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/main_window/dialog_host.hpp"
#include "tralvo/presentation/main_window/external_links.hpp"
#include "tralvo/presentation/main_window/help/start_up_dialogs.hpp"
#include "tralvo/presentation/main_window/online/update_check.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/timer.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/utils/background_thread.hpp"

namespace tralvo::presentation {

// The delay of the silent update check at start.
inline constexpr int STARTUP_UPDATE_CHECK_DELAY_MS = 2500;

// What the program leaves at its defaults and tests replace.
struct MainWindowOptions {
    // The dialogs of every page and of the update check; empty: the real
    // ones, on the window's theme.
    std::shared_ptr<Dialogs> dialogs{};
    // Where the update check, the usage ping and the download go.
    infrastructure::http::OnlineConfig online{};
    // Opens the support page and the contact link.
    Opener open = system_opener();
    // Starts the usage ping's and the update check's workers.
    utils::ThreadStarter start_thread = utils::start_background_thread;
};

class MainWindow {
  public:
    // Builds the whole window in `root` (".", or a toplevel in tests). The
    // service and the settings must outlive the window. An error of any step
    // (a page that cannot be built) reaches the caller.
    MainWindow(std::string root, application::ProjectService& service,
               config::AppSettings& settings, MainWindowOptions options = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // --- Pages --------------------------------------------------------------

    // Shows the page of `mode` (made on its first visit), refreshes it, marks
    // its sidebar button, writes "Halaman: <title>" and the summary. A mode
    // without a page type changes nothing.
    void set_view(domain::ViewMode mode);
    // The status bar's message.
    void set_status(const std::string& message);

    // --- Commands -----------------------------------------------------------

    // Ctrl+F: the focus into the search field, its text selected.
    void command_focus_search();
    // F1 and the help menu: the guide of the page shown, if it has one.
    void command_show_page_guide();
    // The help menu and About's "Periksa Pembaruan": a visible update check.
    void command_check_update();
    // The help menu's About dialog; returns without waiting.
    void show_about();
    // The help menu's "Dukung Pengembangan…": SUPPORT_URL in the browser.
    void open_support();

    // --- Theme and exit -----------------------------------------------------

    // Applies `mode`, rebuilds the layout, shows the page shown before again
    // and writes "Tema: <mode's code>".
    void set_theme(ThemeMode mode);
    void toggle_theme();
    // Stores the window size, the theme and the active project, saves the
    // settings and destroys the root.
    void command_exit();

    // --- What tests look at -------------------------------------------------

    const std::string& root() const noexcept { return root_; }
    Theme& theme() noexcept { return theme_; }
    const std::string& menu() const noexcept { return menu_; }
    const std::string& root_frame() const noexcept { return root_frame_; }
    const std::string& body() const noexcept { return body_; }
    const std::string& content() const noexcept { return content_; }
    Toolbar& toolbar() const noexcept { return *toolbar_; }
    StatusBar& status() const noexcept { return *status_; }
    Sidebar& sidebar() const noexcept { return *sidebar_; }
    // The mode of the page shown; none while no page is shown.
    std::optional<domain::ViewMode> active_mode() const noexcept { return active_mode_; }
    // The cached page of `mode`, or null.
    std::shared_ptr<BaseView> view(domain::ViewMode mode) const;
    // The modes of the cached pages, in the order they were made.
    std::vector<domain::ViewMode> cached_modes() const;
    // The last search text the toolbar reported.
    const std::string& query() const noexcept { return query_; }
    const UpdateCheck& update_check() const noexcept { return *update_check_; }
    const StartUpDialogs& start_up_dialogs() const noexcept { return *start_up_; }
    // Whether the silent check at start is still to come.
    bool startup_check_pending() const noexcept { return startup_check_.pending(); }

  private:
    // Layout (main_window_layout.cpp).
    void build_layout();
    void rebuild_layout();

    // Pages and summary (main_window_pages.cpp).
    std::shared_ptr<BaseView> ensure_view(domain::ViewMode mode);
    void on_navigate(domain::ViewMode mode);
    void on_view_change();
    void refresh_active();
    void update_summary();

    // Menu, toolbar, shortcuts and search (main_window_commands.cpp).
    void build_menu();
    // Gives the keyboard focus back to the window when it lies where the
    // root's shortcuts cannot see a key: nowhere, in a menu, or on a widget
    // of the window that is hidden. A focus in a dialog stays.
    void keep_keyboard_focus();
    ToolbarCommands toolbar_commands();
    void bind_shortcuts();
    void on_search(const std::string& query);

    // Preferences (main_window_exit.cpp).
    void persist_preferences();
    std::pair<int, int> current_window_size() const;

    // `fn` as a callback that does nothing once this window object is gone.
    template <class F>
    auto guarded(F fn) const {
        return [life = std::weak_ptr<const bool>(life_), fn = std::move(fn)]() mutable {
            if (life.lock()) fn();
        };
    }

    // Expires when the window object goes (first thing in the destructor);
    // every callback checks it. Made before anything hands out a callback.
    std::shared_ptr<const bool> life_ = std::make_shared<const bool>(true);
    std::string root_;
    application::ProjectService& service_;
    config::AppSettings& settings_;
    Theme theme_;
    MainWindowOptions options_;
    DialogHost host_;
    std::vector<std::pair<domain::ViewMode, std::shared_ptr<BaseView>>> views_;
    std::optional<domain::ViewMode> active_mode_;
    std::string query_;
    std::unique_ptr<UpdateCheck> update_check_;
    std::unique_ptr<StartUpDialogs> start_up_;
    tk::Timer startup_check_;

    std::string menu_;
    std::string root_frame_;
    std::string body_;
    std::string content_;
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<StatusBar> status_;
    std::shared_ptr<Sidebar> sidebar_;
};

}  // namespace tralvo::presentation
