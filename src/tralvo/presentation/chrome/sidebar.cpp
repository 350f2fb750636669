#include "tralvo/presentation/chrome/sidebar.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/icons/brand_logo.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

constexpr const char* TOGGLE_EXPANDED = "\u2630";   // ☰
constexpr const char* TOGGLE_COLLAPSED = "\u00bb";  // »

// The logo's squares: 12 pixels with a gap of 4 and a margin of 2.
constexpr std::array<std::pair<int, int>, 4> BRAND_CORNERS{{{2, 2}, {18, 2}, {2, 18}, {18, 18}}};
constexpr int BRAND_SQUARE = 12;

void forget(const std::string& window) {
    tk::call("pack", "forget", window);
}

// The space right of a navigation caption. The longest caption ("Matriks &
// Kuadran") with the strip, the glyph's column and its pads fills all but a
// few pixels of the 168 that an expanded button has; a wider pad would
// squeeze it, and Tk cuts a squeezed label off on both sides.
constexpr int kNavCaptionPad = 4;

// The width of the navigation glyphs' column: that of the widest glyph when
// they differ in width, so that the captions line up; 0 (each label as it
// is) when they are all equally wide, as in the Windows icon fonts.
int nav_glyph_cell(const std::string& widget) {
    std::vector<int> widths;
    for (const NavItem& item : NAV_ITEMS)
        widths.push_back(glyph_width(widget, glyph(item.glyph, widget)));
    const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
    return *narrowest == *widest ? 0 : *widest;
}

}  // namespace

Sidebar::Sidebar(const std::string& parent, Theme& theme, NavigateCallback on_navigate)
    : tk::Widget(themed_frame(parent, FrameStyle::Sidebar, {.width = config::SIDEBAR_WIDTH})),
      theme_(theme),
      on_navigate_(std::move(on_navigate)) {
    tk::call("pack", "propagate", path(), 0);
}

void Sidebar::build() {
    build_header();
    build_nav();
    build_footer();
    apply_collapsed_state();
}

void Sidebar::build_header() {
    const Palette& c = theme_.colors();
    header_ = frame(path(), {.bg = c.sidebar_bg});
    pack(header_, {.fill = Fill::X, .padx = 8, .pady = {12, 8}});

    brand_canvas_ = build_brand(header_);
    pack(brand_canvas_, {.side = Side::Left});

    titles_ = frame(header_, {.bg = c.sidebar_bg});
    pack(titles_, {.side = Side::Left, .anchor = Anchor::W, .padx = {8, 0}});
    name_label_ = label(titles_, {.text = std::string(config::APP_NAME),
                                  .bg = c.sidebar_bg,
                                  .fg = "#ffffff",
                                  .size = 13,
                                  .font_style = FontStyle::Bold,
                                  .anchor = Anchor::W});
    pack(name_label_, {.fill = Fill::X, .pady = {6, 0}});

    toggle_btn_ = label(header_, {.text = TOGGLE_EXPANDED,
                                  .bg = c.sidebar_bg,
                                  .fg = c.sidebar_fg,
                                  .size = 16,
                                  .padx = 6,
                                  .pady = 2});
    tk::call(toggle_btn_, "configure", "-cursor", "hand2");
    pack(toggle_btn_, {.side = Side::Right});
    // On the press, not the release.
    bind_on(toggle_btn_, "<Button-1>", [this] { toggle(); });
}

std::string Sidebar::build_brand(const std::string& parent) {
    const std::string canvas = tk::new_path(parent);
    tk::call("canvas", canvas, "-width", 32, "-height", 32, "-bg", theme_.colors().sidebar_bg,
             "-highlightthickness", 0, "-bd", 0);
    for (std::size_t i = 0; i < BRAND_CORNERS.size(); ++i) {
        const auto [x, y] = BRAND_CORNERS[i];
        tk::call(canvas, "create", "rectangle", x, y, x + BRAND_SQUARE, y + BRAND_SQUARE, "-fill",
                 BRAND_COLORS[i], "-outline", "");
    }
    return canvas;
}

void Sidebar::build_nav() {
    const Palette& c = theme_.colors();
    nav_container_ = frame(path(), {.bg = c.sidebar_bg});
    pack(nav_container_, {.fill = Fill::X, .padx = 8, .pady = 4});
    const int glyph_cell = nav_glyph_cell(path());
    for (const NavItem& item : NAV_ITEMS) {
        const domain::ViewMode key = item.key;
        auto button = tk::create<IconButton>(nav_container_, theme_,
                                             guarded([this, key] { on_navigate_(key); }),
                                             IconButtonOptions{.glyph = glyph(item.glyph, path()),
                                                               .text = std::string(item.label),
                                                               .kind = ButtonKind::Nav,
                                                               .padx = kNavCaptionPad,
                                                               .pady = 10,
                                                               .indicator = true,
                                                               .glyph_cell = glyph_cell});
        pack(button->path(), {.fill = Fill::X, .pady = 1});
        buttons_.emplace_back(key, std::move(button));
    }
}

void Sidebar::build_footer() {
    const Palette& c = theme_.colors();
    footer_ = frame(path(), {.bg = c.sidebar_bg});
    pack(footer_, {.side = Side::Bottom, .fill = Fill::X, .padx = 14, .pady = 14});
    pack(frame(footer_, {.bg = c.sidebar_hover, .height = 1}), {.fill = Fill::X, .pady = {0, 10}});
    summary_label_ = label(footer_, {.bg = c.sidebar_bg,
                                     .fg = c.sidebar_fg,
                                     .size = 9,
                                     .font_style = FontStyle::Italic,
                                     .anchor = Anchor::W,
                                     .justify = Justify::Left,
                                     .wraplength = config::SIDEBAR_WIDTH - 40});
    pack(summary_label_, {.fill = Fill::X});
    version_label_ = label(footer_, {.text = "v" + std::string(config::APP_VERSION),
                                     .bg = c.sidebar_bg,
                                     .fg = c.muted,
                                     .size = 8,
                                     .anchor = Anchor::W});
    pack(version_label_, {.fill = Fill::X, .pady = {6, 0}});
}

void Sidebar::toggle() {
    collapsed_ = !collapsed_;
    apply_collapsed_state();
}

void Sidebar::apply_collapsed_state() {
    if (collapsed_) {
        apply_collapsed();
    } else {
        apply_expanded();
    }
}

// Packing a forgotten window puts it last in its container, with fresh
// options; packing a packed one with no position leaves it where it stands.
// So expanding rebuilds the header as logo, titles, toggle, and puts the
// footer back at the bottom edge.

void Sidebar::apply_collapsed() {
    configure("-width", config::SIDEBAR_COLLAPSED_WIDTH);
    tk::call(header_, "configure", "-padx", 0);
    forget(brand_canvas_);
    forget(titles_);
    forget(toggle_btn_);
    pack(toggle_btn_, {.side = Side::Top, .pady = 4});
    set_text(toggle_btn_, TOGGLE_COLLAPSED);
    tk::call(nav_container_, "configure", "-padx", 4);
    for (const auto& [key, button] : buttons_)
        button->set_text("");
    forget(footer_);
}

void Sidebar::apply_expanded() {
    configure("-width", config::SIDEBAR_WIDTH);
    tk::call(header_, "configure", "-padx", 8);
    pack(brand_canvas_, {.side = Side::Left});
    pack(titles_, {.side = Side::Left, .anchor = Anchor::W, .padx = {8, 0}});
    forget(toggle_btn_);
    pack(toggle_btn_, {.side = Side::Right});
    set_text(toggle_btn_, TOGGLE_EXPANDED);
    tk::call(nav_container_, "configure", "-padx", 8);
    // The labels come from NAV_ITEMS, paired with the buttons by position.
    const std::size_t n = std::min(NAV_ITEMS.size(), buttons_.size());
    for (std::size_t i = 0; i < n; ++i)
        buttons_[i].second->set_text(std::string(NAV_ITEMS[i].label));
    pack(footer_, {.side = Side::Bottom, .fill = Fill::X, .padx = 14, .pady = 14});
}

void Sidebar::set_active(std::optional<domain::ViewMode> key) {
    for (const auto& [mode, button] : buttons_)
        button->set_active(key == mode);
}

void Sidebar::set_summary(const std::string& text) {
    set_text(summary_label_, text);
}

}  // namespace tralvo::presentation
