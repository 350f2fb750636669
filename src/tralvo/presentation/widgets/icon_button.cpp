/*
 * Makes a frame and its labels act as one button: the constructor lays out an optional strip,
 * glyph and text from left to right, and build() binds the same mouse events on all of them. The
 * handlers recolour the whole button and run the command on a release inside it. set_active()
 * locks the colours against hovering and pressing, though a click still runs the command.
 * Painting, binding and the pointer test all rely on children_, so a new part has to be added
 * there.
 */
#include "tralvo/presentation/widgets/icon_button.hpp"

#include <algorithm>
#include <utility>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

// Shared by measuring and drawing, so that glyph_width() measures the size the button really
// shows: a font_size of 10 gives a glyph of 12.
tk::Font glyph_font(const std::string& family, int font_size) {
    return {family, font_size + 2};
}

}  // namespace

int glyph_width(const std::string& widget, const std::string& glyph, int font_size) {
    // Without an icon font the button draws no glyph either, so the width is 0.
    const std::optional<std::string> family = icon_font(widget);
    if (!family || glyph.empty()) return 0;
    return static_cast<int>(
        tk::call("font", "measure", glyph_font(*family, font_size), "-displayof", widget, glyph)
            .to_int());
}

IconButton::IconButton(const std::string& parent, Theme& theme, Command command,
                       IconButtonOptions options)
    : tk::Widget(tk::new_path(parent)),
      colors_(button_colors(theme.colors(), options.kind)),
      theme_(theme),
      command_(std::move(command)),
      icon_font_(icon_font(parent)),
      indicator_(tk::new_path(path())) {
    tk::call("frame", path(), "-bg", colors_.background, "-cursor", "hand2");

    tk::call("frame", indicator_, "-bg", colors_.background, "-width", 3);
    if (options.indicator) tk::call("pack", indicator_, "-side", "left", "-fill", "y");
    // With the strip shown, a fixed 9 pixels separates it from the content and padx applies to the
    // right end only.
    const int leading = options.indicator ? 9 : options.padx;

    if (!options.glyph.empty() && icon_font_) {
        glyph_label_ = tk::new_path(path());
        tk::call("label", *glyph_label_, "-text", options.glyph, "-bg", colors_.background, "-fg",
                 colors_.text, "-font", glyph_font(*icon_font_, options.font_size));
        if (options.glyph_cell > 0) set_glyph_cell(options.glyph_cell);
        tk::call("pack", *glyph_label_, "-side", "left", "-padx", tk::List{leading, 7}, "-pady",
                 options.pady);
    }
    if (!options.text.empty()) {
        text_label_ = tk::new_path(path());
        tk::call("label", *text_label_, "-text", options.text, "-bg", colors_.background, "-fg",
                 colors_.text, "-font", tk::Font{FONT_UI, options.font_size});
        // A glyph before the text already brings 7 pixels on its right, so the text adds none.
        const int left_pad = glyph_label_ ? 0 : leading;
        tk::call("pack", *text_label_, "-side", "left", "-padx", tk::List{left_pad, options.padx},
                 "-pady", options.pady);
    } else if (glyph_label_) {
        // A glyph on its own ends the button, so its right gap of 7, meant for a text, becomes
        // padx.
        tk::call("pack", "configure", *glyph_label_, "-padx", tk::List{leading, options.padx});
    }

    children_.push_back(indicator_);
    if (glyph_label_) children_.push_back(*glyph_label_);
    if (text_label_) children_.push_back(*text_label_);
}

// A label counts its -width in pixels, between its padding, only while it
// shows an image: an empty one, without padding, makes the label exactly
// `width` wide, its glyph centred over the image.
void IconButton::set_glyph_cell(int width) {
    const auto inset = [this](const char* option) {
        return static_cast<int>(tk::call(*glyph_label_, "cget", option).to_int());
    };
    // The border lies outside -width on both sides: a cell of 30 with a border of 2 is configured
    // as 26, and 26 + 4 makes 30 again. The floor of 1 matters because Tk takes 0 as "fit the
    // content".
    const int border = inset("-borderwidth") + inset("-highlightthickness");
    // Held as a member so that the image lasts as long as the label that shows it.
    glyph_cell_.emplace();
    tk::call(*glyph_label_, "configure", "-image", *glyph_cell_, "-compound", "center", "-padx", 0,
             "-width", std::max(width - 2 * border, 1));
}

void IconButton::build() {
    std::vector<std::string> targets{path()};
    targets.insert(targets.end(), children_.begin(), children_.end());
    // Tk delivers a mouse event to the window under the pointer, not to its parent frame, so a
    // binding on the frame alone would miss clicks on the labels.
    for (const std::string& target : targets) {
        bind_on(target, "<Enter>", [this] { on_enter(); });
        bind_on(target, "<Leave>", [this](const tk::Event& e) { on_leave(e); });
        bind_on(target, "<Button-1>", [this] { on_press(); });
        bind_on(target, "<ButtonRelease-1>", [this](const tk::Event& e) { on_release(e); });
    }
}

void IconButton::set_colors(const std::string& bg, const std::string& fg) {
    configure("-bg", bg);
    for (const std::string& child : children_)
        tk::call(child, "configure", "-bg", bg);
    if (glyph_label_) tk::call(*glyph_label_, "configure", "-fg", fg);
    if (text_label_) tk::call(*text_label_, "configure", "-fg", fg);
}

// Asks for the window at the event's screen position rather than comparing coordinates, so another
// window of the application lying over the button counts as outside. An event without a position
// does too.
bool IconButton::pointer_inside(const tk::Event& event) const {
    if (!event.x_root || !event.y_root) return false;
    const std::string under = tk::call("winfo", "containing", *event.x_root, *event.y_root).str();
    if (under.empty()) return false;
    return under == path() ||
           std::find(children_.begin(), children_.end(), under) != children_.end();
}

void IconButton::on_enter() {
    if (!locked_active_) set_colors(colors_.hover_background, colors_.hover_text);
}

void IconButton::on_leave(const tk::Event& event) {
    // Moving from the frame onto one of its labels also raises <Leave>; the pointer test keeps the
    // hover colours from flickering then.
    if (locked_active_ || pointer_inside(event)) return;
    set_colors(colors_.background, colors_.text);
}

void IconButton::on_press() {
    if (!locked_active_) set_colors(colors_.hover_background, colors_.hover_text);
}

void IconButton::on_release(const tk::Event& event) {
    // The release goes to the window where the press began, even after the pointer was dragged
    // away, so dragging off the button cancels the click.
    if (!pointer_inside(event)) return;
    on_enter();
    // A copy: the command may replace itself, destroy this button or lock it.
    // Nothing here touches the button after it ran.
    const Command command = command_;
    if (command) command();
}

void IconButton::set_active(bool active) {
    // While this is set, the hover and press handlers leave the colours alone.
    locked_active_ = active;
    const Palette& palette = theme_.colors();
    if (active) {
        set_colors(palette.sidebar_active_bg, palette.sidebar_active_fg);
        // Has to follow set_colors(), which paints the strip with the other children and would
        // cover the accent.
        tk::call(indicator_, "configure", "-bg", palette.sidebar_accent);
    } else {
        tk::call(indicator_, "configure", "-bg", colors_.background);
        // The normal colours return even with the pointer on the button; the hover colours come
        // back at the next enter or press.
        set_colors(colors_.background, colors_.text);
    }
}

void IconButton::set_text(const std::string& text) {
    // A button made without a text has no label for it, and none is added here. The qualified name
    // is needed because the member function hides the free one.
    if (text_label_) presentation::set_text(*text_label_, text);
}

}  // namespace tralvo::presentation
