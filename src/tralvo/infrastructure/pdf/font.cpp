/*
 * Maps each font to a string literal, so the returned view stays valid.
 */
#include "tralvo/infrastructure/pdf/font.hpp"

namespace tralvo::infrastructure::pdf {

std::string_view font_name(Font font) noexcept {
    switch (font) {
        case Font::helvetica:
            return "Helvetica";
        case Font::helvetica_bold:
            return "Helvetica-Bold";
        case Font::times_roman:
            return "Times-Roman";
        case Font::symbol:
            return "Symbol";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Helvetica";
}

}  // namespace tralvo::infrastructure::pdf
