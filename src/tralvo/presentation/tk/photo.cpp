/*
 * Creates photo images and moves pixels in and out of them. Most operations are Tcl commands on
 * the image's name, with results converted from Tcl values; put_rgba instead hands a whole block
 * to Tk's C interface, avoiding a Tcl value per pixel.
 */
#include "tralvo/presentation/tk/photo.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {

Photo::Photo(int width, int height) : Photo(List{"-width", width, "-height", height}) {}

Photo Photo::from_file(std::string_view path) {
    return Photo(List{"-file", path});
}

int Photo::width() const {
    return static_cast<int>(call("image", "width", name()).to_int());
}

int Photo::height() const {
    return static_cast<int>(call("image", "height", name()).to_int());
}

void Photo::put(const List& rows) {
    call(name(), "put", rows);
}

void Photo::put_rgba(int width, int height, std::span<const std::uint8_t> pixels) {
    // Negative sizes are refused before the casts, which would turn them into huge unsigned
    // numbers. A 2 by 1 area needs exactly 8 bytes.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw std::invalid_argument("the pixels do not fill the area");
    }
    // A zero width or height passes the size check with no pixels and leaves the image as it is.
    if (pixels.empty()) return;
    Tcl_Interp* interp = detail::interp();
    const Tk_PhotoHandle handle = Tk_FindPhoto(interp, name().c_str());
    if (!handle) throw TclError("image \"" + name() + "\" doesn't exist");
    // Tk keeps alpha in steps; these photos know only opaque and transparent.
    std::vector<unsigned char> bytes(pixels.begin(), pixels.end());
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on: 127 becomes 0 and 128 becomes
    // 255. The edit needs the copy because the caller's pixels are read-only.
    for (std::size_t alpha = 3; alpha < bytes.size(); alpha += 4)
        bytes[alpha] = bytes[alpha] < 128 ? 0 : 255;
    Tk_PhotoImageBlock block{};
    block.pixelPtr = bytes.data();
    block.width = width;
    block.height = height;
    // Bytes from one row to the next, with no padding: 8 for a width of 2.
    block.pitch = width * 4;
    block.pixelSize = 4;
    block.offset[0] = 0;
    block.offset[1] = 1;
    block.offset[2] = 2;
    block.offset[3] = 3;
    // The SET rule replaces what is there, so transparent pixels clear old ones; overlaying would
    // let the old colours show through.
    if (Tk_PhotoPutBlock(interp, handle, &block, 0, 0, width, height, TK_PHOTO_COMPOSITE_SET) !=
        TCL_OK) {
        detail::throw_result_error(interp);
    }
}

void Photo::set_transparent(int x, int y, bool transparent) {
    call(name(), "transparency", "set", x, y, transparent);
}

bool Photo::transparent(int x, int y) const {
    return call(name(), "transparency", "get", x, y).to_bool();
}

std::array<int, 3> Photo::get(int x, int y) const {
    const std::vector<Obj> rgb = call(name(), "get", x, y).elements();
    // Checked before indexing, since the three colour parts are read by position.
    if (rgb.size() < 3) throw TclError("unexpected pixel value");
    return {static_cast<int>(rgb[0].to_int()), static_cast<int>(rgb[1].to_int()),
            static_cast<int>(rgb[2].to_int())};
}

}  // namespace tralvo::presentation::tk
