#include "tralvo/presentation/icons/rgba_photo.hpp"

#include <cstddef>
#include <stdexcept>

#include <fmt/format.h>

namespace tralvo::presentation::detail {

tk::Photo photo_from_rgba(const platform::RgbaImage& image) {
    const auto width = static_cast<std::size_t>(image.width < 0 ? 0 : image.width);
    const auto height = static_cast<std::size_t>(image.height < 0 ? 0 : image.height);
    if (image.pixels.size() != width * height * 4) {
        throw std::invalid_argument("data piksel tidak sesuai dengan ukuran gambar");
    }
    tk::Photo photo(image.width, image.height);
    const std::uint8_t* p = image.pixels.data();
    tk::List rows;
    for (std::size_t y = 0; y < height; ++y) {
        tk::List row;
        for (std::size_t x = 0; x < width; ++x, p += 4)
            row.push_back(fmt::format("#{:02x}{:02x}{:02x}", p[0], p[1], p[2]));
        rows.push_back(row);
    }
    photo.put(rows);
    p = image.pixels.data();
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x, p += 4) {
            if (p[3] < 128) photo.set_transparent(static_cast<int>(x), static_cast<int>(y));
        }
    }
    return photo;
}

}  // namespace tralvo::presentation::detail
