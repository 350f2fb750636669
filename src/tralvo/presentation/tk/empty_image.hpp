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

#include "tralvo/presentation/tk/image.hpp"

namespace tralvo::presentation::tk {

class EmptyImage : public Image {
  public:
    EmptyImage() : Image("bitmap", {}) {}
};

}  // namespace tralvo::presentation::tk
