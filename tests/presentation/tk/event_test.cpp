// Event substitutions reach the handler as typed, optional fields.

#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using Events = gui::GuiTest;

TEST_F(Events, ButtonEventCarriesPositionsAndButton) {
    const std::string frame = gui::mapped_frame();
    std::vector<Event> seen;
    // The handler copies the event out, so the fields can be checked after the click has been
    // dealt with. The size check comes before seen[0] is read, because an empty vector has no
    // first element.
    bind(frame, "<ButtonRelease-1>", [&](const Event& e) { seen.push_back(e); });
    gui::click(frame, 7, 9);
    ASSERT_EQ(seen.size(), 1u);
    const Event& e = seen[0];
    // Root coordinates are the frame's place on the screen plus the offset in the frame: with the
    // frame's left edge at 100, a click at x 7 must report x_root 107. Reading the position at run
    // time keeps the test independent of where the window lies.
    const auto [left, top] = gui::screen_position(frame);
    EXPECT_EQ(e.widget, frame);
    EXPECT_EQ(e.x, 7);
    EXPECT_EQ(e.y, 9);
    EXPECT_EQ(e.x_root, left + 7);
    EXPECT_EQ(e.y_root, top + 9);
    EXPECT_EQ(e.num, 1);
    EXPECT_FALSE(e.delta.has_value());  // "??" for a button event
    EXPECT_FALSE(e.keysym.has_value());
}

TEST_F(Events, ConfigureCarriesTheSize) {
    const std::string frame = gui::mapped_frame();
    std::optional<Event> seen;
    bind(frame, "<Configure>", [&](const Event& e) { seen = e; });
    // Tk handles a generated event before the command returns unless -when is given, so `seen` is
    // filled without an update. The sizes travel in the event itself, and the handler keeps only
    // the last event it got.
    call("event", "generate", frame, "<Configure>", "-width", 120, "-height", 80);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->width, 120);
    EXPECT_EQ(seen->height, 80);
}

TEST_F(Events, KeyCarriesKeysymAndCharacter) {
    const std::string frame = gui::mapped_frame();
    call(frame, "configure", "-takefocus", 1);
    std::vector<Event> seen;
    bind(frame, "<KeyPress>", [&](const Event& e) { seen.push_back(e); });
    gui::key(frame, "a");
    gui::key(frame, "Escape");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].keysym, "a");
    EXPECT_EQ(seen[0].character, "a");
    EXPECT_EQ(seen[1].keysym, "Escape");
}

TEST_F(Events, VirtualEventDataArrivesAsDetail) {
    const std::string frame = gui::mapped_frame();
    std::optional<Event> seen;
    bind(frame, "<<Picked>>", [&](const Event& e) { seen = e; });
    // Braces, brackets and a dollar sign would be grouped or substituted if the data were
    // evaluated as Tcl. They must arrive unchanged.
    call("event", "generate", frame, "<<Picked>>", "-data", "{x} [y] $z");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->detail, "{x} [y] $z");
}

TEST_F(Events, MouseWheelComesAsDeltaInBothForms) {
    const std::string frame = gui::mapped_frame();
    std::vector<int> deltas;
    // A wheel event without a delta would put a 0 in the list, so it fails the comparison below
    // instead of going unnoticed.
    bind(frame, "<MouseWheel>", [&](const Event& e) { deltas.push_back(e.delta.value_or(0)); });
    gui::wheel(frame, -240);
    if (gui::wheel_comes_as_buttons()) {
        gui::wheel_buttons(frame, 2);
        gui::wheel_buttons(frame, -1);
        // The first wheel call gives one event of -240. Button presses carry no amount, so two
        // steps up come as two events of 120 and one step down as one of -120.
        EXPECT_EQ(deltas, (std::vector<int>{-240, 120, 120, -120}));
    } else {
        EXPECT_EQ(deltas, (std::vector<int>{-240}));
        EXPECT_EQ(call("bind", frame, "<Button-4>").str(), "")
            << "buttons 4 and 5 are the mouse's side buttons here";
    }
    const std::size_t seen = deltas.size();

    // Removing the wheel binding must also remove what was bound to the buttons on its behalf.
    // Both forms are sent again, the count must stay the same, and Button-4 must have no script
    // left.
    unbind(frame, "<MouseWheel>");
    gui::wheel(frame, 120);
    gui::wheel_buttons(frame, 1);
    EXPECT_EQ(deltas.size(), seen);
    EXPECT_EQ(call("bind", frame, "<Button-4>").str(), "");
}

TEST_F(Events, ParseLeavesFieldsThatDoNotApplyEmpty) {
    const Event e = Event::parse({".w1", "??", "3", "-4", "??", "??", "??", "??", "??", "{", "??",
                                  "??", "NotifyAncestor", "7"});
    EXPECT_EQ(e.widget, ".w1");
    EXPECT_FALSE(e.x);
    EXPECT_EQ(e.y, 3);
    EXPECT_EQ(e.x_root, -4);
    EXPECT_EQ(e.character, "{");
    EXPECT_EQ(e.detail, "NotifyAncestor");
    EXPECT_EQ(e.type, 7);
    EXPECT_FALSE(Event::parse({".w1"}).x);  // too few words: nothing but defaults
}

}  // namespace
}  // namespace tralvo::presentation::tk
