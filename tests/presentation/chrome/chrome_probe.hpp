#pragma once

// What the chrome tests share: a fixture with a theme and the stand-in icon
// font, and small looks into Tk's widget trees.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation::probe {

inline void update() {
    tk::Runtime::current().update();
}

inline std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

// The options of a window's pack placement ("-side" -> "left", ...).
inline std::map<std::string, std::string> pack_info(const std::string& window) {
    const std::vector<std::string> info = tk::call("pack", "info", window).strings();
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i + 1 < info.size(); i += 2)
        if (info[i] != "-in") options[info[i]] = info[i + 1];
    return options;
}

// The windows packed in `container`, in packing order.
inline std::vector<std::string> packed(const std::string& container) {
    return tk::call("pack", "slaves", container).strings();
}

inline int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

// The focus moved for real (so that <FocusIn> and <FocusOut> run).
inline void focus_on(const std::string& window) {
    tk::call("focus", "-force", window);
    update();
}

// With the icon font of the Linux stand-in (DejaVu Sans), or with none.
class ChromeTest : public test_support::gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }
    void TearDown() override {
        GuiTest::TearDown();
        theme_.apply(ThemeMode::Light);
    }

    void without_icon_font() {
        fonts_.reset();
        fonts_.emplace([](const std::string&) { return std::vector<std::string>{}; });
    }

    Theme theme_{"."};
    std::optional<IconFontFamiliesOverride> fonts_{
        std::in_place, [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
};

}  // namespace tralvo::presentation::probe
