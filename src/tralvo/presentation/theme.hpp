#pragma once

// The look of the whole user interface: the font families, the corner
// radius of cards, the light and dark palettes, the colours of each button
// kind, and Theme, which applies a palette to the root window and to the
// themed widgets' styles.
//
//   Theme theme(".");                         // makes no Tk call
//   theme.apply("dark");                      // clam, root background, 32 style calls
//   call("label", path, "-bg", theme.colors().at("surface"),
//        "-font", tk::Font{FONT_UI, 10, "bold"});

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "tralvo/domain/ordered_map.hpp"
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

// Colour key to colour ("#" and six lower-case hexadecimal digits), in a
// fixed order.
class Palette {
  public:
    explicit Palette(std::initializer_list<std::pair<std::string, std::string>> entries);

    // The colour under `key`; throws std::out_of_range when there is none.
    const std::string& at(std::string_view key) const;
    bool contains(std::string_view key) const noexcept { return colors_.contains(key); }

    std::size_t size() const noexcept { return colors_.size(); }
    auto begin() const noexcept { return colors_.begin(); }
    auto end() const noexcept { return colors_.end(); }

  private:
    domain::OrderedMap<std::string> colors_;
};

// Theme mode to palette: "light", then "dark"; the known modes are its
// keys. Both palettes hold the same 26 keys in the same order.
extern const domain::OrderedMap<Palette> PALETTES;

// The four colours of a button kind.
struct ButtonColors {
    std::string background;
    std::string text;
    std::string hover_background;
    std::string hover_text;

    bool operator==(const ButtonColors&) const = default;
};

// The colours of `kind` ("primary", "danger", "ghost", "nav"; any other
// text, "default" among them, gives the default kind) from `colors`.
ButtonColors button_colors(const Palette& colors, std::string_view kind);

class Theme {
  public:
    static inline const std::string& FONT_UI = presentation::FONT_UI;

    // Keeps `root` (the window whose background apply sets); makes no Tk
    // call. The mode starts as "light" with the light palette.
    explicit Theme(std::string root);
    Theme(const Theme&) = delete;
    Theme& operator=(const Theme&) = delete;

    // Makes `mode` the active theme ("light" for any mode that is not
    // known) and applies it: the "clam" theme when Tk has it, the root's
    // background and every style. Returns the active palette. A Tk error
    // while setting the background or a style goes to the caller, with the
    // new mode already active.
    const Palette& apply(std::string_view mode);
    // Applies the other mode; returns it.
    std::string toggle();

    const std::string& root() const noexcept { return root_; }
    tk::Style& style() noexcept { return style_; }
    const std::string& mode() const noexcept { return mode_; }
    // The palette of the active mode, the one stored in PALETTES.
    const Palette& colors() const noexcept { return *colors_; }

  private:
    void configure_styles();

    std::string root_;
    tk::Style style_;
    std::string mode_;
    const Palette* colors_;
};

}  // namespace tralvo::presentation
