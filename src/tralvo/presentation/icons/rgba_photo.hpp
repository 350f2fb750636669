#pragma once

// RGBA pixels as a Tk photo image.

#include "tralvo/platform/stock_icon.hpp"
#include "tralvo/presentation/tk/photo.hpp"

namespace tralvo::presentation::detail {

// A new photo image of `image`: the colours in one put, then every pixel
// whose alpha is below 128 made fully transparent (there is no partial
// transparency). Throws std::invalid_argument when the bytes do not fill
// width x height pixels.
tk::Photo photo_from_rgba(const platform::RgbaImage& image);

}  // namespace tralvo::presentation::detail
