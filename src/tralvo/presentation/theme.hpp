#pragma once

// The look of the whole user interface: the font families, the corner
// radius of cards, the light and dark palettes, the colours of each button
// kind, and Theme, which applies a palette to the root window and to the
// themed widgets' styles.
//
//   Theme theme(".");                         // makes no Tk call
//   theme.apply(settings.theme_mode);         // "dark": clam, root background, 33 style calls
//   const Palette& c = theme.colors();
//   call("label", path, "-bg", c.surface, "-fg", c.muted, "-font", tk::Font{FONT_UI, 10});
//   button_colors(c, ButtonKind::Primary).background;

#include <array>
#include <string>
#include <string_view>

#include "tralvo/platform/platform.hpp"
#include "tralvo/presentation/tk/style.hpp"

namespace tralvo::presentation {

// The family of all text, and the fixed-width family of the licence text, as
// the platform names them. They are set while the program starts, so no
// other start-up initialiser may read them.
inline const std::string FONT_UI{platform::fonts().ui};
inline const std::string FONT_MONO{platform::fonts().mono};

// The default corner radius of a RoundedCard, in pixels.
inline constexpr int CARD_RADIUS = 14;

// The colours of one theme mode, each "#" and six lower-case hexadecimal
// digits. Both modes name the same 33 colours; read them by name:
// theme.colors().surface.
struct Palette {
    // Windows, pages and cards.
    std::string bg;
    std::string surface;
    std::string surface_alt;
    std::string surface_hover;
    std::string surface_pressed;
    // Text, lines and card shadows.
    std::string text;
    std::string muted;
    std::string border;
    std::string shadow;
    // The accent.
    std::string primary;
    std::string primary_active;
    std::string primary_soft;
    // The sidebar, the toolbar and the status bar.
    std::string sidebar_bg;
    std::string sidebar_fg;
    std::string sidebar_hover;
    std::string sidebar_active_bg;
    std::string sidebar_active_fg;
    std::string sidebar_accent;
    std::string toolbar_bg;
    std::string status_bg;
    // States, the quadrant map's lines and the selected table row.
    std::string danger;
    std::string danger_active;
    std::string success;
    std::string warning;
    std::string grid_line;
    std::string selection;
    // The accents of the second, third and fourth stat card of a row (the
    // first takes primary); the same in both modes.
    std::string accent_sky = "#0ea5e9";
    std::string accent_green = "#10b981";
    std::string accent_amber = "#f59e0b";
    // The strategy cells on the quadrant map and their swatches in the
    // strategy editor; the same in both modes.
    std::string cell_so = "#10b981";
    std::string cell_wo = "#3b82f6";
    std::string cell_st = "#f59e0b";
    std::string cell_wt = "#86198f";

    bool operator==(const Palette&) const = default;
};

// The two theme modes, in this order. Settings store them as their codes.
enum class ThemeMode { Light, Dark };
inline constexpr std::array THEME_MODES{ThemeMode::Light, ThemeMode::Dark};

// "light" or "dark".
std::string_view code(ThemeMode mode) noexcept;
// The mode of a stored code: Dark for exactly "dark", Light for any other
// text.
ThemeMode theme_mode(std::string_view code) noexcept;
// The palette of a mode; the same object on every call.
const Palette& palette(ThemeMode mode);

// The button kinds: each gives a button its four colours.
enum class ButtonKind { Default, Primary, Danger, Ghost, Nav };

// The four colours of a button kind.
struct ButtonColors {
    std::string background;
    std::string text;
    std::string hover_background;
    std::string hover_text;

    bool operator==(const ButtonColors&) const = default;
};

ButtonColors button_colors(const Palette& colors, ButtonKind kind);

class Theme {
  public:
    static inline const std::string& FONT_UI = presentation::FONT_UI;

    // Keeps `root` (the window whose background apply sets); makes no Tk
    // call. The mode starts as Light with the light palette.
    explicit Theme(std::string root);
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // Makes `mode` the active theme and applies it: the "clam" theme when Tk
    // has it, the root's background and every style. Returns the active
    // palette. A Tk error while setting the background or a style goes to
    // the caller, with the new mode already active.
    const Palette& apply(ThemeMode mode);
    // The same for a mode code as settings store it; any text other than
    // "light" and "dark" applies Light.
    const Palette& apply(std::string_view mode_code) { return apply(theme_mode(mode_code)); }
    // Applies the other mode; returns it.
    ThemeMode toggle();

    const std::string& root() const noexcept { return root_; }
    tk::Style& style() noexcept { return style_; }
    ThemeMode mode() const noexcept { return mode_; }
    // The palette of the active mode, palette(mode()).
    const Palette& colors() const noexcept { return *colors_; }

  private:
    void configure_styles();

    std::string root_;
    tk::Style style_;
    ThemeMode mode_;
    const Palette* colors_;
};

}  // namespace tralvo::presentation
