#pragma once

// The shell's stock application icon as RGBA pixels. StockIconApi wraps the
// nine system calls one-to-one, so the sequence of calls and releases below
// is the same code on every system and can be checked against a fake.

#include <cstdint>
#include <span>
#include <vector>

namespace tralvo::platform {

using IconHandle = std::uintptr_t;
using BitmapHandle = std::uintptr_t;
using DeviceContext = std::uintptr_t;

// The fields of ICONINFO that are read.
struct IconBitmaps {
    BitmapHandle color = 0;
    BitmapHandle mask = 0;
};

// The fields of BITMAP that are read.
struct BitmapSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// BITMAPINFOHEADER as it is filled; the other six fields stay 0.
struct DibHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: top row first
    std::uint16_t planes = 1;
    std::uint16_t bit_count = 32;
    std::uint32_t compression = 0;  // BI_RGB
};

inline constexpr std::uint32_t kStockIconApplication = 2;  // SIID_APPLICATION
inline constexpr std::uint32_t kStockIconGetIcon = 0x100;  // SHGSI_ICON

class StockIconApi {
  public:
    virtual ~StockIconApi() = default;

    // SHGetStockIconInfo: the result code, and the icon handle in `icon`.
    virtual std::int32_t get_stock_icon_info(std::uint32_t id, std::uint32_t flags,
                                             IconHandle& icon) = 0;
    // GetIconInfo.
    virtual bool get_icon_info(IconHandle icon, IconBitmaps& bitmaps) = 0;
    // GetObjectW on a bitmap; its result is not examined.
    virtual void get_object(BitmapHandle bitmap, BitmapSize& size) = 0;
    // GetDC(nullptr): the screen's device context.
    virtual DeviceContext get_dc() = 0;
    // GetDIBits(dc, bitmap, first_line, lines, bits, header, DIB_RGB_COLORS).
    virtual void get_di_bits(DeviceContext dc, BitmapHandle bitmap, std::uint32_t first_line,
                             std::uint32_t lines, std::span<std::uint8_t> bits,
                             const DibHeader& header) = 0;
    // ReleaseDC(nullptr, dc).
    virtual void release_dc(DeviceContext dc) = 0;
    // DeleteObject.
    virtual void delete_object(BitmapHandle bitmap) = 0;
    // DestroyIcon.
    virtual void destroy_icon(IconHandle icon) = 0;
};

// width x height pixels, top row first, four bytes each: red, green, blue,
// alpha.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Blue-green-red-alpha bytes to red-green-blue-alpha, pixel by pixel; the
// alpha byte is kept as it is.
std::vector<std::uint8_t> bgra_to_rgba(std::span<const std::uint8_t> bgra);

// The pixels of an icon's colour bitmap. Throws OsError("GetIconInfo gagal")
// when the icon information cannot be read; afterwards the colour and mask
// bitmaps are always deleted.
RgbaImage icon_to_rgba(StockIconApi& api, IconHandle icon);

// The stock application icon's pixels. Throws OsError when the shell gives
// no icon; the icon is destroyed whether or not its conversion succeeds.
RgbaImage stock_application_icon(StockIconApi& api);

}  // namespace tralvo::platform
