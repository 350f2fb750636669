#pragma once

// The window icon: the custom icon file "assets/app.ico" beside the
// program when Tk can read it, else the quadrant logo drawn at 32 and 64
// pixels, else the system's stock application icon. Every source is best
// effort: a failure is logged and the next source is tried; the user sees
// nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/platform/stock_icon.hpp"
#include "tralvo/presentation/tk/photo.hpp"

namespace tralvo::presentation {

// Sets the icon of `root` (a Tk root window) and of the toplevels made after
// it. Never fails on a missing or unreadable source; when Tk refuses the
// icon, it is skipped with a log line.
void apply_window_icon(const std::string& root);
// The same, with the stock icon read through `stock`.
void apply_window_icon(const std::string& root, platform::StockIconApi& stock);

// The images set as the icon of `root`, in order (the About dialog shows the
// first); null when no icon was set. They live as long as the window.
std::shared_ptr<const std::vector<tk::Photo>> app_icon(const std::string& root);

namespace detail {

// The images of the first source that yields any, or none.
std::vector<tk::Photo> resolve_window_icons(platform::StockIconApi& stock);
std::optional<tk::Photo> load_custom_icon();
std::optional<tk::Photo> build_brand_icon(int size = 64);
// Never throws: a failure is logged and gives no image.
std::optional<tk::Photo> load_stock_icon(platform::StockIconApi& stock);

}  // namespace detail
}  // namespace tralvo::presentation
