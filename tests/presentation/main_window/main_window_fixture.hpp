#pragma once

// The fixture of the main window's tests: a temporary home whose working
// folder holds projects.json and settings.json, the real project store and
// service over it, settings with the start-up dialogs already behind them
// and no update check at start, and a main window built in a toplevel of
// its own (so that closing it ends nothing else). Its dialogs are scripted,
// its links and worker threads only recorded: nothing leaves the machine.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/utils/paths.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/identity_source.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation::main_window_test {

namespace fs = std::filesystem;
namespace gui = test_support::gui;
using domain::ViewMode;

inline void update() {
    tk::Runtime::current().update();
}
inline std::string text_of(const std::string& widget) {
    return tk::call(widget, "cget", "-text").str();
}
inline bool exists(const std::string& window) {
    return tk::call("winfo", "exists", window).to_bool();
}
inline int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}
// The windows packed in `container`, in packing order.
inline std::vector<std::string> packed(const std::string& container) {
    return tk::call("pack", "slaves", container).strings();
}

// The toplevel windows (dialogs) anywhere below `window`, in tree order.
inline void dialogs_below(const std::string& window, std::vector<std::string>& out) {
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        if (tk::call("winfo", "class", child).str() == "Toplevel") out.push_back(child);
        dialogs_below(child, out);
    }
}
inline std::vector<std::string> dialogs_below(const std::string& window) {
    std::vector<std::string> out;
    dialogs_below(window, out);
    return out;
}
// The open dialogs below `window` with that title.
inline std::vector<std::string> dialogs_titled(const std::string& window, std::string_view title) {
    std::vector<std::string> found;
    for (const std::string& dialog : dialogs_below(window))
        if (tk::call("wm", "title", dialog).str() == title) found.push_back(dialog);
    return found;
}

// Selects the first row of a table, as a click on it does.
inline void select_first_row(const DataTable& table) {
    const std::string first = tk::call(table.tree(), "children", "").strings().at(0);
    tk::call(table.tree(), "selection", "set", first);
    update();
}

inline fs::path working_folder() {
    return utils::documents_app_dir();
}
inline fs::path settings_file() {
    return working_folder() / "settings.json";
}

class MainWindowTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        settings_.auto_check_update = false;
        // A start after the first two: neither About nor the reminder.
        settings_.mark_first_run_done();
        settings_.mark_donation_nag();
        settings_.mark_donation_nag();
        // Today's usage ping already sent.
        settings_.mark_usage_reported(config::EVENT_FIRST_RUN);
    }
    void TearDown() override {
        window_.reset();
        GuiTest::TearDown();
    }

    MainWindowOptions options() {
        return {.dialogs = dialogs_,
                .open = [this](std::string_view target) { opened_.emplace_back(target); },
                .start_thread = [this](const std::string& name,
                                       utils::BackgroundWork) { threads_.push_back(name); }};
    }

    // The project service over the working folder's projects.json, made on
    // first use so that a test can write the file first.
    application::ProjectService& service() {
        if (!service_)
            service_ = std::make_unique<application::ProjectService>(
                std::make_shared<infrastructure::repositories::JsonProjectRepository>(),
                application::ProjectServiceOptions{
                    .initial_project_id = settings_.last_project_id,
                    .identity_source = test_support::identity_source()});
        return *service_;
    }

    // The main window in a new toplevel, drawn.
    MainWindow& open(std::optional<MainWindowOptions> with = std::nullopt, bool draw = true) {
        root_ = tk::new_path(".");
        tk::call("toplevel", root_);
        window_ = std::make_unique<MainWindow>(root_, service(), settings_,
                                               with ? std::move(*with) : options());
        if (draw) update();
        return *window_;
    }

    // The page of `mode`, shown.
    template <class Page>
    Page& show(ViewMode mode) {
        window_->set_view(mode);
        update();
        return dynamic_cast<Page&>(*window_->view(mode));
    }

    std::string status_message() const { return text_of(window_->status().message_label()); }
    std::string status_summary() const { return text_of(window_->status().summary_label()); }
    std::string autosave_text() const { return text_of(window_->status().autosave_label()); }
    std::string sidebar_summary() const { return text_of(window_->sidebar().summary_label()); }
    // The sidebar button that is marked as the current page; none when none is.
    std::optional<ViewMode> marked_button() const {
        std::optional<ViewMode> marked;
        const std::string active_bg = window_->theme().colors().sidebar_active_bg;
        for (const auto& [mode, button] : window_->sidebar().buttons())
            if (tk::call(button->path(), "cget", "-bg").str() == active_bg) marked = mode;
        return marked;
    }

    // The view menu's submenu.
    std::string view_menu() const {
        return tk::call(window_->menu(), "entrycget", "Tampilan", "-menu").str();
    }
    std::string help_menu() const {
        return tk::call(window_->menu(), "entrycget", "Bantuan", "-menu").str();
    }

    test_support::TempHome home_;
    config::AppSettings settings_;
    IconFontFamiliesOverride fonts_{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
    std::shared_ptr<gui::ScriptedDialogs> dialogs_ = std::make_shared<gui::ScriptedDialogs>();
    std::vector<std::string> opened_;
    std::vector<std::string> threads_;
    std::unique_ptr<application::ProjectService> service_;
    std::string root_;
    std::unique_ptr<MainWindow> window_;
};

}  // namespace tralvo::presentation::main_window_test
