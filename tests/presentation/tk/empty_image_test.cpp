// The empty image: a label that shows it is exactly as wide as its -width
// in pixels, and the image goes with its object.

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation::tk {
namespace {

using EmptyImageTest = test_support::gui::GuiTest;

TEST_F(EmptyImageTest, GivesALabelItsWidthInPixelsAndGoesWithItsObject) {
    std::string name;
    {
        EmptyImage cell;
        name = cell.name();
        call("label", ".cell", "-text", "\u2302", "-image", cell, "-compound", "center", "-padx", 0,
             "-bd", 0, "-highlightthickness", 0, "-width", 37);
        EXPECT_EQ(call("winfo", "reqwidth", ".cell").to_int(), 37);
        EXPECT_EQ(call("image", "width", name).to_int(), 0);
        EmptyImage moved = std::move(cell);
        EXPECT_TRUE(call("image", "inuse", name).to_bool()) << "a move deletes nothing";
        call("destroy", ".cell");
    }
    EXPECT_FALSE(call("lsearch", "-exact", call("image", "names"), name).to_int() >= 0);
}

}  // namespace
}  // namespace tralvo::presentation::tk
