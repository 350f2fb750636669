#include "tralvo/presentation/theme.hpp"

#include <stdexcept>
#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"

namespace tralvo::presentation {

Palette::Palette(std::initializer_list<std::pair<std::string, std::string>> entries) {
    for (const auto& [key, color] : entries)
        colors_.insert_or_assign(key, color);
}

const std::string& Palette::at(std::string_view key) const {
    if (const std::string* color = colors_.find(key)) return *color;
    throw std::out_of_range("warna tidak dikenal: " + std::string(key));
}

const domain::OrderedMap<Palette> PALETTES{
    {"light",
     Palette{
         {"bg", "#f5f5fa"},
         {"surface", "#ffffff"},
         {"surface_alt", "#f0f0f5"},
         {"surface_hover", "#e8e8ee"},
         {"surface_pressed", "#dddde6"},
         {"text", "#1a1a2e"},
         {"muted", "#6c6c8a"},
         {"border", "#d1d1d9"},
         {"shadow", "#000000"},
         {"primary", "#86198f"},
         {"primary_active", "#701a75"},
         {"primary_soft", "#f3d9f7"},
         {"sidebar_bg", "#1a1a2e"},
         {"sidebar_fg", "#a8a8b8"},
         {"sidebar_hover", "#2a2a3e"},
         {"sidebar_active_bg", "#86198f"},
         {"sidebar_active_fg", "#ffffff"},
         {"sidebar_accent", "#a21caf"},
         {"toolbar_bg", "#ffffff"},
         {"status_bg", "#ebebf5"},
         {"danger", "#dc2626"},
         {"danger_active", "#b91c1c"},
         {"success", "#059669"},
         {"warning", "#d97706"},
         {"grid_line", "#d1d1d9"},
         {"selection", "#f3d9f7"},
     }},
    {"dark",
     Palette{
         {"bg", "#160d28"},
         {"surface", "#1f1435"},
         {"surface_alt", "#2a1c45"},
         {"surface_hover", "#352457"},
         {"surface_pressed", "#3f2c66"},
         {"text", "#f4efff"},
         {"muted", "#9d8ec4"},
         {"border", "#3a2b5e"},
         {"shadow", "#000000"},
         {"primary", "#a855f7"},
         {"primary_active", "#9333ea"},
         {"primary_soft", "#3b1d6e"},
         {"sidebar_bg", "#0f0820"},
         {"sidebar_fg", "#9d8ec4"},
         {"sidebar_hover", "#1a1030"},
         {"sidebar_active_bg", "#4c1d95"},
         {"sidebar_active_fg", "#ffffff"},
         {"sidebar_accent", "#c084fc"},
         {"toolbar_bg", "#1a0f2e"},
         {"status_bg", "#120a22"},
         {"danger", "#f43f5e"},
         {"danger_active", "#fb7185"},
         {"success", "#34d399"},
         {"warning", "#fbbf24"},
         {"grid_line", "#3a2b5e"},
         {"selection", "#3b1d6e"},
     }},
};

ButtonColors button_colors(const Palette& colors, std::string_view kind) {
    constexpr std::string_view white = "#ffffff";
    if (kind == "primary") {
        return {colors.at("primary"), std::string(white), colors.at("primary_active"),
                std::string(white)};
    }
    if (kind == "danger") {
        return {colors.at("danger"), std::string(white), colors.at("danger_active"),
                std::string(white)};
    }
    if (kind == "ghost") {
        return {colors.at("toolbar_bg"), colors.at("text"), colors.at("surface_hover"),
                colors.at("text")};
    }
    if (kind == "nav") {
        return {colors.at("sidebar_bg"), colors.at("sidebar_fg"), colors.at("sidebar_hover"),
                colors.at("sidebar_active_fg")};
    }
    return {colors.at("surface_alt"), colors.at("text"), colors.at("surface_hover"),
            colors.at("text")};
}

Theme::Theme(std::string root)
    : root_(std::move(root)), mode_("light"), colors_(PALETTES.find("light")) {}

const Palette& Theme::apply(std::string_view mode) {
    mode_ = PALETTES.contains(mode) ? std::string(mode) : std::string("light");
    colors_ = PALETTES.find(mode_);
    try {
        style_.theme_use("clam");
    } catch (const tk::TclError&) {
        // Without "clam" the theme in force stays; the styles still apply.
    }
    tk::call(root_, "configure", "-bg", colors_->at("bg"));
    configure_styles();
    return *colors_;
}

std::string Theme::toggle() {
    const std::string next = mode_ == "light" ? "dark" : "light";
    apply(next);
    return next;
}

namespace {

struct StateValue {
    std::string_view option;
    std::string_view state;
    const std::string& value;
};

// One "ttk::style map" call that sets one (state, value) pair for each option.
void map(std::string_view style, std::initializer_list<StateValue> options) {
    std::vector<tk::Obj> words{"ttk::style", "map", style};
    for (const StateValue& o : options) {
        words.emplace_back("-" + std::string(o.option));
        words.emplace_back(tk::List{o.state, o.value});
    }
    tk::call_words(words);
}

}  // namespace

void Theme::configure_styles() {
    const Palette& c = *colors_;
    const auto font = [](int size, std::string weight = {}) {
        return tk::Font{FONT_UI, size, std::move(weight)};
    };
    const auto pad = [](auto... values) { return tk::List{tk::Obj(values)...}; };
    tk::Style& s = style_;

    s.configure(".",
                {{"background", c.at("bg")}, {"foreground", c.at("text")}, {"font", font(10)}});
    s.configure("TFrame", {{"background", c.at("bg")}});
    s.configure("Surface.TFrame", {{"background", c.at("surface")}});
    s.configure("Toolbar.TFrame", {{"background", c.at("toolbar_bg")}});
    s.configure("Sidebar.TFrame", {{"background", c.at("sidebar_bg")}});
    s.configure("StatusBar.TFrame", {{"background", c.at("status_bg")}});
    s.configure("TLabel", {{"background", c.at("bg")}, {"foreground", c.at("text")}});
    s.configure("Surface.TLabel", {{"background", c.at("surface")}, {"foreground", c.at("text")}});
    s.configure(
        "Title.TLabel",
        {{"background", c.at("bg")}, {"foreground", c.at("text")}, {"font", font(14, "bold")}});
    s.configure("Subtitle.TLabel",
                {{"background", c.at("bg")}, {"foreground", c.at("muted")}, {"font", font(10)}});
    s.configure("Muted.TLabel", {{"background", c.at("bg")}, {"foreground", c.at("muted")}});
    s.configure("Card.TLabel", {{"background", c.at("surface")}, {"foreground", c.at("text")}});
    s.configure("CardMuted.TLabel",
                {{"background", c.at("surface")}, {"foreground", c.at("muted")}});
    s.configure(
        "Status.TLabel",
        {{"background", c.at("status_bg")}, {"foreground", c.at("muted")}, {"font", font(9)}});
    s.configure("TLabelframe", {{"background", c.at("bg")},
                                {"bordercolor", c.at("border")},
                                {"relief", "solid"},
                                {"borderwidth", 1}});
    s.configure(
        "TLabelframe.Label",
        {{"background", c.at("bg")}, {"foreground", c.at("text")}, {"font", font(10, "bold")}});
    s.configure("TSeparator", {{"background", c.at("border")}});
    s.configure("Treeview", {{"background", c.at("surface")},
                             {"fieldbackground", c.at("surface")},
                             {"foreground", c.at("text")},
                             {"bordercolor", c.at("border")},
                             {"rowheight", 34}});
    s.configure("Treeview.Heading", {{"background", c.at("surface_alt")},
                                     {"foreground", c.at("muted")},
                                     {"relief", "flat"},
                                     {"font", font(9, "bold")},
                                     {"padding", pad(10, 9)}});
    map("Treeview",
        {{"background", "selected", c.at("selection")}, {"foreground", "selected", c.at("text")}});
    map("Treeview.Heading", {{"background", "active", c.at("surface_hover")}});
    s.configure("TEntry", {{"fieldbackground", c.at("surface")},
                           {"foreground", c.at("text")},
                           {"bordercolor", c.at("border")},
                           {"insertcolor", c.at("text")},
                           {"padding", pad(8, 5)}});
    map("TEntry", {{"bordercolor", "focus", c.at("primary")}});
    s.configure(
        "TCombobox",
        {{"fieldbackground", c.at("surface")}, {"foreground", c.at("text")}, {"padding", 6}});
    map("TCombobox", {{"fieldbackground", "readonly", c.at("surface")}});
    s.configure("TCheckbutton", {{"background", c.at("bg")}, {"foreground", c.at("text")}});
    s.configure("TRadiobutton", {{"background", c.at("bg")}, {"foreground", c.at("text")}});
    s.configure("TNotebook", {{"background", c.at("bg")},
                              {"bordercolor", c.at("border")},
                              {"tabmargins", pad(2, 6, 2, 0)}});
    s.configure("TNotebook.Tab", {{"background", c.at("surface_alt")},
                                  {"foreground", c.at("muted")},
                                  {"padding", pad(16, 8)},
                                  {"font", font(9, "bold")}});
    map("TNotebook.Tab",
        {{"background", "selected", c.at("surface")}, {"foreground", "selected", c.at("primary")}});
    s.configure("TScrollbar", {{"background", c.at("surface_alt")},
                               {"troughcolor", c.at("bg")},
                               {"bordercolor", c.at("bg")},
                               {"arrowcolor", c.at("muted")}});
    s.configure("TPanedwindow", {{"background", c.at("bg")}});
}

}  // namespace tralvo::presentation
