#include "tralvo/presentation/tk/font.hpp"

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation::tk {

Obj Font::to_obj() const {
    if (style.empty()) return List{family, size};
    return List{family, size, style};
}

std::vector<std::string> font_families(const std::string& window) {
    return call("font", "families", "-displayof", window).strings();
}

}  // namespace tralvo::presentation::tk
