/*
 * Reports a failed start through Tk: it themes and titles the root window, places it, then hands
 * the message to the dialog. The calls address ".", so a Tk runtime must already be running.
 */
#include "tralvo/app/start_error.hpp"

#include <algorithm>
#include <cstdint>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::app {

namespace tk = presentation::tk;

void show_start_error(const config::AppSettings& settings, const std::string& message) {
    presentation::Theme theme(".");
    theme.apply(settings.theme_mode);
    tk::call("wm", "title", ".", config::APP_NAME);
    // The empty root in the middle of the screen, so that the dialog
    // centred over it is too.
    const auto half_free = [](const char* screen, const char* own) {
        // On a screen 1920 wide, a requested width of 200 gives 860; a root larger than the screen
        // gets 0, which keeps its top left corner visible.
        return std::max<std::int64_t>(
            0,
            (tk::call("winfo", screen, ".").to_int() - tk::call("winfo", own, ".").to_int()) / 2);
    };
    tk::call("wm", "geometry", ".",
             "+" + std::to_string(half_free("screenwidth", "reqwidth")) + "+" +
                 std::to_string(half_free("screenheight", "reqheight")));
    presentation::show_error(".", theme, std::string(config::APP_NAME), message);
}

}  // namespace tralvo::app
