/*
 * Turns the shell's stock application icon into RGBA pixels through a StockIconApi.
 * stock_application_icon obtains the icon and passes it to icon_to_rgba, which reads the colour
 * bitmap as 32-bit BGRA rows and has bgra_to_rgba swap the channels. Each handle gets a ScopeExit
 * guard right after it is obtained, so handles are released in reverse order even when a later
 * step throws.
 */
#include "tralvo/platform/stock_icon.hpp"

#include <limits>
#include <utility>

#include <fmt/format.h>

#include "tralvo/platform/os_error.hpp"

namespace tralvo::platform {
namespace {

// Runs a release step when the scope ends, however it ends. A release that
// fails is ignored: there is nothing left to do about it.
template <typename F>
class ScopeExit {
  public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        try {
            // An exception leaving a destructor would end the program, so it is swallowed here.
            f_();
        } catch (...) {
        }
    }

  private:
    F f_;
};

std::size_t pixel_bytes(const BitmapSize& size) {
    constexpr auto max = std::numeric_limits<std::size_t>::max();
    if (size.width < 0 || size.height < 0) throw OsError("ukuran bitmap ikon tidak sah");
    const auto w = static_cast<std::size_t>(size.width);
    const auto h = static_cast<std::size_t>(size.height);
    // Divides instead of multiplying so that the check itself cannot overflow; w != 0 guards the
    // division. With a 32-bit size_t, 65536 x 16384 is refused, since the limit for h is then
    // 16383.
    if (w != 0 && h > max / 4 / w) throw OsError("ukuran bitmap ikon tidak sah");
    return w * h * 4;
}

}  // namespace

std::vector<std::uint8_t> bgra_to_rgba(std::span<const std::uint8_t> bgra) {
    // Rounds down to whole pixels: 10 input bytes give 8, and the last two are dropped.
    std::vector<std::uint8_t> rgba(bgra.size() / 4 * 4);
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
        rgba[i] = bgra[i + 2];
        rgba[i + 1] = bgra[i + 1];
        rgba[i + 2] = bgra[i];
        rgba[i + 3] = bgra[i + 3];
    }
    return rgba;
}

RgbaImage icon_to_rgba(StockIconApi& api, IconHandle icon) {
    IconBitmaps bitmaps;
    if (!api.get_icon_info(icon, bitmaps)) throw OsError("GetIconInfo gagal");
    const ScopeExit release_bitmaps([&] {
        if (bitmaps.color != 0) api.delete_object(bitmaps.color);
        if (bitmaps.mask != 0) api.delete_object(bitmaps.mask);
    });

    BitmapSize size;
    api.get_object(bitmaps.color, size);
    std::vector<std::uint8_t> bits(pixel_bytes(size));
    // The negative height asks for the top row first, as RgbaImage needs; the line count passed to
    // get_di_bits stays positive.
    const DibHeader header{.width = size.width, .height = -size.height};

    const DeviceContext dc = api.get_dc();
    {
        // The inner block gives the device context back before the pixels are converted.
        const ScopeExit release_dc([&] { api.release_dc(dc); });
        api.get_di_bits(dc, bitmaps.color, 0, static_cast<std::uint32_t>(size.height), bits,
                        header);
    }
    return {size.width, size.height, bgra_to_rgba(bits)};
}

RgbaImage stock_application_icon(StockIconApi& api) {
    IconHandle icon = 0;
    const std::int32_t result =
        api.get_stock_icon_info(kStockIconApplication, kStockIconGetIcon, icon);
    if (result != 0 || icon == 0) {
        throw OsError(fmt::format("SHGetStockIconInfo gagal (kode {})", result));
    }
    const ScopeExit destroy([&] { api.destroy_icon(icon); });
    return icon_to_rgba(api, icon);
}

}  // namespace tralvo::platform
