#pragma once

// A link in a dialog: a classic label in the palette's primary colour,
// underlined, with the hand cursor. The caller binds what <Button-1> does.
//
//   const std::string link = dialog_link(body, std::string(SUPPORT_URL), c, 10);
//   bind_on(link, "<Button-1>", [this] { open_support(host_.open); });

#include <string>

#include "tralvo/presentation/theme.hpp"

namespace tralvo::presentation {

// The link's path; its background is the palette's bg.
std::string dialog_link(const std::string& parent, const std::string& text, const Palette& colors,
                        int size);

}  // namespace tralvo::presentation
