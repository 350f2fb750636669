/*
 * Ties the lifetime of a Tk image to a C++ object through its name. An empty name means nothing is
 * owned: moving empties the source, and releasing then does nothing.
 */
#include "tralvo/presentation/tk/image.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {

Image::Image(std::string_view type, const List& options) {
    static std::uint64_t counter = 0;
    // The counter is shared by all types, so a photo made first is ::tralvo::photo1 and the next
    // image of any type ends in 2.
    std::string name = "::tralvo::" + std::string(type) + std::to_string(++counter);
    std::vector<Obj> words{"image", "create", type, name};
    words.insert(words.end(), options.items().begin(), options.items().end());
    call_words(words);
    // Stored only after Tk has created the image; if creation throws, there is nothing to delete.
    name_ = std::move(name);
}

Image::Image(Image&& other) noexcept : name_(std::exchange(other.name_, {})) {}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        // The image held so far must go first, or its name would be overwritten and the image left
        // behind in Tk.
        release();
        name_ = std::exchange(other.name_, {});
    }
    return *this;
}

Image::~Image() {
    release();
}

void Image::release() noexcept {
    // Objects may outlive the runtime, and then no Tcl call may be made.
    if (name_.empty() || !detail::runtime_alive()) return;
    try {
        call("image", "delete", name_);
    } catch (const TclError&) {
        // Already deleted by Tcl code; nothing to free.
    }
    name_.clear();
}

}  // namespace tralvo::presentation::tk
