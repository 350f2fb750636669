/*
 * Stacks a dot, a title, a figure and a hint in a rounded card's body and refits the text as the
 * labels change size. A label's <Configure> leads to a fit method, which compares the room inside
 * the label with the wrap length or font size in use. It changes the setting only when the two
 * differ, then asks the base card for a redraw. That comparison also ends the cycle, because a
 * changed label can raise another <Configure>.
 */
#include "tralvo/presentation/widgets/stat_card.hpp"

#include <algorithm>

#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

constexpr int kWrap = 200;
constexpr int kFigureSize = 30;
// Below this the figure stops shrinking.
constexpr int kLeastFigureSize = 10;

tk::Font figure_font(int size) {
    return {FONT_UI, size, "bold"};
}

// The width `label` gives its text: its own width less its border, highlight
// and padding on both sides; 0 before it has been laid out.
int text_room(const std::string& label) {
    const int width = winfo(WindowMetric::Width, label);
    // Tk reports a width of 1 for a window that has not been laid out.
    if (width <= 1) return 0;
    return width - text_inset(label);
}

}  // namespace

StatCard::StatCard(const std::string& parent, Theme& theme, const std::string& title,
                   const std::string& accent)
    : RoundedCard(parent, theme, {.padding = 18}),
      icon_(tk::new_path(body())),
      title_(tk::new_path(body())),
      value_(tk::new_path(body())),
      hint_(tk::new_path(body())),
      figure_size_(kFigureSize) {
    const Palette& palette = theme.colors();
    // RoundedCard takes the same palette colour for its face when no bg is given, so the labels
    // blend into the card.
    const std::string& face = palette.surface;
    const std::string& muted = palette.muted;

    tk::call("canvas", icon_, "-width", 12, "-height", 12, "-bg", face, "-highlightthickness", 0,
             "-bd", 0);
    tk::call(icon_, "create", "oval", 0, 0, 12, 12, "-fill", accent, "-outline", "");
    tk::call("pack", icon_, "-anchor", "w");

    tk::call("label", title_, "-text", title, "-bg", face, "-fg", muted, "-font",
             tk::Font{FONT_UI, 9}, "-anchor", "w", "-justify", "left", "-wraplength", kWrap);
    tk::call("pack", title_, "-fill", "x", "-pady", tk::List{6, 0});

    // This label has no -wraplength: a figure that is too wide gets a smaller font from
    // fit_figure() instead of a second line.
    tk::call("label", value_, "-text", "\u2014", "-bg", face, "-fg", accent, "-font",
             figure_font(figure_size_), "-anchor", "w");
    tk::call("pack", value_, "-fill", "x", "-pady", tk::List{4, 0});

    tk::call("label", hint_, "-text", "", "-bg", face, "-fg", muted, "-font", tk::Font{FONT_UI, 8},
             "-anchor", "w", "-justify", "left", "-wraplength", kWrap);
    tk::call("pack", hint_, "-fill", "x", "-pady", tk::List{2, 0});
}

void StatCard::build() {
    // The base class binds the redraws here; without this call the card would not follow size
    // changes.
    RoundedCard::build();
    for (const std::string& label : {title_, hint_})
        bind_on(label, "<Configure>", [this, label] { fit_wrap(label); });
    bind_on(value_, "<Configure>", [this] { fit_figure(); });
}

void StatCard::fit_wrap(const std::string& label) {
    // A room of 260 gives 200 and a room of 150 gives 150. Zero or less gives 1, because Tk reads
    // a wrap length of 0 as no wrapping at all.
    const int wrap = std::clamp(text_room(label), 1, kWrap);
    if (wrap_length(label) == wrap) return;
    set_wrap_length(label, wrap);
    // The body asks for more height now; the card follows.
    request_redraw();
}

void StatCard::fit_figure() {
    const int room = text_room(value_);
    // Not laid out yet: the full size until the label learns its width.
    int size = kFigureSize;
    if (room > 0) {
        const std::string text = tk::call(value_, "cget", "-text").str();
        const auto width = [&](int points) {
            return tk::call("font", "measure", figure_font(points), "-displayof", value_, text)
                .to_int();
        };
        // The search starts from 30 at each call, so the figure grows back when the card widens or
        // the text gets shorter. If 30 and 29 points are too wide and 28 fits, it stops at 28; at
        // 10 it stops even if the text is still too wide.
        while (size > kLeastFigureSize && width(size) > room)
            --size;
    }
    if (size == figure_size_) return;
    figure_size_ = size;
    tk::call(value_, "configure", "-font", figure_font(size));
    request_redraw();
}

void StatCard::set_value(const std::string& value, const std::string& hint) {
    set_text(value_, value);
    set_text(hint_, hint);
    // The text must be set before this, as fit_figure() reads it back from the label. A new text
    // may leave the label's width unchanged and raise no <Configure>, so the fit is not left to
    // the binding.
    fit_figure();
    // The hint can need more lines even when the figure keeps its size.
    request_redraw();
}

StatCardRow stat_card_row(const std::string& parent, Theme& theme,
                          const std::array<std::string, 4>& titles) {
    const Palette& c = theme.colors();
    const std::array<const std::string*, 4> accents{&c.primary, &c.accent_sky, &c.accent_green,
                                                    &c.accent_amber};
    StatCardRow row{.frame = themed_frame(parent), .cards = {}};
    for (int column = 0; column < 4; ++column) {
        // Columns in one uniform group with equal weights get equal widths, whatever their cards
        // request.
        configure_column(row.frame, column, {.weight = 1, .uniform = "stat"});
        auto& card = row.cards[static_cast<std::size_t>(column)];
        card = tk::create<StatCard>(row.frame, theme, titles[static_cast<std::size_t>(column)],
                                    *accents[static_cast<std::size_t>(column)]);
        grid(card->path(), {.row = 0,
                            .column = column,
                            .sticky = Sticky::NSEW,
                            .padx = column == 0 ? Pad(0, 0) : Pad(8, 0)});
    }
    return row;
}

}  // namespace tralvo::presentation
