// ScrollableFrame: the inner frame spans the canvas, the scroll region
// follows the content, the wheel steps, and the two wheel scopes.

#include "tralvo/presentation/widgets/scrollable_frame.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using ScrollableFrameTest = gui::GuiTest;

// Configure and crossing events are handled here, so the scroll region and the wheel bindings are
// current when a test goes on.
void update() {
    tk::Runtime::current().update();
}

int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

// A frame of 60 lines in a 300x200 area of ".".
std::shared_ptr<ScrollableFrame> filled(ScrollableFrameOptions options) {
    // Turning propagation off keeps the area at 300x200. Otherwise it would take on the size its
    // content asks for, and the width sums in the tests would not hold.
    const std::string area = gui::mapped_frame(".", 300, 200);
    tk::call("pack", "propagate", area, 0);
    auto frame = tk::create<ScrollableFrame>(area, std::move(options));
    tk::call("pack", frame->path(), "-fill", "both", "-expand", 1);
    for (int i = 0; i < 60; ++i) {
        const std::string line = tk::new_path(frame->inner());
        tk::call("label", line, "-text", "Baris " + std::to_string(i));
        tk::call("pack", line, "-anchor", "w");
    }
    update();
    return frame;
}

// Units scrolled (down positive) by `action`, from the middle of the content.
int units_after(const ScrollableFrame& frame, const std::function<void()>& action) {
    // Starting halfway leaves room both ways; at either end the canvas would stop the movement and
    // the count would come out too small.
    tk::call(frame.canvas(), "yview", "moveto", 0.5);
    update();
    // The content coordinate at the top of the view, which grows as the view moves down.
    const auto top = [&] { return tk::call(frame.canvas(), "canvasy", 0).to_double(); };
    const double before = top();
    action();
    // A canvas without a scroll increment moves by a tenth of its height per unit. At a height of
    // 200 a unit is 20 pixels, so a move of 40 counts as 2; rounding absorbs stray pixels.
    const double unit = 0.1 * winfo("height", frame.canvas());
    return static_cast<int>(std::lround((top() - before) / unit));
}

TEST(WheelUnits, TruncateMinusDeltaOverOneHundredTwenty) {
    struct Case {
        int delta;
        int units;
    };
    // Division drops the fraction toward zero: -180 gives 1.5 and so 1, while 60 and -60 give half
    // a unit and so 0. The sign flips because a positive delta means up and positive units mean
    // down.
    for (const Case& c : std::vector<Case>{
             {120, -1}, {-120, 1}, {240, -2}, {-360, 3}, {-180, 1}, {60, 0}, {-60, 0}, {0, 0}})
        EXPECT_EQ(wheel_units(c.delta), c.units) << c.delta;
}

TEST_F(ScrollableFrameTest, TheContentSpansTheCanvasAndSetsTheScrollRegion) {
    auto frame = filled({.bg = "#f5f5fa", .scrollbar_gap = 4});
    EXPECT_EQ(tk::call(frame->path(), "cget", "-bg").str(), "#f5f5fa");
    EXPECT_EQ(tk::call(frame->canvas(), "cget", "-bg").str(), "#f5f5fa");
    EXPECT_EQ(tk::call(frame->inner(), "cget", "-bg").str(), "#f5f5fa");
    EXPECT_EQ(winfo("width", frame->inner()), winfo("width", frame->canvas()));
    // Canvas, gap and scrollbar share the 300 pixels of the area with nothing left over.
    EXPECT_EQ(winfo("width", frame->canvas()) + 4 + winfo("width", frame->scrollbar()), 300);
    // Tk appends the scroll arguments to this prefix when the scrollbar is used.
    EXPECT_EQ(tk::call(frame->scrollbar(), "cget", "-command").str(), frame->canvas() + " yview");
    const std::vector<std::string> region =
        tk::call(frame->canvas(), "cget", "-scrollregion").strings();
    ASSERT_EQ(region.size(), 4u);
    // The region is left, top, right, bottom, so index 3 is its lower edge.
    EXPECT_EQ(std::stoi(region[3]), winfo("height", frame->inner()));

    // The region grows with the content.
    const std::string more = tk::new_path(frame->inner());
    tk::call("frame", more, "-height", 500);
    tk::call("pack", more);
    update();
    EXPECT_EQ(std::stoi(tk::call(frame->canvas(), "cget", "-scrollregion").strings()[3]),
              winfo("height", frame->inner()));
}

TEST_F(ScrollableFrameTest, PointerInsideScopeScrollsFromAnywhereOnlyWhileThePointerIsOver) {
    auto frame = filled({.bg = "#ffffff", .wheel = WheelScope::PointerInside});
    // A window outside the frame, used to show that the pointer's place decides and not the window
    // that gets the wheel event.
    const std::string elsewhere = gui::mapped_frame(".", 100, 50);
    const std::string line = tk::call("pack", "slaves", frame->inner()).strings().at(20);

    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -120); }), 0) << "pointer not over it";
    // Stands for the pointer entering the frame; from here until the leave below, the wheel
    // binding is on "all".
    gui::hover(frame->path());
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -240); }), 2);
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(elsewhere, 120); }), -1)
        << "while the pointer is over it, every window's wheel scrolls it";
    // Where the wheel arrives as button presses, the same scope has to answer those too. Negative
    // steps mean down, as with the delta.
    if (gui::wheel_comes_as_buttons()) {
        EXPECT_EQ(units_after(*frame, [&] { gui::wheel_buttons(elsewhere, -1); }), 1);
    }
    gui::leave(frame->path());
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -120); }), 0);
    // A binding on "all" acts on the whole application, so it has to be gone once the pointer has
    // left.
    EXPECT_EQ(tk::call("bind", "all", "<MouseWheel>").str(), "");

    // This time the frame is destroyed with the pointer still over it, so no leave comes first to
    // remove the binding.
    gui::hover(frame->path());
    frame->destroy();
    EXPECT_EQ(tk::call("bind", "all", "<MouseWheel>").str(), "")
        << "the application-wide binding dies with the frame";
}

// Tk's bindings never see a crossing with the detail NotifyInferior (the
// pointer moving between a window and one inside it), on every platform.
TEST_F(ScrollableFrameTest, CrossingsBetweenTheFrameAndItsContentKeepTheWheel) {
    auto frame = filled({.bg = "#ffffff", .wheel = WheelScope::PointerInside});
    const std::string line = tk::call("pack", "slaves", frame->inner()).strings().at(3);
    const auto crossing = [&](const char* sequence, const char* detail) {
        tk::call("event", "generate", frame->path(), sequence, "-detail", detail);
        update();
    };
    // No hover has happened yet, so if this crossing counted as entering, the wheel below would
    // scroll.
    crossing("<Enter>", "NotifyInferior");
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -120); }), 0)
        << "coming back out of the content is not entering";
    gui::hover(frame->path());
    crossing("<Leave>", "NotifyInferior");
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -120); }), 1)
        << "moving into the content is not leaving";
    // The detail a parent gets when the pointer goes from one of its children straight to a window
    // outside. It must end the scope, or a fast exit would leave the wheel bound.
    crossing("<Leave>", "NotifyVirtual");
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -120); }), 0)
        << "leaving from inside the content is leaving";
}

TEST_F(ScrollableFrameTest, TheRealPointerScrollsOverTheContentAndStopsOutside) {
    auto frame = filled({.bg = "#ffffff", .wheel = WheelScope::PointerInside});
    const std::string outside = gui::mapped_frame(".", 100, 50);
    const std::string line = tk::call("pack", "slaves", frame->inner()).strings().at(2);
    const auto move_to = [](const std::string& window) {
        const auto [x, y] = gui::screen_position(window);
        // -warp moves the real pointer. The coordinates are relative to ".", so its screen
        // position is subtracted, and the 5 pixels put the pointer just inside the target's
        // corner.
        tk::call("event", "generate", ".", "<Motion>", "-warp", 1, "-x",
                 x + 5 - gui::screen_position(".").first, "-y",
                 y + 5 - gui::screen_position(".").second);
        // Crossings come back from the window system in their own time. Five rounds of 20 ms with
        // an update in each give them about 100 ms to arrive.
        for (int i = 0; i < 5; ++i) {
            update();
            tk::call("after", 20);
        }
        update();
    };
    // Starts outside, so that the next move crosses into the frame.
    move_to(outside);
    move_to(frame->canvas());
    // The wheel is aimed at the outside window on purpose: the view moves because the pointer is
    // over the canvas.
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(outside, -120); }), 1);
    // The line is near the top of the content, in view only when scrolled
    // there: otherwise its position lies above the canvas, outside the frame.
    tk::call(frame->canvas(), "yview", "moveto", 0);
    // The scroll has to take effect before move_to reads the line's screen position. units_after
    // left the view halfway down.
    update();
    move_to(line);
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(outside, -120); }), 1) << "over the content";
    move_to(frame->scrollbar());
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(outside, -120); }), 1) << "over the scrollbar";
    if (gui::wheel_comes_as_buttons()) {
        EXPECT_EQ(units_after(*frame, [&] { gui::wheel_buttons(outside, -1); }), 1);
    }
    move_to(outside);
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(outside, -120); }), 0);
}

TEST_F(ScrollableFrameTest, ToplevelScopeScrollsFromAnywhereInItsOwnWindowOnly) {
    const std::string top = tk::new_path(".");
    tk::call("toplevel", top);
    tk::call("wm", "geometry", top, "300x200+400+0");
    // No wheel scope is named, so this runs with the default one. No hover is needed below.
    auto frame = tk::create<ScrollableFrame>(top, ScrollableFrameOptions{.bg = "#ffffff"});
    tk::call("pack", frame->path(), "-fill", "both", "-expand", 1);
    std::string line;
    for (int i = 0; i < 60; ++i) {
        // Kept outside the loop, so the last label remains as the target of the wheel event.
        line = tk::new_path(frame->inner());
        tk::call("label", line, "-text", "Baris " + std::to_string(i));
        tk::call("pack", line);
    }
    update();
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(line, -120); }), 1);
    if (gui::wheel_comes_as_buttons()) {
        // Positive steps go up, so two of them give -2.
        EXPECT_EQ(units_after(*frame, [&] { gui::wheel_buttons(frame->canvas(), 2); }), -2);
    }
    EXPECT_EQ(units_after(*frame, [&] { gui::wheel(".", -120); }), 0) << "another window";
    // Destroys the widgets through Tk while the shared pointer still holds the frame object.
    tk::call("destroy", top);
}

}  // namespace
}  // namespace tralvo::presentation
