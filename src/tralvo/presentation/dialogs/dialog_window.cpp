/*
 * Wraps the Tk window commands that open, position and close a dialog. The functions share no
 * state and find the window by its Tk path, so make_dialog_window has to run first. place_dialog
 * reads the measured size, so the content must be in the window by then.
 */
#include "tralvo/presentation/dialogs/dialog_window.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/text/integer_division.hpp"

namespace tralvo::presentation {
void make_dialog_window(const std::string& dialog, const std::string& parent,
                        const std::string& title, const std::string& background) {
    tk::call("toplevel", dialog);
    tk::call("wm", "title", dialog, title);
    tk::call(dialog, "configure", "-bg", background);
    tk::call("wm", "resizable", dialog, 0, 0);
    tk::call("wm", "transient", dialog, parent);
}

void place_dialog(const std::string& window, const std::string& reference) {
    tk::Runtime::current().update_idletasks();
    const int px = winfo(WindowMetric::RootX, reference);
    const int py = winfo(WindowMetric::RootY, reference);
    const int pw = winfo(WindowMetric::Width, reference);
    const int ph = winfo(WindowMetric::Height, reference);
    const int w = winfo(WindowMetric::Width, window);
    const int h = winfo(WindowMetric::Height, window);
    // A window wider than the reference gives a negative offset, which max drops. With px 100 and
    // pw 300, w 200 gives x 150, while w 400 would give 50 and so stays at 100.
    const int x = std::max(px, px + static_cast<int>(text::floor_div(pw - w, 2)));
    const int y = std::max(py, py + static_cast<int>(text::floor_div(ph - h, 3)));
    tk::call("wm", "geometry", window, fmt::format("+{}+{}", x, y));
}

void bind_dialog_keys(const std::string& dialog, std::function<void()> on_escape,
                      std::function<void()> on_return) {
    // This passes a copy of on_escape, because the next line moves it away.
    tk::protocol(dialog, "WM_DELETE_WINDOW", on_escape);
    tk::bind(dialog, "<Escape>", std::move(on_escape));
    if (on_return) tk::bind(dialog, "<Return>", std::move(on_return));
}

}  // namespace tralvo::presentation
