/*
 * Turns label options into Tk creation commands, reads and changes options of labels that already
 * exist, and shortens long texts for display. themed_label leaves colours and font to a ttk style,
 * while label spells them out and builds its font through ui_font. The later setters and getters
 * take a path and ask Tk each time, so no label state is kept here. shown_text touches no widget:
 * its result is what a caller passes on as a label's text.
 */
#include "tralvo/presentation/builders/labels.hpp"

#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::presentation {
namespace {

const char* tk_name(FontStyle style) noexcept {
    switch (style) {
        case FontStyle::Bold:
            return "bold";
        case FontStyle::Italic:
            return "italic";
        case FontStyle::Underline:
            return "underline";
        case FontStyle::Normal:
            break;
    }
    return "normal";
}

const char* tk_name(Justify justify) noexcept {
    switch (justify) {
        case Justify::Center:
            return "center";
        case Justify::Right:
            return "right";
        case Justify::Left:
            break;
    }
    return "left";
}

// Zero stands for "not given" and leaves Tk's default in force.
void add_int(std::vector<tk::Obj>& words, const char* option, int value) {
    if (value == 0) return;
    words.emplace_back(option);
    words.emplace_back(value);
}

}  // namespace

std::string_view style_name(TextStyle style) noexcept {
    switch (style) {
        case TextStyle::Title:
            return "Title.TLabel";
        case TextStyle::Subtitle:
            return "Subtitle.TLabel";
        case TextStyle::Muted:
            return "Muted.TLabel";
        case TextStyle::Surface:
            return "Surface.TLabel";
        case TextStyle::Card:
            return "Card.TLabel";
        case TextStyle::CardMuted:
            return "CardMuted.TLabel";
        case TextStyle::Status:
            return "Status.TLabel";
        case TextStyle::Body:
            break;
    }
    return "TLabel";
}

// Normal gives the font an empty style word, so "normal" from tk_name is not used here.
tk::Font ui_font(int size, FontStyle style) {
    return tk::Font{FONT_UI, size, style == FontStyle::Normal ? "" : tk_name(style)};
}

std::string themed_label(const std::string& parent, TextStyle style, const std::string& text,
                         const ThemedLabelOptions& options) {
    const std::string path = tk::new_path(parent);
    std::vector<tk::Obj> words{"ttk::label", path, "-text", text, "-style", style_name(style)};
    // The optional tells "not given" apart from Center, which is the enum's zero value and a real
    // choice.
    if (options.anchor) {
        words.emplace_back("-anchor");
        words.emplace_back(tk_name(*options.anchor));
    }
    tk::call_words(words);
    return path;
}

std::string label(const std::string& parent, const LabelOptions& options) {
    const std::string path = tk::new_path(parent);
    tk::Font font = ui_font(options.size, options.font_style);
    // Only the family is swapped, so the size and style set by ui_font also hold for a custom
    // family.
    if (!options.family.empty()) font.family = options.family;
    std::vector<tk::Obj> words{"label",    path,  "-text",    options.text, "-bg",
                               options.bg, "-fg", options.fg, "-font",      font};
    if (options.anchor) {
        words.emplace_back("-anchor");
        words.emplace_back(tk_name(*options.anchor));
    }
    if (options.justify) {
        words.emplace_back("-justify");
        words.emplace_back(tk_name(*options.justify));
    }
    // The wrap length is part of the creation command, so the label's first layout already wraps.
    add_int(words, "-wraplength", options.wraplength);
    add_int(words, "-width", options.width);
    add_int(words, "-padx", options.padx);
    add_int(words, "-pady", options.pady);
    tk::call_words(words);
    return path;
}

void set_text(const std::string& widget, const std::string& text) {
    tk::call(widget, "configure", "-text", text);
}

int wrap_length(const std::string& label) {
    return static_cast<int>(tk::call(label, "cget", "-wraplength").to_int());
}

void set_wrap_length(const std::string& label, int wrap) {
    tk::call(label, "configure", "-wraplength", wrap);
}

// The three options are per side, hence the doubling: a border of 1, a highlight of 0 and a padx
// of 8 give 2 * (1 + 0 + 8) = 18 pixels.
int text_inset(const std::string& label) {
    const auto option = [&](const char* name) {
        return static_cast<int>(tk::call(label, "cget", name).to_int());
    };
    return 2 * (option("-borderwidth") + option("-highlightthickness") + option("-padx"));
}

// Counts code points, not bytes, and cuts only where one begins, so a multi-byte character is
// never split. With a limit of 3, "abc" ends the loop at a count of 3 and comes back whole. For
// "abcd" the cut is noted at 2, the fourth character is met with the count at 3, and the result is
// "ab" plus the ellipsis: again 3 characters.
std::string shown_text(std::string_view text, std::size_t limit) {
    std::size_t pos = 0;
    std::size_t count = 0;
    std::size_t cut = 0;  // where the first limit - 1 characters end
    while (pos < text.size()) {
        // This must come before the return below: with a limit of 1 the cut is noted at 0 on the
        // first pass and used on the second. The position is kept because UTF-8 cannot be stepped
        // back by a fixed number of bytes.
        if (count + 1 == limit) cut = pos;
        if (count == limit) return std::string(text.substr(0, cut)) + "\u2026";
        bool valid = true;
        // Moves pos past one character; the loop relies on that to end. The valid flag is not
        // read, so malformed text is counted too rather than refused.
        text::next_code_point(text, pos, valid);
        ++count;
    }
    return std::string(text);
}

}  // namespace tralvo::presentation
