#pragma once

// One line of UTF-8 text placed by its start, middle or end.

#include <string_view>

#include "tralvo/infrastructure/pdf/canvas.hpp"

namespace tralvo::infrastructure::pdf {

enum class TextAnchor { start, middle, end };

// Draws `text` on the baseline `y` so that its start, middle or end lies at
// `x`, in the canvas's fill colour.
void draw_string(Canvas& canvas, double x, double y, std::string_view text, Font font, double size,
                 TextAnchor anchor);

}  // namespace tralvo::infrastructure::pdf
