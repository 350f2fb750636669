/*
 * Builds a name label, a track with a coloured bar inside it, and a number label, all side by side
 * in one frame. The bar's length is a fraction of the track, so a later resize rescales it without
 * another set_value() call.
 */
#include "tralvo/presentation/widgets/bar_row.hpp"

#include <algorithm>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

BarRow::BarRow(const std::string& parent, Theme& theme, const std::string& label,
               const std::string& color)
    : tk::Widget(tk::new_path(parent)),
      label_(tk::new_path(path())),
      track_(tk::new_path(path())),
      bar_(tk::new_path(track_)),
      value_(tk::new_path(path())) {
    const Palette& palette = theme.colors();
    const std::string& surface = palette.surface;
    tk::call("frame", path(), "-bg", surface);

    tk::call("label", label_, "-text", label, "-bg", surface, "-fg", palette.text, "-font",
             tk::Font{FONT_UI, 9}, "-width", 18, "-anchor", "w");
    tk::call("pack", label_, "-side", "left");

    tk::call("frame", track_, "-bg", palette.surface_alt, "-height", 10);
    tk::call("pack", track_, "-side", "left", "-fill", "x", "-expand", 1, "-padx", 10);

    tk::call("frame", bar_, "-bg", color, "-height", 10);
    // The placer does not resize the parent to fit its child, so the track keeps its own height;
    // the bar starts empty.
    tk::call("place", bar_, "-relx", 0, "-rely", 0, "-relwidth", 0, "-relheight", 1);

    tk::call("label", value_, "-text", "0", "-bg", surface, "-fg", palette.muted, "-font",
             tk::Font{FONT_UI, 9, "bold"}, "-width", 4, "-anchor", "e");
    tk::call("pack", value_, "-side", "right");
}

void BarRow::set_value(std::int64_t value, std::int64_t total) {
    set_text(value_, std::to_string(value));
    // Dividing as doubles keeps the fraction: 3 of 4 gives 0.75, not 0. A value of 5 of 4 gives
    // 1.25 and is cut to 1 below, and a negative ratio is cut to 0.
    const double ratio = total != 0 ? static_cast<double>(value) / static_cast<double>(total) : 0.0;
    tk::call("place", "configure", bar_, "-relwidth", std::max(0.0, std::min(1.0, ratio)));
}

}  // namespace tralvo::presentation
