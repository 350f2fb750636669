// Placement of the main window's dialogs: the arithmetic as a table, and a
// real dialog placed over the root window.

#include "tralvo/presentation/main_window/dialog_centering.hpp"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

struct CenteringCase {
    ScreenRect window;
    int width;
    int height;
    int denominator;
    ScreenPoint expected;
};

TEST(CenteredPositionTest, HalvesTheFreeWidthAndSplitsTheFreeHeightByTheDenominator) {
    const CenteringCase cases[] = {
        // 900 high, a 300 high dialog: 200 below the top with 3, 300 with 2.
        {{0, 0, 1200, 900}, 400, 300, 3, {400, 200}},
        {{0, 0, 1200, 900}, 400, 300, 2, {400, 300}},
        // Whole-number division of odd differences.
        {{10, 20, 1001, 701}, 500, 400, 3, {260, 120}},
        // The window's own corner is the origin.
        {{412, 236, 600, 400}, 200, 100, 3, {612, 336}},
        // A dialog larger than the window sits at its inner top-left corner.
        {{50, 60, 300, 200}, 400, 250, 3, {50, 60}},
        {{50, 60, 300, 200}, 300, 200, 2, {50, 60}},
    };
    for (const CenteringCase& c : cases)
        EXPECT_EQ(centered_position(c.window, c.width, c.height, c.denominator), c.expected)
            << c.window.width << "x" << c.window.height << " / " << c.denominator;
}

class CenterDialogTest : public gui::GuiTest {};

TEST_F(CenterDialogTest, PlacesTheDialogByItsRequestedSizeOverTheRoot) {
    const std::string dialog = tk::new_path(".");
    tk::call("toplevel", dialog);
    tk::call("frame", dialog + ".f", "-width", 400, "-height", 220);
    tk::call("pack", dialog + ".f");

    center_dialog(dialog, ".", 2);
    tk::Runtime::current().update();

    // The fixture shows "." at 1000x700; the dialog's outer frame goes where
    // the rule puts it over the root's contents.
    const auto [root_x, root_y] = gui::screen_position(".");
    EXPECT_EQ(gui::frame_position(dialog),
              std::make_pair(root_x + (1000 - 400) / 2, root_y + (700 - 220) / 2));
    // Only the position was set: the dialog keeps its requested size.
    EXPECT_EQ(tk::call("winfo", "width", dialog).to_int(), 400);
}

}  // namespace
}  // namespace tralvo::presentation
