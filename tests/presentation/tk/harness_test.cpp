// The input helpers and screenshots of the GUI harness.

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using namespace std::chrono_literals;
using Harness = gui::GuiTest;

std::string packed(const char* kind) {
    const std::string path = new_path(".");
    call(kind, path);
    call("pack", path, "-fill", "x");
    // The update lets Tk lay out and show the widget, so callers get one with a real size and
    // place.
    Runtime::current().update();
    return path;
}

TEST_F(Harness, ClickSendsEnterPressAndRelease) {
    const std::string frame = gui::mapped_frame();
    std::vector<std::string> seen;
    // The handlers append to one shared vector, so the comparison below checks the order of the
    // three events as well as their presence. `sequence` is captured by value because the loop
    // variable changes, while the literal it points to stays alive.
    for (const char* sequence : {"<Enter>", "<ButtonPress-1>", "<ButtonRelease-1>"})
        bind(frame, sequence, [&seen, sequence] { seen.push_back(sequence); });
    gui::click(frame, 3, 4);
    EXPECT_EQ(seen, (std::vector<std::string>{"<Enter>", "<ButtonPress-1>", "<ButtonRelease-1>"}));
}

TEST_F(Harness, ReleaseOutsideTheApplicationFindsNoWindowThere) {
    const std::string frame = gui::mapped_frame();
    std::optional<Event> release;
    bind(frame, "<ButtonRelease-1>", [&](const Event& e) { release = e; });
    gui::press(frame);
    // The release goes to the frame's handler although the point lies outside it, and the root
    // coordinates must be those of the point, not of the frame.
    gui::release_at(frame, 1200, 1000);  // "." covers 1000x700 at +0+0
    ASSERT_TRUE(release);
    EXPECT_EQ(release->x_root, 1200);
    EXPECT_EQ(release->y_root, 1000);
    EXPECT_EQ(call("winfo", "containing", *release->x_root, *release->y_root).str(), "");
}

TEST_F(Harness, HoverAndLeave) {
    const std::string frame = gui::mapped_frame();
    std::vector<std::string> seen;
    bind(frame, "<Enter>", [&] { seen.push_back("enter"); });
    bind(frame, "<Leave>", [&] { seen.push_back("leave"); });
    gui::hover(frame);
    gui::leave(frame);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(Harness, KeyTakesTheFocusFirst) {
    const std::string entry = packed("ttk::entry");
    const std::string other = packed("ttk::entry");
    // The focus is put on the other entry first; otherwise the check below could pass without the
    // helper moving it.
    call("focus", other);
    gui::key(entry, "x");
    // A name in angle brackets is sent as an event pattern, not as text, so the entry still holds
    // only "x".
    gui::key(entry, "<Control-a>");
    EXPECT_EQ(call("focus").str(), entry);
    EXPECT_EQ(call(entry, "get").str(), "x");
}

TEST_F(Harness, TypingAndClearingWriteTheTextVariable) {
    Var var;
    int writes = 0;
    var.on_write([&] { ++writes; });
    const std::string entry = new_path(".");
    call("ttk::entry", entry, "-textvariable", var);
    gui::type(entry, "Peluang");
    gui::clear_text(entry);
    EXPECT_EQ(var.get(), "");
    // One write comes from typing and one from clearing. The seven letters of "Peluang" therefore
    // go in as a single change, and a helper that inserted them one by one would break this count.
    EXPECT_EQ(writes, 2);

    const std::string text = packed("text");
    gui::type(text, "baris");
    // A text widget keeps a newline after its last character, and reading up to "end" includes it.
    // That is why "baris" comes back with a newline and a cleared widget still holds one.
    EXPECT_EQ(call(text, "get", "1.0", "end").str(), "baris\n");
    gui::clear_text(text, "1.0");
    EXPECT_EQ(call(text, "get", "1.0", "end").str(), "\n");
}

TEST_F(Harness, CloseRequestRunsTheHandlerOrDestroys) {
    const std::string with_handler = new_path(".");
    const std::string without = new_path(".");
    call("toplevel", with_handler);
    call("toplevel", without);
    int asked = 0;
    protocol(with_handler, "WM_DELETE_WINDOW", [&] { ++asked; });
    // With a handler, the window stays until the handler destroys it, and this one only counts.
    // Without one, the default is to destroy the toplevel.
    gui::close_request(with_handler);
    gui::close_request(without);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(call("winfo", "exists", with_handler).to_bool());
    EXPECT_FALSE(call("winfo", "exists", without).to_bool());
}

TEST_F(Harness, DoubleClickInARowSelectsItAndFiresDouble1) {
    const std::string tree = new_path(".");
    call("ttk::treeview", tree, "-columns", List{"name"}, "-show", "headings", "-selectmode",
         "browse");
    call("pack", tree);
    // The row clicked later is the middle one, so a helper that always hit the first or the last
    // row would be noticed.
    for (const char* iid : {"a1", "b2", "c3"})
        call(tree, "insert", "", "end", "-id", iid, "-values", List{iid});
    std::string selected_at_double;
    // The selection is read inside the handler, which proves that the row was already selected
    // when the double click fired, not merely afterwards.
    bind(
        tree, "<Double-1>", [&] { selected_at_double = call(tree, "selection").str(); }, true);
    gui::double_click_row(tree, "b2");
    EXPECT_EQ(selected_at_double, "b2");
}

TEST_F(Harness, WaitUntilStopsAtTheDeadline) {
    const auto start = std::chrono::steady_clock::now();
    // A condition that never holds must use up the whole 30 ms and then answer false. The steady
    // clock keeps changes of the system time out of the measurement.
    EXPECT_FALSE(gui::wait_until([] { return false; }, 30ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);
    EXPECT_TRUE(gui::wait_until([] { return true; }));
}

TEST_F(Harness, ScreenshotWritesAPng) {
    const std::string label = packed("label");
    call(label, "configure", "-text", "Tralvo");
    const auto png = std::filesystem::path(testing::TempDir()) / "harness-shot.png";
    // A picture left by an earlier run would let the signature check pass even if nothing were
    // written now.
    std::filesystem::remove(png);
    ASSERT_TRUE(gui::screenshot(".", png.string()));
    std::ifstream in(png, std::ios::binary);
    // The buffer starts as zeros, so a file shorter than eight bytes fails the comparison. Binary
    // mode matters because the PNG signature holds both kinds of line ending, which text mode may
    // change.
    std::string signature(8, '\0');
    in.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
}

}  // namespace
}  // namespace tralvo::presentation::tk
