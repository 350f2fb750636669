/*
 * Finds the icon images for a root window, hands them to Tk and keeps them while that window
 * lives. The sources are tried in order: the custom file, the computed logo, then the system's
 * stock icon. Having no icon, or a Tk that refuses the call, leaves the window as it was.
 */
#include "tralvo/presentation/icons/window_icon.hpp"

#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "tralvo/platform/platform.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/icons/brand_logo.hpp"
#include "tralvo/presentation/icons/icons_logger.hpp"
#include "tralvo/presentation/icons/rgba_photo.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/registry.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::presentation {
namespace {

using IconList = std::vector<tk::Photo>;

// The icon images of each root window. The list itself is held by a destroy
// hook of its window, so it goes when the window does.
std::unordered_map<std::string, std::weak_ptr<const IconList>>& stored_icons() {
    // Never deleted, so the map is still valid for a destroy hook that runs during program exit.
    static auto* icons = new std::unordered_map<std::string, std::weak_ptr<const IconList>>;
    return *icons;
}

void keep_icons(const std::string& root, IconList icons) {
    auto held = std::make_shared<const IconList>(std::move(icons));
    stored_icons()[root] = held;
    // The copy of `held` in this hook owns the images, as the map has only a weak pointer to them.
    tk::on_destroy(root, [root, held] {
        auto& stored = stored_icons();
        // After a second call for the same root the map points to the newer list, and the
        // comparison stops the older hook from erasing that entry.
        if (auto it = stored.find(root); it != stored.end() && it->second.lock() == held) {
            stored.erase(it);
        }
    });
}

}  // namespace

void apply_window_icon(const std::string& root) {
    apply_window_icon(root, platform::stock_icon_api());
}

void apply_window_icon(const std::string& root, platform::StockIconApi& stock) {
    IconList icons = detail::resolve_window_icons(stock);
    if (icons.empty()) return;
    // With -default, Tk also uses the images for toplevels created later. The command is built as
    // a list because the number of images varies.
    std::vector<tk::Obj> words{"wm", "iconphoto", root, "-default"};
    for (const tk::Photo& icon : icons)
        words.emplace_back(icon);
    try {
        tk::call_words(words);
    } catch (const tk::TclError&) {
        detail::icons_logger().info("iconphoto tidak didukung; ikon jendela dilewati.");
        return;
    }
    keep_icons(root, std::move(icons));
}

std::shared_ptr<const std::vector<tk::Photo>> app_icon(const std::string& root) {
    const auto& stored = stored_icons();
    const auto it = stored.find(root);
    // Null when nothing was stored for this root or when its list has already been released.
    return it == stored.end() ? nullptr : it->second.lock();
}

namespace detail {

std::vector<tk::Photo> resolve_window_icons(platform::StockIconApi& stock) {
    std::vector<tk::Photo> icons;
    // A custom icon is used alone; the logo is not added to it.
    if (std::optional<tk::Photo> custom = load_custom_icon()) {
        icons.push_back(std::move(*custom));
        return icons;
    }
    for (const int size : {32, 64}) {
        if (std::optional<tk::Photo> logo = build_brand_icon(size))
            icons.push_back(std::move(*logo));
    }
    // One logo size is enough to skip the stock icon.
    if (!icons.empty()) return icons;
    if (std::optional<tk::Photo> system = load_stock_icon(stock))
        icons.push_back(std::move(*system));
    return icons;
}

std::optional<tk::Photo> load_custom_icon() {
    std::filesystem::path file;
    try {
        file = utils::resource_path("assets/app.ico");
    } catch (const std::exception& error) {
        icons_logger().debug("Gagal meresolusi ikon kustom: {}", error.what());
        return std::nullopt;
    }
    std::error_code ignored;
    // A file that is absent or cannot be examined gives an empty result without a log entry, since
    // the error code form does not throw. Only a file that exists and fails to load is worth a
    // warning.
    if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
    const std::string name = platform::path_to_utf8(file);
    try {
        return tk::Photo::from_file(name);
    } catch (const tk::TclError&) {
        icons_logger().warning("Gagal memuat ikon kustom: {}", name);
        return std::nullopt;
    }
}

std::optional<tk::Photo> build_brand_icon(int size) {
    platform::RgbaImage pixels;
    try {
        pixels = brand_pixels(size);
    } catch (const std::exception& error) {
        icons_logger().debug("Gagal membuat ikon cadangan: {}", error.what());
        return std::nullopt;
    }
    // The length check in photo_from_rgba holds here, as brand_pixels writes four bytes for each
    // pixel: 32 * 32 * 4 = 4096.
    return photo_from_rgba(pixels);
}

std::optional<tk::Photo> load_stock_icon(platform::StockIconApi& stock) {
    try {
        // The conversion is inside the try as well, so a buffer of the wrong length is logged and
        // gives no icon, just like a failed fetch.
        return photo_from_rgba(platform::stock_application_icon(stock));
    } catch (const std::exception& error) {
        icons_logger().debug("Gagal mengambil ikon bawaan Windows: {}", error.what());
    } catch (...) {
        icons_logger().debug("Gagal mengambil ikon bawaan Windows: {}", "kesalahan tidak dikenal");
    }
    return std::nullopt;
}

}  // namespace detail
}  // namespace tralvo::presentation
