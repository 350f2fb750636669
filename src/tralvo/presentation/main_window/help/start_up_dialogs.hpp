#pragma once

// The two dialogs a start may bring: the About dialog on the first start of
// an installation, and the donation reminder on the first starts up to
// DONATION_NAG_LIMIT, never at a start that shows the first-run About. Both
// decide at once, while the main window is built, and open later from a
// timer, so the window and its first page are drawn first.
//
// What carries over between starts lives in AppSettings: the first-run
// marker, and the reminder count in the usage state. A fresh installation:
//
//   start      | marker before | count before | About       | reminder    | count after
//   1          | absent        | 0            | after 300ms | -           | 1
//   2          | present       | 1            | -           | after 900ms | 2
//   3 and on   | present       | 2            | -           | -           | 2
//
// The timers belong to this object: destroying it (or cancel()) stops a
// dialog that has not opened yet; the marker and the count stay written.
//
// The main window keeps one as a member, next to its DialogHost `host_`, and
// runs the two steps in its construction; the object goes with the main
// window, after the main loop has returned (or call cancel() at teardown):
//
//   start_up_ = std::make_unique<StartUpDialogs>(root, settings, StartUpDialogs::Actions{
//       .show_about = [this] { show_about(host_); },
//       .show_donation_nag = [this] { show_donation_nag(host_); }});
//   ...
//   set_view(ViewMode::DASHBOARD);                // the Dasbor shows first
//   start_up_->maybe_show_about_on_first_run();   // marks the first run
//   report_usage_async();                         // counts this start
//   start_up_->maybe_show_donation_nag();         // counts a reminder
//
// The actions may capture the main window: they run only from the timers,
// which this object cancels when it goes.
//
// The main window needs no flag of its own for the About scheduled at this
// start: start_up_->about_shown_on_start() tells.

#include <functional>
#include <string>

#include "tralvo/config/settings.hpp"
#include "tralvo/presentation/tk/timer.hpp"

namespace tralvo::presentation {

// The delays, counted from the step that sets each timer.
inline constexpr int FIRST_RUN_ABOUT_DELAY_MS = 300;
inline constexpr int DONATION_NAG_DELAY_MS = 900;

class StartUpDialogs {
  public:
    struct Actions {
        std::function<void()> show_about;
        std::function<void()> show_donation_nag;
    };

    // `settings` must outlive this object. The timers are owned by `root`
    // as well, so they also die with it.
    StartUpDialogs(std::string root, const config::AppSettings& settings, Actions actions);
    StartUpDialogs(const StartUpDialogs&) = delete;
    StartUpDialogs& operator=(const StartUpDialogs&) = delete;
    ~StartUpDialogs() { cancel(); }

    // The first-run step: without the marker, remembers that About was
    // scheduled, writes the marker at once and opens About 300 ms later.
    void maybe_show_about_on_first_run();
    // The reminder step, after the first-run step: while fewer than
    // DONATION_NAG_LIMIT reminders are counted, counts one and, unless the
    // first-run About was scheduled, opens the reminder 900 ms later.
    void maybe_show_donation_nag();

    bool about_shown_on_start() const noexcept { return about_shown_on_start_; }
    // Whether a dialog's timer is set and has not fired.
    bool about_pending() const noexcept { return about_timer_.pending(); }
    bool donation_nag_pending() const noexcept { return nag_timer_.pending(); }

    // Stops both timers (the main window's teardown).
    void cancel() noexcept;

  private:
    std::string root_;
    const config::AppSettings& settings_;
    Actions actions_;
    bool about_shown_on_start_ = false;
    tk::Timer about_timer_;
    tk::Timer nag_timer_;
};

}  // namespace tralvo::presentation
