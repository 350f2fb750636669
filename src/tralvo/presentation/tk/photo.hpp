#pragma once

// Photo: a Tk photo image, deleted with the object (an Image).
//
//   Photo logo(32, 32);
//   logo.put(List{List{"#111827", "#86198f"}, List{...}});   // rows of "#rrggbb"
//   strip.put(List{Obj(List{"#111827", "#86198f"})});        // one row: see List
//   logo.set_transparent(0, 0);
//   logo.put_rgba(32, 32, pixels);                            // 4 bytes a pixel, at C speed
//   call("label", path, "-image", logo);
//
// Tk 8.6 reads PNG and GIF files, not ICO ("couldn't recognize data in image
// file").

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "tralvo/presentation/tk/image.hpp"

namespace tralvo::presentation::tk {

class Photo : public Image {
  public:
    Photo(int width, int height);
    // Throws TclError when Tk cannot read the file.
    static Photo from_file(std::string_view path);

    int width() const;
    int height() const;

    // Writes `rows` (a list of rows of colours) from the top-left pixel.
    void put(const List& rows);
    // Writes `width` x `height` pixels from the top-left pixel, each four
    // bytes of red, green, blue and alpha, row by row: a pixel whose alpha
    // is below 128 is transparent, any other opaque. Throws
    // std::invalid_argument when `pixels` does not hold that many.
    void put_rgba(int width, int height, std::span<const std::uint8_t> pixels);
    void set_transparent(int x, int y, bool transparent = true);
    bool transparent(int x, int y) const;
    // The pixel's red, green and blue.
    std::array<int, 3> get(int x, int y) const;

  private:
    explicit Photo(const List& options) : Image("photo", options) {}
};

}  // namespace tralvo::presentation::tk
