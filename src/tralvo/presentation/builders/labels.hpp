#pragma once

// Labels: themed (ttk) labels in the text styles that Theme::apply
// configures, and classic Tk labels with the colours and font given, as on
// cards, the sidebar and dialogs. Each returns the new label's path; the
// caller places it.
//
//   pack(themed_label(header, TextStyle::Title, title), {.side = Side::Left});
//   const std::string value = label(card->body(), {.text = "\u2014", .bg = c.surface_alt,
//                                                  .fg = c.text, .size = 11,
//                                                  .font_style = FontStyle::Bold,
//                                                  .anchor = Anchor::W});
//   set_text(value, "3.25");                         // a later text

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/tk/font.hpp"

namespace tralvo::presentation {

// The label styles of the theme (background, colour, font).
enum class TextStyle {
    Body,       // "TLabel": bg, text
    Title,      // "Title.TLabel": bg, text, 14 bold; the page title
    Subtitle,   // "Subtitle.TLabel": bg, muted, 10; captions and header notes
    Muted,      // "Muted.TLabel": bg, muted
    Surface,    // "Surface.TLabel": surface, text
    Card,       // "Card.TLabel": surface, text
    CardMuted,  // "CardMuted.TLabel": surface, muted
    Status,     // "Status.TLabel": status_bg, muted, 9; the status bar
};
// The ttk style's name: "Title.TLabel", ...
std::string_view style_name(TextStyle style) noexcept;

enum class FontStyle { Normal, Bold, Italic, Underline };
// (FONT_UI, size, style).
tk::Font ui_font(int size, FontStyle style = FontStyle::Normal);

enum class Justify { Left, Center, Right };

struct ThemedLabelOptions {
    std::optional<Anchor> anchor{};
};

// A ttk label with that style and text.
std::string themed_label(const std::string& parent, TextStyle style, const std::string& text = {},
                         const ThemedLabelOptions& options = {});

// `bg` and `fg` have no default: the compiler warns when one is left out.
struct LabelOptions {
    std::string text{};
    std::string bg;  // a palette colour
    std::string fg;  // a palette colour (or "#ffffff")
    int size = 10;
    FontStyle font_style = FontStyle::Normal;
    std::optional<Anchor> anchor{};
    std::optional<Justify> justify{};
    int wraplength = 0;  // pixels; 0 does not wrap
    int width = 0;       // characters; 0 fits the text
    int padx = 0;        // inner space around the text
    int pady = 0;
    std::string family{};  // the font family; FONT_UI when empty
};

// A classic Tk label.
std::string label(const std::string& parent, const LabelOptions& options);

// Replaces the text of a widget that shows one (a label of either kind, a
// button).
void set_text(const std::string& widget, const std::string& text);

// A classic label's wrap length in pixels (0: it does not wrap), and a new
// one; a change lays its text out again.
int wrap_length(const std::string& label);
void set_wrap_length(const std::string& label, int wrap);
// What of a classic label's width its text cannot use: its border,
// highlight and padding, both sides together, in pixels.
int text_inset(const std::string& label);

// What a label shows of a stored text (a name, a description, a strategy),
// which may be of any length. X makes no window or pixmap wider or taller
// than 32767 pixels, and a label asked to show more ends the program. So a
// label shows a text of at most `limit` characters whole, and of a longer
// one its first `limit` - 1 characters and "\u2026"; the stored text itself
// is never shortened. A label of LABEL_TEXT_LIMIT characters that wraps
// stays well inside X's limit at any wrap length, even at one character a
// line; a label showing a stored text is therefore given its wrap length
// when it is made, before its first layout.
inline constexpr std::size_t LABEL_TEXT_LIMIT = 1000;
// A name inside a one-line note or a short summary, where a longer one
// would push the note's neighbours away: "Proyek aktif: ...".
inline constexpr std::size_t NOTE_NAME_LIMIT = 60;
std::string shown_text(std::string_view text, std::size_t limit = LABEL_TEXT_LIMIT);

}  // namespace tralvo::presentation
