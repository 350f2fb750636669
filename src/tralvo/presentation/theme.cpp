/*
 * Holds the light and dark palettes and brings the chosen one into Tk. Theme keeps mode_ and
 * colors_ in step: apply() sets both, selects the base ttk theme, colours the root window and
 * rewrites the ttk styles, and toggle() goes through apply() as well. The constructor only records
 * the light palette, so apply() must run before any style takes effect. Buttons get their colours
 * separately, from button_colors().
 */
#include "tralvo/presentation/theme.hpp"

#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"

namespace tralvo::presentation {

std::string_view code(ThemeMode mode) noexcept {
    return mode == ThemeMode::Dark ? "dark" : "light";
}

// The match is exact: "Dark" or an empty code gives Light, so an unknown stored value still leads
// to a usable theme. For both modes it reverses code().
ThemeMode theme_mode(std::string_view code) noexcept {
    return code == "dark" ? ThemeMode::Dark : ThemeMode::Light;
}

// Both palettes are built on the first call and live until the program ends, so the returned
// reference and the pointer kept in Theme stay valid across switches.
const Palette& palette(ThemeMode mode) {
    static const Palette light{
        .bg = "#f5f5fa",
        .surface = "#ffffff",
        .surface_alt = "#f0f0f5",
        .surface_hover = "#e8e8ee",
        .surface_pressed = "#dddde6",
        .text = "#1a1a2e",
        .muted = "#6c6c8a",
        .border = "#d1d1d9",
        .shadow = "#000000",
        .primary = "#86198f",
        .primary_active = "#701a75",
        .primary_soft = "#f3d9f7",
        .sidebar_bg = "#1a1a2e",
        .sidebar_fg = "#a8a8b8",
        .sidebar_hover = "#2a2a3e",
        .sidebar_active_bg = "#86198f",
        .sidebar_active_fg = "#ffffff",
        .sidebar_accent = "#a21caf",
        .toolbar_bg = "#ffffff",
        .status_bg = "#ebebf5",
        .danger = "#dc2626",
        .danger_active = "#b91c1c",
        .success = "#059669",
        .warning = "#d97706",
        .grid_line = "#d1d1d9",
        .selection = "#f3d9f7",
    };
    // Names the same fields as the light palette. A field left out here would still compile and
    // take its default, so a new colour has to be added to both.
    static const Palette dark{
        .bg = "#160d28",
        .surface = "#1f1435",
        .surface_alt = "#2a1c45",
        .surface_hover = "#352457",
        .surface_pressed = "#3f2c66",
        .text = "#f4efff",
        .muted = "#9d8ec4",
        .border = "#3a2b5e",
        .shadow = "#000000",
        .primary = "#a855f7",
        .primary_active = "#9333ea",
        .primary_soft = "#3b1d6e",
        .sidebar_bg = "#0f0820",
        .sidebar_fg = "#9d8ec4",
        .sidebar_hover = "#1a1030",
        .sidebar_active_bg = "#4c1d95",
        .sidebar_active_fg = "#ffffff",
        .sidebar_accent = "#c084fc",
        .toolbar_bg = "#1a0f2e",
        .status_bg = "#120a22",
        .danger = "#f43f5e",
        .danger_active = "#fb7185",
        .success = "#34d399",
        .warning = "#fbbf24",
        .grid_line = "#3a2b5e",
        .selection = "#3b1d6e",
    };
    return mode == ThemeMode::Dark ? dark : light;
}

// The four values are fill and text at rest, then fill and text when highlighted. They are taken
// from the palette passed in, so they have to be asked for again after a theme switch.
ButtonColors button_colors(const Palette& c, ButtonKind kind) {
    // Fixed and not a palette entry: text on the primary and danger fills is white in both themes.
    const std::string white = "#ffffff";
    switch (kind) {
        case ButtonKind::Primary:
            return {c.primary, white, c.primary_active, white};
        case ButtonKind::Danger:
            return {c.danger, white, c.danger_active, white};
        // At rest it has the toolbar's own background, so on a toolbar only the text shows until
        // it is highlighted.
        case ButtonKind::Ghost:
            return {c.toolbar_bg, c.text, c.surface_hover, c.text};
        // The only kind whose text changes with the highlight, in the light theme from #a8a8b8 to
        // #ffffff.
        case ButtonKind::Nav:
            return {c.sidebar_bg, c.sidebar_fg, c.sidebar_hover, c.sidebar_active_fg};
        // Leads to the return below the switch, which also serves a value outside the enum.
        case ButtonKind::Default:
            break;
    }
    return {c.surface_alt, c.text, c.surface_hover, c.text};
}

// Points at the light palette from the start, so colors_ is never null, even before apply().
Theme::Theme(std::string root)
    : root_(std::move(root)), mode_(ThemeMode::Light), colors_(&palette(ThemeMode::Light)) {}

// The mode and palette are set first, because the root colour and configure_styles() below read
// colors_.
const Palette& Theme::apply(ThemeMode mode) {
    mode_ = mode;
    colors_ = &palette(mode);
    try {
        // Must precede configure_styles(): ttk stores style settings in the theme in force, so
        // settings made before the switch would stay behind with the old theme.
        style_.theme_use("clam");
    } catch (const tk::TclError&) {
        // Without "clam" the theme in force stays; the styles still apply.
    }
    // The root is a classic Tk window that ttk styles do not reach, so it is coloured directly.
    tk::call(root_, "configure", "-bg", colors_->bg);
    configure_styles();
    return *colors_;
}

ThemeMode Theme::toggle() {
    const ThemeMode next = mode_ == ThemeMode::Light ? ThemeMode::Dark : ThemeMode::Light;
    apply(next);
    return next;
}

namespace {

// Refers to the palette's string without copying it, which is enough because map() uses it within
// a single call.
struct StateValue {
    std::string_view state;
    const std::string& value;
};

struct OptionMap {
    std::string_view option;
    std::vector<StateValue> states;  // the first that matches wins
};

// One "ttk::style map" call that replaces the map of each option named.
void map(std::string_view style, std::initializer_list<OptionMap> options) {
    // In the light theme the TEntry call below becomes: ttk::style map TEntry -bordercolor {focus
    // #86198f}.
    std::vector<tk::Obj> words{"ttk::style", "map", style};
    for (const OptionMap& o : options) {
        words.emplace_back("-" + std::string(o.option));
        // States and values alternate in one flat list, as ttk expects; a state added without its
        // value would shift all later pairs.
        tk::List pairs;
        for (const StateValue& s : o.states) {
            pairs.push_back(s.state);
            pairs.push_back(s.value);
        }
        // The whole list goes in as one word, the value of the option before it.
        words.emplace_back(pairs);
    }
    tk::call_words(words);
}

}  // namespace

// Runs on every apply() and overwrites each entry with the current palette. ttk looks a style up
// from the full name towards its last part, so "Surface.TFrame" falls back to "TFrame" and then to
// ".".
void Theme::configure_styles() {
    const Palette& c = *colors_;
    // Without a weight the string is empty and the font is the regular one.
    const auto font = [](int size, std::string weight = {}) {
        return tk::Font{FONT_UI, size, std::move(weight)};
    };
    // ttk reads two numbers as horizontal and vertical padding, and four as left, top, right and
    // bottom.
    const auto pad = [](auto... values) { return tk::List{tk::Obj(values)...}; };
    tk::Style& s = style_;

    // Clam draws a field's inner edge, and the inner edges and hover and
    // disabled fills of scrollbars and the combobox arrow, in light colours
    // of its own that no table entry below sets. Each takes the palette
    // colour closest to clam's in the light theme, so the light theme looks
    // as before and the dark one stays dark: the inner light edge
    // `surface_alt`, the inner dark edge `border`, hover `surface_hover`,
    // disabled `surface_pressed`.
    const std::string& light_edge = c.surface_alt;
    const std::string& dark_edge = c.border;

    // The root style: what a style below leaves out comes from here, such as the size 10 font of
    // check buttons.
    s.configure(".", {{"background", c.bg}, {"foreground", c.text}, {"font", font(10)}});
    s.configure("TFrame", {{"background", c.bg}});
    s.configure("Surface.TFrame", {{"background", c.surface}});
    s.configure("Toolbar.TFrame", {{"background", c.toolbar_bg}});
    s.configure("Sidebar.TFrame", {{"background", c.sidebar_bg}});
    s.configure("StatusBar.TFrame", {{"background", c.status_bg}});
    s.configure("TLabel", {{"background", c.bg}, {"foreground", c.text}});
    s.configure("Surface.TLabel", {{"background", c.surface}, {"foreground", c.text}});
    s.configure("Title.TLabel",
                {{"background", c.bg}, {"foreground", c.text}, {"font", font(14, "bold")}});
    s.configure("Subtitle.TLabel",
                {{"background", c.bg}, {"foreground", c.muted}, {"font", font(10)}});
    s.configure("Muted.TLabel", {{"background", c.bg}, {"foreground", c.muted}});
    s.configure("Card.TLabel", {{"background", c.surface}, {"foreground", c.text}});
    s.configure("CardMuted.TLabel", {{"background", c.surface}, {"foreground", c.muted}});
    s.configure("Status.TLabel",
                {{"background", c.status_bg}, {"foreground", c.muted}, {"font", font(9)}});
    s.configure(
        "TLabelframe",
        {{"background", c.bg}, {"bordercolor", c.border}, {"relief", "solid"}, {"borderwidth", 1}});
    s.configure("TLabelframe.Label",
                {{"background", c.bg}, {"foreground", c.text}, {"font", font(10, "bold")}});
    s.configure("TSeparator", {{"background", c.border}});
    // The background colours the rows and fieldbackground the empty area beneath them; both use
    // the same surface so a short table looks whole. The row height is in pixels and does not
    // follow the font.
    s.configure("Treeview", {{"background", c.surface},
                             {"fieldbackground", c.surface},
                             {"foreground", c.text},
                             {"bordercolor", c.border},
                             {"rowheight", 34},
                             {"lightcolor", light_edge}});
    s.configure("Treeview.Heading", {{"background", c.surface_alt},
                                     {"foreground", c.muted},
                                     {"relief", "flat"},
                                     {"font", font(9, "bold")},
                                     {"padding", pad(10, 9)}});
    // Selected rows keep the normal text colour, since the selection fill is a soft tint in the
    // light theme and a deep one in the dark.
    map("Treeview",
        {{"background", {{"selected", c.selection}}}, {"foreground", {{"selected", c.text}}}});
    map("Treeview.Heading", {{"background", {{"active", c.surface_hover}}}});
    s.configure("TEntry", {{"fieldbackground", c.surface},
                           {"foreground", c.text},
                           {"bordercolor", c.border},
                           {"insertcolor", c.text},
                           {"padding", pad(8, 5)},
                           {"lightcolor", light_edge}});
    // Only focus is mapped; in other states the border falls back to the colour configured above.
    map("TEntry", {{"bordercolor", {{"focus", c.primary}}}});
    // The arrow in the palette as well: clam draws it black, which the dark
    // field hides.
    s.configure("TCombobox", {{"fieldbackground", c.surface},
                              {"foreground", c.text},
                              {"padding", 6},
                              {"arrowcolor", c.muted},
                              {"lightcolor", light_edge},
                              {"darkcolor", dark_edge}});
    // A mapped value wins over a configured one, so the read-only state is mapped explicitly to
    // keep the field on the surface colour.
    map("TCombobox", {{"fieldbackground", {{"readonly", c.surface}}},
                      {"background", {{"active", c.surface_hover}, {"pressed", c.surface_hover}}}});
    s.configure("TCheckbutton", {{"background", c.bg}, {"foreground", c.text}});
    s.configure("TRadiobutton", {{"background", c.bg}, {"foreground", c.text}});
    // The last margin is 0, so no gap is left between the tabs and the page below them.
    s.configure("TNotebook",
                {{"background", c.bg}, {"bordercolor", c.border}, {"tabmargins", pad(2, 6, 2, 0)}});
    s.configure("TNotebook.Tab", {{"background", c.surface_alt},
                                  {"foreground", c.muted},
                                  {"padding", pad(16, 8)},
                                  {"font", font(9, "bold")}});
    // The selected tab takes the surface fill and primary text; the rest keep the muted look
    // configured above.
    map("TNotebook.Tab",
        {{"background", {{"selected", c.surface}}}, {"foreground", {{"selected", c.primary}}}});
    // Border and trough share the window background, so only the thumb and the arrows stand out.
    s.configure("TScrollbar", {{"background", c.surface_alt},
                               {"troughcolor", c.bg},
                               {"bordercolor", c.bg},
                               {"arrowcolor", c.muted},
                               {"lightcolor", light_edge},
                               {"darkcolor", dark_edge}});
    // ttk disables a scrollbar whose view shows everything (a table whose
    // rows all fit); disabled wins over hover.
    s.map("TScrollbar", "background",
          {{"disabled", c.surface_pressed}, {"active", c.surface_hover}});
    s.configure("TPanedwindow", {{"background", c.bg}});
}

}  // namespace tralvo::presentation
