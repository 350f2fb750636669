/*
 * Turns a buffer of RGBA bytes into a new Tk photo after checking its length against the stated
 * size.
 */
#include "tralvo/presentation/icons/rgba_photo.hpp"

#include <cstddef>
#include <stdexcept>

namespace tralvo::presentation::detail {

tk::Photo photo_from_rgba(const platform::RgbaImage& image) {
    // A negative side counts as 0 in the check; cast directly, it would become a huge std::size_t.
    const auto width = static_cast<std::size_t>(image.width < 0 ? 0 : image.width);
    const auto height = static_cast<std::size_t>(image.height < 0 ? 0 : image.height);
    if (image.pixels.size() != width * height * 4) {
        throw std::invalid_argument("data piksel tidak sesuai dengan ukuran gambar");
    }
    tk::Photo photo(image.width, image.height);
    photo.put_rgba(static_cast<int>(width), static_cast<int>(height), image.pixels);
    return photo;
}

}  // namespace tralvo::presentation::detail
