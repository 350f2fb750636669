#pragma once

// The main window's update check: asks check_for_update on the background
// thread "update-check" whether a newer version exists, takes the result on
// the user-interface thread every 150 ms, and shows the outcome.
//
//   outcome        visible check                                    silent
//   failure        error dialog, then "Pemeriksaan pembaruan gagal"  nothing
//   newer version  update dialog, then "Pembaruan tersedia: v…"      the same
//   up to date     information dialog, then "Aplikasi sudah versi terbaru"
//                                                                    nothing
//
// While a check runs every further request is dropped, visible or silent.
// The worker always delivers exactly one result, also when it fails in an
// unforeseen way, and a worker that cannot start ends the check at once.
//
// Wiring (the main window owns one, built before its first timer):
//
//   update_check_ = std::make_unique<UpdateCheck>(UpdateCheck::Options{
//       .root = root_, .theme = theme_, .dialogs = dialogs_, .online = online_,
//       .set_status = [this](const std::string& text) { set_status(text); }});
//   // at the end of the construction:
//   if (settings_.auto_check_update)
//       startup_check_ = tk::after(root_, 2500, [this] { update_check_->check(true); });
//   // command_check_update (help menu, About's "Periksa Pembaruan"):
//   update_check_->command_check_update();
//
// `theme` and what `dialogs` refers to must outlive it. Destroying it (with
// the main window, after the main loop; cancel startup_check_ there too)
// cancels the poll timer; a worker still running then finds nobody and its
// result is dropped. The poll timer is owned by `root` and dies with it as
// well.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tralvo/infrastructure/http/online_config.hpp"
#include "tralvo/infrastructure/updates.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/utils/background_thread.hpp"

namespace tralvo::presentation {

// The status texts and dialog texts of the check.
inline constexpr std::string_view kUpdateCheckTitle = "Periksa Pembaruan";
inline constexpr std::string_view kCheckingStatus = "Memeriksa pembaruan\u2026";
inline constexpr std::string_view kCheckFailedStatus = "Pemeriksaan pembaruan gagal";
inline constexpr std::string_view kUpdateAvailableStatus = "Pembaruan tersedia: v";
inline constexpr std::string_view kUpToDateStatus = "Aplikasi sudah versi terbaru";
inline constexpr int kUpdatePollMs = 150;

class UpdateCheck {
  public:
    using SetStatus = std::function<void(const std::string& text)>;
    // Runs on the worker thread: the check itself.
    using Checker = std::function<infrastructure::UpdateResult(
        const infrastructure::http::OnlineConfig& online)>;
    // Opens the update dialog for a newer version; returns at once.
    using ShowUpdateDialog =
        std::function<void(const infrastructure::UpdateInfo& info, const std::string& versi_lokal)>;

    struct Options {
        // The main window's root: parent of the dialogs, owner of the timer.
        std::string root;
        // The theme of the update dialog.
        Theme& theme;
        // Where the error and information dialogs open: the main window's
        // Dialogs (a scripted fake in tests). Empty: TkDialogs of `theme`.
        std::shared_ptr<Dialogs> dialogs{};
        infrastructure::http::OnlineConfig online{};
        // The main window's status bar message.
        SetStatus set_status;
        // Empty: show_update_dialog on `root` with `theme` and `online`.
        ShowUpdateDialog show_update_dialog{};
        utils::ThreadStarter start_thread = utils::start_background_thread;
        // Empty: check_for_update of online.update_url for APP_VERSION.
        Checker checker{};
    };

    explicit UpdateCheck(Options options);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts a check unless one is running (then the request is dropped
    // without a word). Visible checks write "Memeriksa pembaruan…" first.
    void check(bool silent = false);
    // The visible check of the help menu and the About dialog.
    void command_check_update() { check(false); }

    // True from the start of a check until its result has been taken.
    bool running() const noexcept;

  private:
    struct State;

    // Takes the result when it has come and shows the outcome; otherwise
    // looks again kUpdatePollMs later.
    static void poll_update(const std::weak_ptr<State>& weak, bool silent);
    static void schedule_poll(const std::shared_ptr<State>& state, bool silent);

    std::shared_ptr<State> state_;
};

}  // namespace tralvo::presentation
