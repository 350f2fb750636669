/*
 * Runs the real program inside the test process and keeps a forgotten dialog from hanging it.
 * Start loads the settings, then makes the service, the toplevel and the main window, and only
 * then hands the window's theme to the dialogs, which cannot show a real dialog before that.
 * Forms, messages and questions pass through one timed wrapper, while file dialogs go to the
 * script. Links and worker names end up in lists that the tests read afterwards.
 */
#include "journey_fixture.hpp"

#include <algorithm>
#include <utility>

#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::journey {
namespace {

// How long a real dialog may wait for the journey to close it.
constexpr int kDialogDeadlineMs = 10000;

}  // namespace

// The timer is a local, so it stays armed for exactly as long as `show` runs. It holds copies of
// the title and of the windows open beforehand, which lets it tell the dialog's own windows from
// the rest.
template <class Show>
auto JourneyDialogs::watched(const std::string& title, Show show) {
    const std::vector<std::string> before = gui::open_toplevels();
    tk::Timer deadline = tk::after(kDialogDeadlineMs, [before, title] {
        ADD_FAILURE() << "the dialog \"" << title << "\" was left open";
        std::vector<std::string> added;
        for (const std::string& top : gui::open_toplevels())
            if (std::find(before.begin(), before.end(), top) == before.end()) added.push_back(top);
        // Destroying a Tk window takes its descendants with it, so each path is checked again just
        // before it is destroyed.
        std::reverse(added.begin(), added.end());
        for (const std::string& top : added)
            if (tk::call("winfo", "exists", top).to_bool()) tk::call("destroy", top);
    });
    if (!real_) ADD_FAILURE() << "a dialog before the main window was built: " << title;
    return show(*real_);
}

std::optional<FormValues> JourneyDialogs::open_form(const std::string& parent,
                                                    const std::string& title,
                                                    const std::vector<FieldSpec>& fields) {
    return watched(title, [&](TkDialogs& real) { return real.open_form(parent, title, fields); });
}

void JourneyDialogs::show_error(const std::string& parent, const std::string& title,
                                const std::string& message) {
    watched(title, [&](TkDialogs& real) { real.show_error(parent, title, message); });
}

void JourneyDialogs::show_info(const std::string& parent, const std::string& title,
                               const std::string& message) {
    watched(title, [&](TkDialogs& real) { real.show_info(parent, title, message); });
}

bool JourneyDialogs::ask_confirm(const std::string& parent, const std::string& title,
                                 const std::string& message, const ConfirmOptions& options) {
    return watched(
        title, [&](TkDialogs& real) { return real.ask_confirm(parent, title, message, options); });
}

std::string JourneyDialogs::ask_save_file(const tk::SaveFileRequest& request) {
    return files_.ask_save_file(request);
}

std::string JourneyDialogs::ask_open_file(const tk::OpenFileRequest& request) {
    return files_.ask_open_file(request);
}

Start::Start() {
    // The member initializer has already loaded settings_ here, so the service can be given the
    // last project's id from the start.
    service_ = std::make_unique<application::ProjectService>(
        std::make_shared<infrastructure::repositories::JsonProjectRepository>(),
        application::ProjectServiceOptions{.initial_project_id = settings_.last_project_id,
                                           .identity_source = test_support::identity_source()});
    root_ = tk::new_path(".");
    tk::call("toplevel", root_);
    window_ = std::make_unique<MainWindow>(
        root_, *service_, settings_,
        MainWindowOptions{
            .dialogs = dialogs_,
            .open = [this](std::string_view target) { opened_.emplace_back(target); },
            .start_thread = [this](const std::string& name,
                                   utils::BackgroundWork) { threads_.push_back(name); }});
    dialogs_->attach(window_->theme());
    tk::Runtime::current().update();
}

Start::~Start() {
    // As the program's entry does: the window object goes after its root.
    window_.reset();
    tk::Runtime::current().update();
}

// Asks Tk instead of keeping a flag, so the answer turns false whichever way the toplevel was
// destroyed.
bool Start::running() const {
    return tk::call("winfo", "exists", root_).to_bool();
}

}  // namespace tralvo::presentation::journey
