/*
 * Splits placement into plain arithmetic and a Tk step that measures both windows, feeds the
 * arithmetic and applies the result.
 */
#include "tralvo/presentation/main_window/dialog_centering.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {
// An 800x600 window at (100, 50) with a 400x300 dialog and denominator 3 gives x = 100 + 400 / 2 =
// 300 and y = 50 + 300 / 3 = 150.
ScreenPoint centered_position(const ScreenRect& window, int width, int height, int denominator) {
    // Both differences are clamped before dividing, so the division never
    // sees a negative number.
    return {window.x + std::max(0, window.width - width) / 2,
            window.y + std::max(0, window.height - height) / denominator};
}

void center_dialog(const std::string& dialog, const std::string& root, int denominator) {
    tk::Runtime::current().update_idletasks();
    using enum WindowMetric;
    const ScreenRect window{winfo(RootX, root), winfo(RootY, root), winfo(Width, root),
                            winfo(Height, root)};
    const ScreenPoint at =
        centered_position(window, winfo(ReqWidth, dialog), winfo(ReqHeight, dialog), denominator);
    // A negative x gives "+-5", which Tk still measures from the left edge.
    tk::call("wm", "geometry", dialog, fmt::format("+{}+{}", at.x, at.y));
}

}  // namespace tralvo::presentation
