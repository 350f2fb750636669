#include "tralvo/presentation/main_window/dialog_centering.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
namespace {

int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

}  // namespace

ScreenPoint centered_position(const ScreenRect& window, int width, int height, int denominator) {
    // Both differences are clamped before dividing, so the division never
    // sees a negative number.
    return {window.x + std::max(0, window.width - width) / 2,
            window.y + std::max(0, window.height - height) / denominator};
}

void center_dialog(const std::string& dialog, const std::string& root, int denominator) {
    tk::Runtime::current().update_idletasks();
    const ScreenRect window{winfo("rootx", root), winfo("rooty", root), winfo("width", root),
                            winfo("height", root)};
    const ScreenPoint at = centered_position(window, winfo("reqwidth", dialog),
                                             winfo("reqheight", dialog), denominator);
    tk::call("wm", "geometry", dialog, fmt::format("+{}+{}", at.x, at.y));
}

}  // namespace tralvo::presentation
