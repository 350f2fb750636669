/*
 * Draws a card as smoothed polygons on a canvas, behind an embedded frame, and keeps the two in
 * step with Tk's geometry. A size change of the canvas or the frame, or the idle callback set by
 * request_redraw(), leads to redraw(), which either asks for more height and stops or repaints the
 * shapes for the current size. The constructor copies the face, border and page colours from the
 * theme, and painting uses those copies, with shadows mixed against the stored page colour.
 */
#include "tralvo/presentation/widgets/rounded_card.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

namespace tralvo::presentation {
namespace {

// (dy in pixels, alpha), in drawing order.
constexpr std::array<std::pair<int, double>, 4> kShadowLayers{{
    {1, 0.08},
    {2, 0.06},
    {3, 0.04},
    {4, 0.02},
}};

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits "#1e90ff" into {30, 144, 255}; upper and lower case digits are both accepted.
std::array<int, 3> channels(const std::string& color) {
    if (color.size() != 7 || color[0] != '#') {
        throw std::invalid_argument("warna tidak sah: " + color);
    }
    std::array<int, 3> rgb{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Skipping the "#", channel i has its two digits at 1 + 2i and 2 + 2i.
        const int high = hex_digit(color[1 + 2 * i]);
        const int low = hex_digit(color[2 + 2 * i]);
        if (high < 0 || low < 0) throw std::invalid_argument("warna tidak sah: " + color);
        rgb[i] = high * 16 + low;
    }
    return rgb;
}

}  // namespace

std::string blend_color(const std::string& color, double alpha, const std::string& base) {
    const std::array<int, 3> s = channels(color);
    const std::array<int, 3> b = channels(base);
    std::array<int, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Black at alpha 0.08 over a channel of 255 gives 0.92 * 255 = 234.6, rounded to 235 and
        // written "eb". An alpha within 0 to 1 keeps each channel within two hex digits.
        const double mixed = s[i] * alpha + b[i] * (1 - alpha);
        out[i] = static_cast<int>(std::nearbyint(mixed));
    }
    return fmt::format("#{:02x}{:02x}{:02x}", out[0], out[1], out[2]);
}

// The base class is initialised first, so path() is already valid when body_ takes a name beneath
// it.
RoundedCard::RoundedCard(const std::string& parent, Theme& theme, RoundedCardOptions options)
    : tk::Widget(tk::new_path(parent)),
      theme_(theme),
      body_(tk::new_path(path())),
      padding_(options.padding),
      radius_(options.radius),
      bg_(options.bg ? *options.bg : theme.colors().surface),
      border_(theme.colors().border),
      shadow_(options.shadow),
      canvas_bg_(theme.colors().bg) {
    tk::call("canvas", path(), "-bg", canvas_bg_, "-highlightthickness", 0, "-bd", 0);
    tk::call("frame", body_, "-bg", bg_);
    // "create" returns the item's id, which redraw() needs to place and size the frame.
    window_ = tk::call(path(), "create", "window", 0, 0, "-window", body_, "-anchor", "nw").str();
}

void RoundedCard::build() {
    bind("<Configure>", [this] { redraw(); });
    bind_on(body_, "<Configure>", [this] { redraw(); });
}

std::string RoundedCard::label(const std::string& text, int size, bool bold, bool muted) {
    const Palette& palette = theme_.colors();
    const std::string label = tk::new_path(body_);
    tk::call("label", label, "-text", text, "-bg", bg_, "-fg", muted ? palette.muted : palette.text,
             "-font", tk::Font{FONT_UI, size, bold ? "bold" : "normal"}, "-anchor", "w", "-justify",
             "left");
    request_redraw();
    return label;
}

// Once redraw() has given the window item a fixed size, new content can change body's requested
// height without any <Configure>, so the bindings alone would miss it.
void RoundedCard::request_redraw() {
    if (redraw_timer_.pending()) return;
    redraw_timer_ = after_idle([this] {
        // Geometry work still waiting (a label packed after it was made, nested frames) settles
        // first, so that body's requested height is final.
        tk::Runtime::current().update_idletasks();
        // The idle work just run could have destroyed the card.
        if (exists()) redraw();
    });
}

std::string RoundedCard::rgba(const std::string& color, double alpha) const {
    return blend_color(color, alpha, canvas_bg_);
}

void RoundedCard::redraw() {
    using enum WindowMetric;
    const int needed = winfo(ReqHeight, body_) + 2 * padding_;
    // With a padding of 18, a body that asks for 100 pixels needs a card of 136. Setting the
    // height ends this pass, since the resulting <Configure> on the canvas calls redraw() again to
    // paint.
    if (winfo(Height, path()) < needed) {
        configure("-height", needed);
        return;
    }
    const int width = std::max(winfo(Width, path()), 1);
    const int height = std::max(winfo(Height, path()), 1);
    // Deleting by tag removes the old shapes but spares the window item, which carries neither
    // tag.
    tk::call(path(), "delete", "bg", "shadow");

    const int r = radius_;
    if (shadow_) {
        // Each layer lies dy lower and dy narrower on each side than the
        // border, so the darker layers show at the lower corners and the
        // lighter ones along the bottom edge.
        for (const auto& [dy, alpha] : kShadowLayers) {
            round_rect(1 + dy, 1 + dy, width - 2 - dy, height - 2 + dy, r,
                       rgba(shadow_color_, alpha), "shadow");
        }
    }
    // Later items lie on top, so the shadows come first, then the border, then the face, whose
    // inset leaves a rim of the border visible.
    round_rect(1, 1, width - 2, height - 2, r, border_, "bg");
    round_rect(2, 2, width - 4, height - 4, r, bg_, "bg");
    tk::call(path(), "coords", window_, padding_, padding_);
    // Tk takes a window item's size of 0 as the frame's own requested size, so the least value
    // given is 1.
    tk::call(path(), "itemconfigure", window_, "-width", std::max(width - 2 * padding_, 1),
             "-height", std::max(height - 2 * padding_, 1));
}

void RoundedCard::round_rect(int x1, int y1, int x2, int y2, int r, const std::string& fill,
                             const std::string& tag) {
    // Twelve points run clockwise from the top left edge. With -smooth they steer a spline, which
    // is pulled toward each corner point without touching it, while the points r away keep the
    // edges straight.
    const tk::List points{x1 + r, y1, x2 - r, y1, x2, y1, x2, y1 + r, x2, y2 - r, x2, y2,
                          x2 - r, y2, x1 + r, y2, x1, y2, x1, y2 - r, x1, y1 + r, x1, y1};
    tk::call(path(), "create", "polygon", points, "-smooth", 1, "-fill", fill, "-outline", "",
             "-tags", tag);
}

}  // namespace tralvo::presentation
