/*
 * Creates a uniquely named Tk bitmap image without data and deletes it with its owner, a move
 * handing the name over so that one object deletes it.
 */
#include "tralvo/presentation/tk/empty_image.hpp"

#include <cstdint>
#include <utility>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {

EmptyImage::EmptyImage() {
    static std::uint64_t counter = 0;
    name_ = "::tralvo::empty" + std::to_string(++counter);
    call("image", "create", "bitmap", name_);
}

EmptyImage::EmptyImage(EmptyImage&& other) noexcept : name_(std::exchange(other.name_, {})) {}

EmptyImage& EmptyImage::operator=(EmptyImage&& other) noexcept {
    if (this != &other) {
        release();
        name_ = std::exchange(other.name_, {});
    }
    return *this;
}

EmptyImage::~EmptyImage() {
    release();
}

void EmptyImage::release() noexcept {
    // An empty name marks an object that was moved from or already released; once the runtime has
    // ended, no Tcl call may be made.
    if (name_.empty() || !detail::runtime_alive()) return;
    try {
        call("image", "delete", name_);
    } catch (const TclError&) {
        // Already deleted by Tcl code; nothing to free.
    }
    name_.clear();
}

}  // namespace tralvo::presentation::tk
