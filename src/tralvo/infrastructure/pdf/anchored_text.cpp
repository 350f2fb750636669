/*
 * Encodes the text into font runs, measures them and moves x left by none, half or all of that
 * width, so the canvas only has to draw from a starting point.
 */
#include "tralvo/infrastructure/pdf/anchored_text.hpp"

#include "tralvo/infrastructure/pdf/font_metrics.hpp"
#include "tralvo/infrastructure/pdf/text_runs.hpp"

namespace tralvo::infrastructure::pdf {

void draw_string(Canvas& canvas, double x, double y, std::string_view text, Font font, double size,
                 TextAnchor anchor) {
    const std::vector<TextRun> runs = encode_text(text, font, size);
    const double width = FontMetrics::standard().width(runs);
    switch (anchor) {
        case TextAnchor::start:
            break;
        case TextAnchor::middle:
            // A 40-point-wide text anchored at 100 starts at 80.
            x -= width / 2.0;
            break;
        case TextAnchor::end:
            x -= width;
            break;
    }
    canvas.text(x, y, runs);
}

}  // namespace tralvo::infrastructure::pdf
