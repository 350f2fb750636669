#include "tralvo/presentation/tk/photo.hpp"

#include <utility>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {

std::string Photo::next_name() {
    static std::uint64_t counter = 0;
    return "::tralvo::photo" + std::to_string(++counter);
}

Photo::Photo(int width, int height) : name_(next_name()) {
    call("image", "create", "photo", name_, "-width", width, "-height", height);
}

Photo Photo::from_file(std::string_view path) {
    Photo photo;
    photo.name_ = next_name();
    call("image", "create", "photo", photo.name_, "-file", path);
    return photo;
}

Photo::Photo(Photo&& other) noexcept : name_(std::exchange(other.name_, {})) {}

Photo& Photo::operator=(Photo&& other) noexcept {
    if (this != &other) {
        release();
        name_ = std::exchange(other.name_, {});
    }
    return *this;
}

Photo::~Photo() {
    release();
}

void Photo::release() noexcept {
    if (name_.empty() || !detail::runtime_alive()) return;
    try {
        call("image", "delete", name_);
    } catch (const TclError&) {
        // Already deleted by Tcl code; nothing to free.
    }
    name_.clear();
}

int Photo::width() const {
    return static_cast<int>(call("image", "width", name_).to_int());
}

int Photo::height() const {
    return static_cast<int>(call("image", "height", name_).to_int());
}

void Photo::put(const List& rows) {
    call(name_, "put", rows);
}

void Photo::set_transparent(int x, int y, bool transparent) {
    call(name_, "transparency", "set", x, y, transparent);
}

bool Photo::transparent(int x, int y) const {
    return call(name_, "transparency", "get", x, y).to_bool();
}

std::array<int, 3> Photo::get(int x, int y) const {
    const std::vector<Obj> rgb = call(name_, "get", x, y).elements();
    if (rgb.size() < 3) throw TclError("unexpected pixel value");
    return {static_cast<int>(rgb[0].to_int()), static_cast<int>(rgb[1].to_int()),
            static_cast<int>(rgb[2].to_int())};
}

}  // namespace tralvo::presentation::tk
