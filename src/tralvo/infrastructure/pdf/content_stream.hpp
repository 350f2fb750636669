#pragma once

// A page's content stream, written as text: the PDF operators of the few
// shapes the engine draws, in exactly the form libharu's page functions give
// them (numbers as single-precision values with at most five decimals,
// strings with libharu's escapes, one operator a line). Writing them here
// spares the per-call work of those functions; libharu still makes the
// document around the stream.
//
// A colour, line width, dash or font that is already in force is not
// written again. The stream keeps the graphics state its operators have set,
// from the PDF's default state at its start (black, width 1, solid, no
// font); save_state and restore_state keep and bring back a copy, as q and Q
// do, and the font stays in force across text objects, as in PDF.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/infrastructure/pdf/canvas.hpp"
#include "tralvo/infrastructure/pdf/color.hpp"

namespace tralvo::infrastructure::pdf {

class ContentStream {
  public:
    const std::string& text() const noexcept { return text_; }
    // Empties the stream for a new page, in the default state again.
    void clear() noexcept;

    void save_state();
    // Returns false, writing nothing, when no saved state is left.
    bool restore_state();

    void fill_rgb(Color color);
    void stroke_rgb(Color color);
    void line_width(double width);
    // Lengths drawn and left out in turn, from phase 0; empty for solid.
    void dash(std::span<const std::uint16_t> pattern);

    // Path construction and painting.
    void move_to(double x, double y) { point(x, y, " m\n"); }
    void line_to(double x, double y) { point(x, y, " l\n"); }
    void rectangle(double x, double y, double width, double height);
    // A circle as four Bézier curves, as libharu draws it.
    void circle(double x, double y, double radius);
    void fill() { text_ += "f\n"; }
    void stroke() { text_ += "S\n"; }
    void fill_stroke() { text_ += "B\n"; }

    // Text objects. `font_name` is the page's resource name ("F1").
    void begin_text() { text_ += "BT\n"; }
    void end_text() { text_ += "ET\n"; }
    void font(std::string_view font_name, double size);
    void move_text(double x, double y) { point(x, y, " Td\n"); }
    // A string in the font's encoding, escaped as libharu escapes it.
    void show_text(std::string_view bytes);

    // A number as libharu writes it: as a single-precision value held to
    // -32767..32767, with at most five decimals and no trailing zeros.
    static void append_number(std::string& out, double value);

  private:
    struct State : GraphicsState {
        std::string font;  // its name and size as written, "" for none
    };

    void rgb(Color color, std::string_view op);
    void point(double x, double y, std::string_view op);
    void number(double value) { append_number(text_, value); }

    std::string text_;
    State state_;
    std::vector<State> saved_;
    std::string font_;  // scratch for the font operator
};

}  // namespace tralvo::infrastructure::pdf
