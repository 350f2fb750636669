/*
 * Turns Font values into Tcl lists, registering each with the font keeper before a widget can use
 * it, and lists the families Tk offers.
 */
#include "tralvo/presentation/tk/font.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font_keeper.hpp"

namespace tralvo::presentation::tk {

Obj Font::to_obj() const {
    // An empty style is left out, giving two elements, not an empty third.
    Obj description = style.empty() ? Obj(List{family, size}) : Obj(List{family, size, style});
    detail::keep_font(description.get());
    return description;
}

std::vector<std::string> font_families(const std::string& window) {
    return call("font", "families", "-displayof", window).strings();
}

}  // namespace tralvo::presentation::tk
