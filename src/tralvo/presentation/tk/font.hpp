#pragma once

// Fonts as Tk font descriptions: {family size ?style?}, passed as a list so
// that a family with blanks stays one element. A font described here stays
// open from its first use until the main window is destroyed, so widgets
// and styles that come and go never make Tk match it again.
//
//   call("label", path, "-font", Font{"DejaVu Sans", 10, "bold"});

#include <string>
#include <utility>
#include <vector>

#include "tralvo/presentation/tk/obj.hpp"

namespace tralvo::presentation::tk {

struct Font {
    Font(std::string family_name, int point_size, std::string font_style = {})
        : family(std::move(family_name)), size(point_size), style(std::move(font_style)) {}

    std::string family;
    int size;
    std::string style;  // "bold", "italic", "underline", "normal" or empty

    Obj to_obj() const;
};

// The families of the installed fonts, as Tk lists them for the display of
// `window`.
std::vector<std::string> font_families(const std::string& window = ".");

}  // namespace tralvo::presentation::tk
