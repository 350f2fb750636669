#pragma once

// The fixture of the main window's information dialogs: a light theme of
// ".", the glyph font fixed to DejaVu Sans, and a DialogHost whose opener
// and update check only record what reached them.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/main_window/dialog_host.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {

class HelpDialogTest : public test_support::gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }
    void TearDown() override {
        theme_.apply(ThemeMode::Light);
        GuiTest::TearDown();
    }

    DialogHost host() {
        return {.root = ".",
                .theme = theme_,
                .open = [this](std::string_view target) { opened_.emplace_back(target); },
                .check_update = [this] { ++update_checks_; }};
    }

    static std::string text_of(const std::string& widget) {
        return tk::call(widget, "cget", "-text").str();
    }
    static std::string option(const std::string& widget, const char* name) {
        return tk::call(widget, "cget", name).str();
    }
    static std::string title_of(const std::string& toplevel) {
        return tk::call("wm", "title", toplevel).str();
    }
    static bool exists(const std::string& window) {
        return tk::call("winfo", "exists", window).to_bool();
    }

    Theme theme_{"."};
    IconFontFamiliesOverride fonts_{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
    std::vector<std::string> opened_;
    int update_checks_ = 0;
};

}  // namespace tralvo::presentation
