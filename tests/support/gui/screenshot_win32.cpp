// Windows: the window's client area copied through GDI and written with
// libpng (ImageMagick's import is an X11 program).

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <png.h>
#include <windows.h>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

#include "support/gui/screenshot.hpp"

namespace tralvo::test_support::gui {
namespace {

// Top row first, 8-bit red, green, blue per pixel.
bool write_png(const std::filesystem::path& file, int width, int height,
               const std::vector<unsigned char>& rgb) {
    // The wide-character open takes the path in its native form, so names outside the ANSI code
    // page work.
    std::FILE* out = ::_wfopen(file.c_str(), L"wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png != nullptr && info != nullptr;
    // libpng reports an error by jumping back here with a nonzero value, which lands in the else
    // branch. Create no object with a destructor before png_write_end, since the jump would skip
    // its cleanup.
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            // Rows are packed without padding: at width 200, row 2 starts at byte 2 * 200 * 3 =
            // 1200. The cast comes first so that the product is not computed in int.
            png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * width * 3);
        }
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered data, so a full disk may show up here. It is evaluated before ok,
    // so the file is closed after a failed write too.
    return std::fclose(out) == 0 && ok;
}

// The pixels of `hwnd`: its client area, or with `whole` the whole window
// (title bar, borders and menu bar included).
bool capture(HWND hwnd, bool whole, const std::string& png_path) {
    RECT area{};
    // The window rectangle is in screen coordinates and the client rectangle starts at 0,0, so
    // just the differences are used below.
    if (whole ? !::GetWindowRect(hwnd, &area) : !::GetClientRect(hwnd, &area)) return false;
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return false;

    // Either context has its origin at the top-left of the area measured above, so the copy can
    // start at 0,0 in both cases.
    const HDC window_dc = whole ? ::GetWindowDC(hwnd) : ::GetDC(hwnd);
    const HDC memory_dc = ::CreateCompatibleDC(window_dc);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top row first
    bi.bmiHeader.biPlanes = 1;
    // At four bytes per pixel rows need no alignment padding, which lets the loop below treat the
    // bitmap as one flat array.
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(window_dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    bool copied = false;
    if (bitmap != nullptr) {
        const HGDIOBJ old = ::SelectObject(memory_dc, bitmap);
        // GDI may batch the copy, so it is flushed before the bits are read. The old bitmap is
        // then selected back, because one still selected into a context cannot be deleted.
        copied = ::BitBlt(memory_dc, 0, 0, width, height, window_dc, 0, 0, SRCCOPY) != 0;
        ::GdiFlush();
        ::SelectObject(memory_dc, old);
    }
    std::vector<unsigned char> rgb;
    if (copied) {
        const auto* bgra = static_cast<const unsigned char*>(bits);
        const std::size_t pixels = static_cast<std::size_t>(width) * height;
        rgb.resize(pixels * 3);
        for (std::size_t i = 0; i < pixels; ++i) {
            // GDI stores blue, green, red and an unused byte: 10 20 30 0 becomes 30 20 10.
            rgb[i * 3] = bgra[i * 4 + 2];
            rgb[i * 3 + 1] = bgra[i * 4 + 1];
            rgb[i * 3 + 2] = bgra[i * 4];
        }
    }
    // The pixel memory belongs to the bitmap and goes with it, so rgb has to be filled before
    // this.
    if (bitmap != nullptr) ::DeleteObject(bitmap);
    ::DeleteDC(memory_dc);
    ::ReleaseDC(hwnd, window_dc);
    if (!copied) return false;
    const auto file = std::filesystem::u8path(png_path);
    return write_png(file, width, height, rgb);
}

// Tk writes window ids in hexadecimal; base 16 accepts the 0x prefix, so "0x1a2b" gives 6699. Text
// without a number throws.
HWND window_handle(const std::string& id) {
    return reinterpret_cast<HWND>(std::stoull(id, nullptr, 16));
}

}  // namespace

bool screenshot(const std::string& window, const std::string& png_path) {
    namespace tk = presentation::tk;
    tk::Runtime::current().update();
    return capture(window_handle(tk::call("winfo", "id", window).str()), false, png_path);
}

bool screenshot_toplevel(const std::string& toplevel, const std::string& png_path) {
    namespace tk = presentation::tk;
    tk::Runtime::current().update();
    // The menu bar is the native one of Tk's frame window around the toplevel.
    return capture(window_handle(tk::call("wm", "frame", toplevel).str()), true, png_path);
}

}  // namespace tralvo::test_support::gui
