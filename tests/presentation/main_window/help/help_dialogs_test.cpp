// What the three information dialogs share: their place over the main
// window, and the grab given back to the reminder or the About dialog when
// a modal dialog opened over it (the update dialog) closes.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/main_window/dialog_centering.hpp"
#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"
#include "tralvo/presentation/main_window/help/license_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "help_dialog_fixture.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using HelpDialogsTest = HelpDialogTest;

int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

struct Opening {
    const char* name;
    std::function<std::shared_ptr<tk::Widget>(const DialogHost&)> show;
};

const std::vector<Opening>& openings() {
    static const std::vector<Opening> all{
        {"About", [](const DialogHost& h) { return show_about(h); }},
        {"licence", [](const DialogHost& h) { return show_license(h); }},
        {"reminder", [](const DialogHost& h) { return show_donation_nag(h); }},
    };
    return all;
}

TEST_F(HelpDialogsTest, EachIsCentredAcrossAndAThirdDownOverTheRoot) {
    const ScreenRect root{winfo("rootx", "."), winfo("rooty", "."), winfo("width", "."),
                          winfo("height", ".")};
    for (const Opening& opening : openings()) {
        auto dialog = opening.show(host());
        tk::Runtime::current().update();
        const ScreenPoint expected = centered_position(root, winfo("reqwidth", dialog->path()),
                                                       winfo("reqheight", dialog->path()), 3);
        // Its outer frame (on Windows the title bar lies above the contents).
        EXPECT_EQ(gui::frame_position(dialog->path()), std::make_pair(expected.x, expected.y))
            << opening.name;
        dialog->destroy();
    }
}

// A modal dialog as the update dialog opens one: over the root, with the
// grab taken through grab_modal.
std::string open_update_stand_in() {
    const std::string dialog = tk::new_path(".");
    tk::call("toplevel", dialog);
    tk::call("wm", "transient", dialog, ".");
    tk::call("frame", dialog + ".body", "-width", 300, "-height", 120);
    tk::call("pack", dialog + ".body");
    center_dialog(dialog, ".", 2);
    tk::grab_modal(dialog);
    return dialog;
}

TEST_F(HelpDialogsTest, TheUpdateDialogOverTheReminderOrAboutGivesTheGrabBackWhenItCloses) {
    for (const Opening& opening : openings()) {
        if (std::string(opening.name) == "licence") continue;  // it has no grab
        auto below = opening.show(host());
        tk::Runtime::current().update();
        ASSERT_EQ(tk::grab_current(), below->path()) << opening.name;

        const std::string update = open_update_stand_in();
        EXPECT_EQ(tk::grab_current(), update) << opening.name;
        tk::call("destroy", update);
        tk::Runtime::current().update();
        EXPECT_EQ(tk::grab_current(), below->path()) << opening.name << " is modal again";
        EXPECT_TRUE(tk::call("winfo", "exists", below->path()).to_bool());
        below->destroy();
        tk::Runtime::current().update();
        EXPECT_EQ(tk::grab_current(), "") << opening.name;
    }
}

}  // namespace
}  // namespace tralvo::presentation
