#pragma once

// The fixture of the chrome tests: a theme and the stand-in icon font.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/probes.hpp"

namespace tralvo::presentation {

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

}  // namespace tralvo::presentation
