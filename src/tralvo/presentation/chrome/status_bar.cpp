/*
 * Shows three labels in a themed frame and keeps the message label in step with one timer.
 * set_message() and flash() both cancel the pending timer before they write, so an older flash
 * cannot overwrite a newer message. The summary and the autosave stamp are written independently
 * of that timer.
 */
#include "tralvo/presentation/chrome/status_bar.hpp"

#include <utility>

#include <fmt/format.h>

#include "tralvo/platform/platform.hpp"
#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {

std::string autosave_text(const std::tm& local) {
    return fmt::format("Tersimpan otomatis \u00b7 {:02d}:{:02d}", local.tm_hour, local.tm_min);
}

StatusBar::StatusBar(const std::string& parent, config::Clock clock)
    : tk::Widget(themed_frame(parent, FrameStyle::StatusBar)),
      clock_(std::move(clock)),
      message_(themed_label(path(), TextStyle::Status, STATUS_READY, {.anchor = Anchor::W})),
      summary_(themed_label(path(), TextStyle::Status, "", {.anchor = Anchor::E})),
      autosave_(themed_label(path(), TextStyle::Status, "", {.anchor = Anchor::E})) {
    pack(message_, {.side = Side::Left, .fill = Fill::X, .expand = true, .padx = 12, .pady = 5});
    // Right-packed labels stack inwards from the edge: the summary, packed first, takes the far
    // right and the stamp stands left of it.
    pack(summary_, {.side = Side::Right, .padx = 12, .pady = 5});
    pack(autosave_, {.side = Side::Right, .padx = {12, 0}, .pady = 5});
}

void StatusBar::set_message(const std::string& text) {
    flash_job_.cancel();
    set_text(message_, text);
}

void StatusBar::flash(const std::string& text, int duration_ms) {
    flash_job_.cancel();
    set_text(message_, text);
    // Flashing again restarts the wait: with 4000 ms each, a second flash 3000 ms after the first
    // ends at 7000 ms, not at 4000.
    flash_job_ = after(duration_ms, [this] { set_text(message_, STATUS_READY); });
}

void StatusBar::set_summary(const std::string& text) {
    set_text(summary_, text);
}

void StatusBar::mark_autosave() {
    const std::tm local = platform::local_time(std::chrono::system_clock::to_time_t(clock_()));
    set_text(autosave_, autosave_text(local));
}

}  // namespace tralvo::presentation
