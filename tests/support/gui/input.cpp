/*
 * Turns user actions into Tk commands and then runs the event loop, so that bindings and idle work
 * are done on return. Pointer helpers take window coordinates, except release_at, which starts
 * from the screen position. type and clear_text edit the widget directly, so key bindings do not
 * see them. A handler that waits in a modal dialog holds up the helper that triggered it until
 * that wait ends.
 */
#include "support/gui/input.hpp"

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/runtime.hpp"

namespace tralvo::test_support::gui {
namespace {

namespace tk = presentation::tk;

void update() {
    tk::Runtime::current().update();
}

void generate(const std::string& window, std::string_view event, int x, int y) {
    tk::call("event", "generate", window, event, "-x", x, "-y", y);
}

}  // namespace

std::pair<int, int> screen_position(const std::string& window) {
    return {static_cast<int>(tk::call("winfo", "rootx", window).to_int()),
            static_cast<int>(tk::call("winfo", "rooty", window).to_int())};
}

void click(const std::string& window, int x, int y) {
    generate(window, "<Enter>", x, y);
    generate(window, "<ButtonPress-1>", x, y);
    generate(window, "<ButtonRelease-1>", x, y);
    update();
}

void press(const std::string& window, int x, int y) {
    generate(window, "<Enter>", x, y);
    generate(window, "<ButtonPress-1>", x, y);
    update();
}

void release_at(const std::string& window, int screen_x, int screen_y) {
    // With the window's corner at (100, 50), a release at screen (90, 60) becomes -x -10 and -y
    // 10. Negative values are right for a pointer outside the window.
    const auto [left, top] = screen_position(window);
    tk::call("event", "generate", window, "<ButtonRelease-1>", "-x", screen_x - left, "-y",
             screen_y - top, "-rootx", screen_x, "-rooty", screen_y);
    update();
}

void hover(const std::string& window) {
    tk::call("event", "generate", window, "<Enter>");
    update();
}

void leave(const std::string& window) {
    tk::call("event", "generate", window, "<Leave>");
    update();
}

void key(const std::string& window, std::string_view keysym_or_sequence) {
    tk::call("focus", "-force", window);
    update();
    // "Return" becomes "<KeyPress-Return>", while "<Control-f>" passes unchanged. The KeyPress
    // part matters for digits, because Tk reads "<1>" as mouse button 1.
    const std::string sequence = keysym_or_sequence.starts_with("<")
                                     ? std::string(keysym_or_sequence)
                                     : "<KeyPress-" + std::string(keysym_or_sequence) + ">";
    tk::call("event", "generate", window, sequence);
    update();
}

void type(const std::string& window, std::string_view text) {
    // The first "insert" is the widget's subcommand, the second the index of the insertion cursor.
    tk::call(window, "insert", "insert", text);
    update();
}

void clear_text(const std::string& window, std::string_view first) {
    tk::call(window, "delete", first, "end");
    update();
}

void wheel(const std::string& window, int delta) {
    tk::call("event", "generate", window, "<MouseWheel>", "-delta", delta);
    update();
}

void wheel_buttons(const std::string& window, int notches) {
    const char* button = notches > 0 ? "<Button-4>" : "<Button-5>";
    // A value of -3 sends three clicks of button 5, and 0 sends none. Each press has its release,
    // as a real wheel notch does on X11.
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
        tk::call("event", "generate", window, button, "-x", 5, "-y", 5);
        tk::call("event", "generate", window,
                 notches > 0 ? "<ButtonRelease-4>" : "<ButtonRelease-5>", "-x", 5, "-y", 5);
    }
    update();
}

bool wheel_comes_as_buttons() {
    return tk::call("tk", "windowingsystem").str() == "x11";
}

void close_request(const std::string& toplevel) {
    // Without a script argument, "wm protocol" returns the handler now set, or an empty string
    // when there is none.
    const std::string handler = tk::call("wm", "protocol", toplevel, "WM_DELETE_WINDOW").str();
    if (handler.empty()) {
        tk::call("destroy", toplevel);
    } else {
        // The handler is a script that may hold several words, so it is evaluated as one, at
        // global level, and not called as a command name.
        tk::call("uplevel", "#0", handler);
    }
    update();
}

void double_click_row(const std::string& tree, const std::string& iid) {
    tk::call(tree, "see", iid);
    update();
    const std::vector<std::string> box = tk::call(tree, "bbox", iid).strings();
    // "bbox" gives an empty list for a row that is not on view. The failed assertion only leaves
    // this function, so the caller goes on without the clicks having been sent.
    ASSERT_EQ(box.size(), 4u) << "row " << iid << " is not visible";
    // The box is x, y, width and height: "0 40 200 20" gives the middle of the row, (100, 50).
    const int x = std::stoi(box[0]) + std::stoi(box[2]) / 2;
    const int y = std::stoi(box[1]) + std::stoi(box[3]) / 2;
    // Tk joins two presses into a double click only when they are close in place and time, so both
    // use the same point with no update between them.
    for (int i = 0; i < 2; ++i) {
        generate(tree, "<ButtonPress-1>", x, y);
        generate(tree, "<ButtonRelease-1>", x, y);
    }
    update();
}

}  // namespace tralvo::test_support::gui
