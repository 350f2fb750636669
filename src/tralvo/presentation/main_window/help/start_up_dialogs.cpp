/*
 * Runs two start-up steps, each recorded in the settings and then delayed by a timer on the root.
 * The About step must run first: it sets about_shown_on_start_, which keeps the reminder from
 * opening on the same start.
 */
#include "tralvo/presentation/main_window/help/start_up_dialogs.hpp"

#include <utility>

#include "tralvo/config/constants.hpp"

namespace tralvo::presentation {

StartUpDialogs::StartUpDialogs(std::string root, const config::AppSettings& settings,
                               Actions actions)
    : root_(std::move(root)), settings_(settings), actions_(std::move(actions)) {}

void StartUpDialogs::maybe_show_about_on_first_run() {
    if (settings_.first_run_done()) return;
    about_shown_on_start_ = true;
    // Recorded before the timer fires, so closing the program during the delay still counts.
    settings_.mark_first_run_done();
    about_timer_ = tk::after(root_, FIRST_RUN_ABOUT_DELAY_MS, [this] {
        if (actions_.show_about) actions_.show_about();
    });
}

void StartUpDialogs::maybe_show_donation_nag() {
    if (!settings_.donation_nag_allowed(config::DONATION_NAG_LIMIT)) return;
    settings_.mark_donation_nag();
    // Checked after the marking, so a start that shows About is recorded as well.
    if (about_shown_on_start_) return;
    nag_timer_ = tk::after(root_, DONATION_NAG_DELAY_MS, [this] {
        if (actions_.show_donation_nag) actions_.show_donation_nag();
    });
}

void StartUpDialogs::cancel() noexcept {
    about_timer_.cancel();
    nag_timer_.cancel();
}

}  // namespace tralvo::presentation
