// The licence dialog: no grab, the licence text read-only in a box that
// shows every column of its 21 lines and scrolls only vertically.

#include "tralvo/presentation/main_window/help/license_dialog.hpp"

#include <string>

#include <gtest/gtest.h>

#include "tralvo/config/constants.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "help_dialog_fixture.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using LicenseDialogTest = HelpDialogTest;

// Compares the licence window with config::LICENSE_TEXT and checks how its text box and scrollbar
// are joined. all_text reads up to end-1c because a Tk text widget keeps a newline of its own at
// the end, which would otherwise make each comparison fail. The tests open the dialog through
// show_license, run update() so that sizes and views are settled, and then query the widgets or
// send them input.
std::string all_text(const std::string& text) {
    return tk::call(text, "get", "1.0", "end-1c").str();
}

TEST_F(LicenseDialogTest, HoldsTheLicenceReadOnlyWithoutAGrab) {
    auto dialog = show_license(host());
    tk::Runtime::current().update();

    EXPECT_EQ(title_of(dialog->path()), "Lisensi Tralvo");
    EXPECT_EQ(tk::call("wm", "transient", dialog->path()).str(), ".");
    EXPECT_EQ(tk::call("wm", "resizable", dialog->path()).str(), "0 0");
    EXPECT_EQ(tk::grab_current(), "");

    const std::string& text = dialog->text();
    EXPECT_EQ(all_text(text), config::LICENSE_TEXT);
    EXPECT_EQ(tk::call(text, "index", "end-1c").str(), "21.9") << "21 lines, no final break";
    EXPECT_EQ(option(text, "-state"), "disabled");
    // Sends real key input, so the lock is tested by its effect and not only by the option above.
    gui::type(text, "typed");
    EXPECT_EQ(all_text(text), config::LICENSE_TEXT) << "cannot be edited";

    EXPECT_EQ(option(text, "-width"), "80");
    EXPECT_EQ(option(text, "-height"), "18");
    EXPECT_EQ(option(text, "-wrap"), "none");
    // "font actual" names the family Tk found, so this fails where FONT_MONO is not installed and
    // another font is substituted.
    EXPECT_EQ(tk::call("font", "actual", option(text, "-font"), "-family").str(), FONT_MONO);
    EXPECT_EQ(tk::call("font", "actual", option(text, "-font"), "-size").to_int(), 9);
    EXPECT_EQ(option(text, "-bg"), theme_.colors().surface);
    EXPECT_EQ(option(text, "-fg"), theme_.colors().text);
    EXPECT_EQ(option(text, "-highlightthickness"), "0") << "only the frame's ring";
}

TEST_F(LicenseDialogTest, ScrollsOnlyVerticallyWithTheClassicScrollbar) {
    auto dialog = show_license(host());
    tk::Runtime::current().update();
    const std::string& text = dialog->text();
    const std::string& bar = dialog->scrollbar();

    EXPECT_EQ(tk::call("winfo", "class", bar).str(), "Scrollbar") << "not the themed one";
    // The two halves of the link: the bar moves the text through yview, and the text reports its
    // visible part back through set.
    EXPECT_EQ(option(bar, "-command"), text + " yview");
    EXPECT_EQ(option(text, "-yscrollcommand"), bar + " set");

    // Every column of the longest line (78) shows; 21 lines do not fit in 18.
    const auto x_view = tk::call(text, "xview").strings();
    EXPECT_EQ(x_view, (std::vector<std::string>{"0.0", "1.0"}));
    // The view is a pair of fractions, top and bottom. With 18 of 21 lines showing, the bottom is
    // near 0.86, hence below 1.0.
    const auto y_view = tk::call(text, "yview").strings();
    ASSERT_EQ(y_view.size(), 2u);
    EXPECT_EQ(std::stod(y_view[0]), 0.0);
    EXPECT_LT(std::stod(y_view[1]), 1.0);
    EXPECT_EQ(tk::call(bar, "get").strings(), y_view) << "the text reports its view";

    tk::call(bar, "set", 0.0, 1.0);
    tk::call(text, "yview", "moveto", 1.0);
    tk::Runtime::current().update();
    EXPECT_EQ(std::stod(tk::call(bar, "get").strings()[1]), 1.0);
}

TEST_F(LicenseDialogTest, TutupAndEscapeCloseIt) {
    auto first = show_license(host());
    const std::string first_path = first->path();
    tk::Runtime::current().update();
    gui::click(first->close_button().path());
    EXPECT_FALSE(exists(first_path));

    auto second = show_license(host());
    const std::string second_path = second->path();
    tk::Runtime::current().update();
    // Escape goes to the button, a child of the dialog, so it must work there and not just in the
    // text box.
    gui::key(second->close_button().path(), "Escape");
    EXPECT_FALSE(exists(second_path));
}

}  // namespace
}  // namespace tralvo::presentation
