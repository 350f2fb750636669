// MainWindow: construction, in the order the window needs it, and teardown.

#include "tralvo/presentation/main_window/main_window.hpp"

#include <algorithm>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/icons/window_icon.hpp"
#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"
#include "tralvo/presentation/main_window/online/usage_report.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
namespace {

// The stored size, but no larger than the screen, whose edges it would put
// out of reach otherwise. The stored value stays: the size at exit replaces
// it.
std::string start_geometry(const std::string& root, std::pair<int, int> stored) {
    return std::to_string(std::min(stored.first, winfo(WindowMetric::ScreenWidth, root))) + "x" +
           std::to_string(std::min(stored.second, winfo(WindowMetric::ScreenHeight, root)));
}

}  // namespace

MainWindow::MainWindow(std::string root, application::ProjectService& service,
                       config::AppSettings& settings, MainWindowOptions options)
    // What the window is given.
    : root_(std::move(root)),
      service_(service),
      settings_(settings),
      // The theme; applied below, before the first widget.
      theme_(root_),
      options_(std::move(options)),
      host_{.root = root_, .theme = theme_, .open = options_.open, .check_update = guarded([this] {
                                                                       command_check_update();
                                                                   })} {
    theme_.apply(settings_.theme_mode.empty() ? std::string_view("light")
                                              : std::string_view(settings_.theme_mode));
    // No page yet; the update check with its result queue, idle.
    update_check_ = std::make_unique<UpdateCheck>(
        UpdateCheck::Options{.root = root_,
                             .theme = theme_,
                             .dialogs = options_.dialogs,
                             .online = options_.online,
                             .set_status = [this](const std::string& text) { set_status(text); },
                             .start_thread = options_.start_thread});
    start_up_ = std::make_unique<StartUpDialogs>(
        root_, settings_,
        StartUpDialogs::Actions{
            .show_about = [this] { presentation::show_about(host_); },
            .show_donation_nag = [this] { presentation::show_donation_nag(host_); }});

    // The window itself: icon, title, size, least size, close button.
    apply_window_icon(root_);
    tk::call("wm", "title", root_, config::APP_NAME);
    tk::call("wm", "geometry", root_, start_geometry(root_, settings_.window_size));
    tk::call("wm", "minsize", root_, config::WINDOW_MIN_SIZE.first, config::WINDOW_MIN_SIZE.second);
    tk::protocol(root_, "WM_DELETE_WINDOW", guarded([this] { command_exit(); }));

    // The menu bar and the shortcuts belong to the root and are made once;
    // the frames below the menu bar are made again on a theme change.
    build_menu();
    build_layout();
    bind_shortcuts();
    set_view(domain::ViewMode::DASHBOARD);

    // Only once the Dasbor shows: the first-run About (or, on a later start,
    // the donation reminder) on its timer, the usage ping when one is due
    // today, and the silent update check when the settings ask for it.
    start_up_->maybe_show_about_on_first_run();
    report_usage_async(settings_, options_.online, options_.start_thread);
    start_up_->maybe_show_donation_nag();
    if (settings_.auto_check_update)
        startup_check_ = tk::after(root_, STARTUP_UPDATE_CHECK_DELAY_MS,
                                   guarded([this] { update_check_->check(true); }));
}

MainWindow::~MainWindow() {
    // Nothing handed out may reach this object any more.
    life_.reset();
    startup_check_.cancel();
    start_up_->cancel();
    update_check_.reset();
    // The pages refer to this object's theme: they must not outlive it.
    if (tk::Runtime::exists()) {
        try {
            if (window_exists(root_)) tk::call("destroy", root_);
        } catch (const tk::TclError&) {
            // The root is gone either way.
        }
    }
}

std::shared_ptr<BaseView> MainWindow::view(domain::ViewMode mode) const {
    for (const auto& [cached, page] : views_)
        if (cached == mode) return page;
    return nullptr;
}

std::vector<domain::ViewMode> MainWindow::cached_modes() const {
    std::vector<domain::ViewMode> modes;
    for (const auto& entry : views_)
        modes.push_back(entry.first);
    return modes;
}

void MainWindow::command_check_update() {
    update_check_->command_check_update();
}

void MainWindow::show_about() {
    presentation::show_about(host_);
}

void MainWindow::open_support() {
    presentation::open_support(host_.open);
}

}  // namespace tralvo::presentation
