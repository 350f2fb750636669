#pragma once

// Image: a Tk image that the object owns under a name of its own and
// deletes with itself; moving it moves the image. Photo and EmptyImage are
// its kinds.

#include <string>
#include <string_view>

#include "tralvo/presentation/tk/obj.hpp"

namespace tralvo::presentation::tk {

class Image {
  public:
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    const std::string& name() const noexcept { return name_; }
    Obj to_obj() const { return Obj(name_); }

  protected:
    // "image create <type> <a fresh name> <options>"; throws TclError.
    Image(std::string_view type, const List& options);

  private:
    void release() noexcept;
    std::string name_;
};

}  // namespace tralvo::presentation::tk
