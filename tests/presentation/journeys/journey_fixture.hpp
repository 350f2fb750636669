#pragma once

// The fixture of the journeys: the program as its user meets it. A
// temporary home holds everything the program keeps (settings.json,
// projects.json, the first-run marker, the usage state, the exported files),
// and each Start is one run of the program over it: the settings loaded from
// the home, the real project store and service, and the real MainWindow with
// its real forms and message dialogs. Only the file dialogs are answered
// from a script, the links only recorded, and the workers of the usage ping
// and the update check only noted: nothing leaves the machine.

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/config/settings.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/paths.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/identity_source.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation::journey {

namespace fs = std::filesystem;
namespace gui = test_support::gui;

// The dialogs of a journey: the real forms, messages and questions on the
// main window's theme, the file dialogs from `files`' script. A real dialog
// that nobody closes is destroyed after a deadline and fails the test, so
// that a journey that goes wrong ends instead of waiting.
class JourneyDialogs final : public Dialogs {
  public:
    // The theme of the real dialogs; set once the main window exists.
    void attach(Theme& theme) { real_.emplace(theme); }

    // The answers of the save and open dialogs, and what they were asked.
    gui::ScriptedDialogs& files() noexcept { return files_; }

    std::optional<FormValues> open_form(const std::string& parent, const std::string& title,
                                        const std::vector<FieldSpec>& fields) override;
    void show_error(const std::string& parent, const std::string& title,
                    const std::string& message) override;
    void show_info(const std::string& parent, const std::string& title,
                   const std::string& message) override;
    bool ask_confirm(const std::string& parent, const std::string& title,
                     const std::string& message, const ConfirmOptions& options) override;
    std::string ask_save_file(const tk::SaveFileRequest& request) override;
    std::string ask_open_file(const tk::OpenFileRequest& request) override;

  private:
    // The real dialog shown by `show`, under the deadline.
    template <class Show>
    auto watched(const std::string& title, Show show);

    std::optional<TkDialogs> real_;
    gui::ScriptedDialogs files_;
};

// One run of the program over the home folder, built as the program's entry
// builds it: the settings and the project store read from the home, the main
// window in a toplevel of its own (so that closing it ends nothing else).
class Start {
  public:
    Start();
    ~Start();
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    MainWindow& window() const { return *window_; }
    application::ProjectService& service() const { return *service_; }
    config::AppSettings& settings() noexcept { return settings_; }
    JourneyDialogs& dialogs() const noexcept { return *dialogs_; }
    const std::string& root() const noexcept { return root_; }
    bool running() const;
    // The workers the window asked for, by name; none of them ran.
    const std::vector<std::string>& threads() const noexcept { return threads_; }
    const std::vector<std::string>& opened() const noexcept { return opened_; }

  private:
    config::AppSettings settings_ = config::AppSettings::load();
    std::unique_ptr<application::ProjectService> service_;
    std::shared_ptr<JourneyDialogs> dialogs_ = std::make_shared<JourneyDialogs>();
    std::vector<std::string> opened_;
    std::vector<std::string> threads_;
    std::string root_;
    std::unique_ptr<MainWindow> window_;
};

// The page of `mode` in `window`, as its own class; std::logic_error while
// the window has not made it.
template <class Page>
Page& page_of(const MainWindow& window, domain::ViewMode mode) {
    const std::shared_ptr<BaseView> page = window.view(mode);
    if (!page) throw std::logic_error("the page is not made yet");
    return dynamic_cast<Page&>(*page);
}

inline fs::path working_folder() {
    return utils::documents_app_dir();
}
inline fs::path projects_file() {
    return working_folder() / "projects.json";
}

class JourneyTest : public gui::GuiTest {
  protected:
    void TearDown() override {
        start_.reset();
        GuiTest::TearDown();
    }

    // A new run of the program; the run before must have ended.
    Start& start() {
        start_.reset();
        start_ = std::make_unique<Start>();
        return *start_;
    }
    // Where the journeys write their exports.
    fs::path exports() const { return home_.path() / "ekspor"; }

    test_support::TempHome home_;
    std::unique_ptr<Start> start_;
};

}  // namespace tralvo::presentation::journey
