#pragma once

// IconButton: the push button of the whole interface. A Tk frame holding an
// optional indicator strip, an optional glyph in the icon font and an
// optional caption in the UI font, coloured by its button kind. It shows the
// hover colours while the pointer is over it or mouse button 1 is pressed on
// it, and runs its command when that button is released over it. It takes
// no keyboard focus. The caller places it.
//
//   auto save = tk::create<IconButton>(bar, theme, [weak] { ... },
//                                      IconButtonOptions{.glyph = glyph("save", bar),
//                                                        .text = "Simpan",
//                                                        .kind = ButtonKind::Primary});
//   pack(save->path(), {.side = Side::Right});

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/empty_image.hpp"
#include "tralvo/presentation/tk/event.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

struct IconButtonOptions {
    std::string glyph{};                    // the character from glyph(); "" for none
    std::string text{};                     // the caption; "" for none
    ButtonKind kind = ButtonKind::Default;  // its colours (theme.hpp)
    int padx = 12;           // left pad without the strip; right pad of the last label
    int pady = 8;            // above and below each label
    bool indicator = false;  // the strip at the left edge, and a leading pad of 9
    int font_size = 10;      // caption size; the glyph is 2 points larger
    // The glyph label's width in pixels, the glyph centred in it, for a
    // column of buttons whose captions must line up although their glyphs
    // differ in width; 0 leaves the label as wide as its glyph and Tk's
    // padding around it.
    int glyph_cell = 0;
};

// How wide a button with caption size `font_size` draws `glyph` on
// `widget`'s display, in pixels, without the label's padding; 0 without an
// icon font.
int glyph_width(const std::string& widget, const std::string& glyph, int font_size = 10);

class IconButton : public tk::Widget {
  public:
    using Command = std::function<void()>;

    IconButton(const std::string& parent, Theme& theme, Command command,
               IconButtonOptions options = {});

    // The current-page look (locked against hover), or back to the kind's
    // colours. Reads the theme's palette at the call.
    void set_active(bool active);
    // Changes the caption of a button built with one; otherwise nothing.
    void set_text(const std::string& text);

    // What the next click runs.
    void set_command(Command command) { command_ = std::move(command); }
    // The glyph and caption labels, when the button was built with them.
    const std::optional<std::string>& glyph_label() const noexcept { return glyph_label_; }
    const std::optional<std::string>& text_label() const noexcept { return text_label_; }
    const std::string& indicator() const noexcept { return indicator_; }

  private:
    void build() override;
    void set_glyph_cell(int width);
    void set_colors(const std::string& bg, const std::string& fg);
    bool pointer_inside(const tk::Event& event) const;
    void on_enter();
    void on_leave(const tk::Event& event);
    void on_press();
    void on_release(const tk::Event& event);

    ButtonColors colors_;
    Theme& theme_;
    Command command_;
    std::optional<std::string> icon_font_;
    bool locked_active_ = false;
    std::string indicator_;
    std::optional<std::string> glyph_label_;
    std::optional<tk::EmptyImage> glyph_cell_;  // the empty image that sizes the glyph's cell
    std::optional<std::string> text_label_;
    std::vector<std::string> children_;  // the strip, then the labels that exist
};

}  // namespace tralvo::presentation
