// About (with the window icon), the licence and the donation reminder in
// both themes. The test always builds and shows them; with TRALVO_SHOT_DIR
// set it also writes a screenshot of each there, for people to look at.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/window_icon.hpp"
#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"
#include "tralvo/presentation/main_window/help/license_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "help_dialog_fixture.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

class HelpDialogScreenshots : public HelpDialogTest {
  protected:
    // Writes `window` as main-window-<name>-<mode>.png when a folder is set.
    void shoot(const std::string& window, const std::string& name) {
        tk::Runtime::current().update();
        EXPECT_TRUE(tk::call("winfo", "ismapped", window).to_bool()) << name;
        gui::shoot_if_asked(window, "main-window-" + name + "-" + std::string(code(theme_.mode())));
    }
};

TEST_F(HelpDialogScreenshots, AboutLicenceAndReminderInBothThemes) {
    apply_window_icon(".");
    const std::vector<std::pair<std::string, std::function<std::shared_ptr<tk::Widget>()>>> dialogs{
        {"about", [this] { return show_about(host()); }},
        {"license", [this] { return show_license(host()); }},
        {"donation", [this] { return show_donation_nag(host()); }},
    };
    for (const ThemeMode mode : THEME_MODES) {
        theme_.apply(mode);
        for (const auto& [name, show] : dialogs) {
            auto dialog = show();
            shoot(dialog->path(), name);
            dialog->destroy();
        }
    }
}

}  // namespace
}  // namespace tralvo::presentation
