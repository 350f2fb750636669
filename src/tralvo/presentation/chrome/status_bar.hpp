#pragma once

// StatusBar: the one-line strip along the main window's bottom edge. From
// left to right: the message ("Siap." until something else is said), the
// autosave stamp and the active-project summary. flash() shows a message
// for a while and then "Siap." again; its timer belongs to the bar, so a
// destroyed bar runs nothing.
//
//   auto status = tk::create<StatusBar>(root_frame);
//   pack(status->path(), {.side = Side::Bottom, .fill = Fill::X});
//   status->set_message("Halaman: Ahli");
//   status->mark_autosave();   // "Tersimpan otomatis · 09:05"

#include <chrono>
#include <ctime>
#include <string>

#include "tralvo/config/settings.hpp"
#include "tralvo/presentation/tk/timer.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

inline constexpr const char* STATUS_READY = "Siap.";
inline constexpr int FLASH_DURATION_MS = 4000;

// "Tersimpan otomatis · HH:MM" for that local time (24-hour clock).
std::string autosave_text(const std::tm& local);

class StatusBar : public tk::Widget {
  public:
    // A ttk frame in "StatusBar.TFrame"; the caller places it. `clock` gives
    // the time of the autosave stamp.
    explicit StatusBar(const std::string& parent,
                       config::Clock clock = std::chrono::system_clock::now);

    // Ends a temporary message, then shows `text` until the next message.
    void set_message(const std::string& text);
    // Ends a temporary message, then shows `text` for `duration_ms` and
    // "Siap." after it.
    void flash(const std::string& text, int duration_ms = FLASH_DURATION_MS);
    void set_summary(const std::string& text);
    // The stamp for the clock's current local time.
    void mark_autosave();

    // The labels, for tests.
    const std::string& message_label() const noexcept { return message_; }
    const std::string& summary_label() const noexcept { return summary_; }
    const std::string& autosave_label() const noexcept { return autosave_; }

  private:
    config::Clock clock_;
    tk::Timer flash_job_;
    std::string message_;
    std::string summary_;
    std::string autosave_;
};

}  // namespace tralvo::presentation
