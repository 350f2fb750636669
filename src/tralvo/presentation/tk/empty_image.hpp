#pragma once

// EmptyImage: a Tk image of no size that shows nothing, deleted with the
// object. A label that shows an image counts its -width in pixels, so an
// empty image gives a label an exact width:
//
//   EmptyImage cell;
//   call(label, "configure", "-image", cell, "-compound", "center", "-width", 24);
//
// It is a bitmap image without data, not a photo: a photo's first use on a
// display allocates its colour table, on an X11 TrueColor screen one round
// trip to the server per shade.

#include <string>

#include "tralvo/presentation/tk/obj.hpp"

namespace tralvo::presentation::tk {

class EmptyImage {
  public:
    EmptyImage();
    EmptyImage(EmptyImage&& other) noexcept;
    EmptyImage& operator=(EmptyImage&& other) noexcept;
    EmptyImage(const EmptyImage&) = delete;
    EmptyImage& operator=(const EmptyImage&) = delete;
    ~EmptyImage();

    const std::string& name() const noexcept { return name_; }
    Obj to_obj() const { return Obj(name_); }

  private:
    void release() noexcept;
    std::string name_;
};

}  // namespace tralvo::presentation::tk
