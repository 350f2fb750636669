// Commands: the exception boundary, deletion with their windows, handlers
// that destroy their own window.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using Callbacks = gui::GuiTest;

std::string make_toplevel() {
    const std::string top = new_path(".");
    call("toplevel", top);
    return top;
}

TEST_F(Callbacks, ThrowingCallbackIsLoggedAndTheLoopGoesOn) {
    utils::LogCapture log;
    const std::string frame = gui::mapped_frame();
    bind(frame, "<<Boom>>", [] { throw std::runtime_error("kaputt"); });
    // Not a std::exception, so there is no message to take over and the log says "unknown
    // exception".
    bind(frame, "<<Odd>>", [] { throw 42; });
    bool later = false;
    after(0, [&] { later = true; }).detach();

    // `event generate` runs the binding before it returns, so both exceptions have happened before
    // the wait starts. The timer queued above then shows that the event loop still serves work.
    call("event", "generate", frame, "<<Boom>>");
    call("event", "generate", frame, "<<Odd>>");
    EXPECT_TRUE(gui::wait_until([&] { return later; }));

    EXPECT_TRUE(log.contains("exception in UI callback: kaputt"));
    EXPECT_TRUE(log.contains("exception in UI callback: unknown exception"));
    const auto lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& l) { return l.level == utils::LogLevel::error; }),
              2);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().logger, "tralvo.presentation.tk");
}

TEST_F(Callbacks, TclErrorInsideACallbackStopsAtTheBoundaryToo) {
    utils::LogCapture log;
    // An empty owner ties the command to no window, so nothing removes it on its own and the test
    // deletes it at the end.
    const std::string cmd = create_command("", [] { call("error", "from tcl"); });
    EXPECT_NO_THROW(call(cmd));
    EXPECT_TRUE(log.contains("exception in UI callback: from tcl"));
    delete_command(cmd);
}

TEST_F(Callbacks, CommandReceivesTheWordsTclPasses) {
    Words seen;
    const std::string cmd = create_command(".", [&](const Words& words) { seen = words; });
    call(cmd, "a b", "[c]", "");
    // The handler gets only the arguments, without the command's own name in front.
    EXPECT_EQ(seen, (Words{"a b", "[c]", ""}));
}

TEST_F(Callbacks, ButtonWhoseCommandDestroysItsToplevel) {
    const std::string top = make_toplevel();
    const std::string button = top + ".ok";
    int runs = 0;
    call("ttk::button", button, "-text", "Tutup");
    // The command belongs to the button, so destroying the toplevel deletes it while it is
    // running. The second `++runs` still uses the handler's captures, so the handler has to stay
    // alive until it returns, even though its command is gone.
    call(button, "configure", "-command", create_command(button, [&, top] {
             ++runs;
             call("destroy", top);
             // The command still runs to its end after its window died.
             ++runs;
         }));
    call("pack", button);
    Runtime::current().update();
    call(button, "invoke");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(call("winfo", "exists", top).to_bool());
    // The button's own Tcl command went with the window, so this fails as an unknown command.
    EXPECT_THROW(call(button, "invoke"), TclError);
}

TEST_F(Callbacks, CommandsTimersAndBindingsDieWithTheirWindow) {
    const RegistryCounts before = registry_counts();
    const std::string top = make_toplevel();
    const std::string child = top + ".c";
    call("frame", child);
    bind(child, "<<X>>", [] {});
    bind(top, "<<Y>>", [] {});
    const std::string cmd = create_command(child, [] {});
    protocol(top, "WM_DELETE_WINDOW", [] {});
    // A minute is far longer than the test, so the timer is still pending when its window goes.
    // The idle callback is pending too, as no event loop runs in between.
    after(child, 60000, [] {}).detach();
    after_idle(top, [] {}).detach();
    on_destroy(child, [] {});
    // The four are the two bindings, `cmd` and the protocol handler. The two `after` calls count
    // as timers, and on_destroy adds to neither number.
    EXPECT_EQ(registry_counts().commands, before.commands + 4);
    EXPECT_EQ(registry_counts().timers, before.timers + 2);

    // Only the toplevel is destroyed; the child goes with it, and what the child owned must be
    // released as well.
    call("destroy", top);
    EXPECT_EQ(registry_counts(), before);
    EXPECT_EQ(call("info", "commands", cmd).str(), "");
}

TEST_F(Callbacks, BindReplacesAndDeletesTheEarlierCommand) {
    const std::string frame = gui::mapped_frame();
    std::vector<std::string> runs;
    const std::size_t before = registry_counts().commands;
    bind(frame, "<<Go>>", [&] { runs.push_back("first"); });
    bind(frame, "<<Go>>", [&] { runs.push_back("second"); });
    // Two binds but one more command: replacing a binding also deletes the command behind the old
    // one, which nothing could call any more.
    EXPECT_EQ(registry_counts().commands, before + 1);
    // The last argument, true, appends instead of replacing, so both commands stay and run in the
    // order they were bound.
    bind(
        frame, "<<Go>>", [&] { runs.push_back("added"); }, true);
    EXPECT_EQ(registry_counts().commands, before + 2);

    call("event", "generate", frame, "<<Go>>");
    EXPECT_EQ(runs, (std::vector<std::string>{"second", "added"}));

    unbind(frame, "<<Go>>");
    EXPECT_EQ(registry_counts().commands, before);
    EXPECT_EQ(call("bind", frame, "<<Go>>").str(), "");
}

TEST_F(Callbacks, BreakStopsTheEventBeforeTheClassBindings) {
    const std::string entry = new_path(".");
    call("ttk::entry", entry);
    call("pack", entry);
    // A handler that returns nothing lets the event go on to the entry's class binding, which
    // inserts the character.
    bind(entry, "<KeyPress>", [] {});
    gui::key(entry, "a");
    EXPECT_EQ(call(entry, "get").str(), "a");

    // Tk offers an event to the widget's own bindings before those of its class, so Break here
    // keeps "b" from being inserted and the text stays "a".
    bind(entry, "<KeyPress>", [] { return Break; });
    gui::key(entry, "b");
    EXPECT_EQ(call(entry, "get").str(), "a");
}

TEST_F(Callbacks, BindingOnAnotherTagIsRemovedWithItsOwnerOnly) {
    const std::string first = gui::mapped_frame();
    const std::string second = gui::mapped_frame();
    std::vector<std::string> runs;
    // Two handlers appended on one tag, each owned by its own window.
    detail::bind_handler("all", "<<Shared>>", to_handler([&] { runs.push_back("first"); }), true,
                         {first});
    detail::bind_handler("all", "<<Shared>>", to_handler([&] { runs.push_back("second"); }), true,
                         {second});
    // Both handlers share the one binding script of the tag "all". Removing the first owner has to
    // cut out only its part; clearing the whole binding would silence the second as well.
    call("destroy", first);
    call("event", "generate", second, "<<Shared>>");
    EXPECT_EQ(runs, (std::vector<std::string>{"second"}));

    call("destroy", second);
    // With the last owner gone the script is empty, so no call to a deleted command is left
    // behind.
    EXPECT_EQ(call("bind", "all", "<<Shared>>").str(), "");
}

TEST_F(Callbacks, BindAllWithAnOwnerEndsWithThatWindow) {
    const std::string panel = new_path(".");
    call("frame", panel);
    int seen = 0;
    bind_all(
        "<<Scroll>>", [&] { ++seen; }, panel);
    call("event", "generate", ".", "<<Scroll>>");
    EXPECT_EQ(seen, 1);
    // A second bind_all for the same event and owner replaces the first: 1 + 10 gives 11, where an
    // appended handler would give 12.
    bind_all(
        "<<Scroll>>", [&] { seen += 10; }, panel);
    call("event", "generate", ".", "<<Scroll>>");
    EXPECT_EQ(seen, 11);

    call("destroy", panel);
    EXPECT_EQ(call("bind", "all", "<<Scroll>>").str(), "");
    unbind_all("<<Scroll>>");  // nothing left to remove: no error
}

TEST_F(Callbacks, ProtocolHandlerReplacesTheEarlierOne) {
    const std::string top = make_toplevel();
    const std::size_t before = registry_counts().commands;
    int closes = 0;
    protocol(top, "WM_DELETE_WINDOW", [&] { closes += 1; });
    protocol(top, "WM_DELETE_WINDOW", [&, top] {
        closes += 10;
        call("destroy", top);
    });
    EXPECT_EQ(registry_counts().commands, before + 1);
    gui::close_request(top);
    // Only the later handler ran; with both the sum would be 11.
    EXPECT_EQ(closes, 10);
    EXPECT_FALSE(call("winfo", "exists", top).to_bool());
    EXPECT_EQ(registry_counts().commands, before);
}

TEST_F(Callbacks, CallbacksOfTheRootCanBeReleased) {
    const RegistryCounts before = registry_counts();
    bind(".", "<<Root>>", [] {});
    protocol(".", "WM_DELETE_WINDOW", [] {});
    after(".", 60000, [] {}).detach();
    // Destroying "." would end the whole Tk application, so the root's callbacks need a way to be
    // released while the window lives on. Bindings, protocol handlers and timers all go.
    release_callbacks(".");
    EXPECT_EQ(registry_counts(), before);
    EXPECT_EQ(call("bind", ".", "<<Root>>").str(), "");
    EXPECT_EQ(call("wm", "protocol", ".", "WM_DELETE_WINDOW").str(), "");
}

TEST_F(Callbacks, OwnerMustBeALiveWindow) {
    // The owner is checked when the callback is registered. A callback tied to a window that does
    // not exist would have no destruction to end it.
    EXPECT_THROW(create_command(".no_such_window", [] {}), TclError);
    EXPECT_THROW(on_destroy(".no_such_window", [] {}), TclError);
    EXPECT_THROW((void)after(".no_such_window", 10, [] {}), TclError);
}

TEST_F(Callbacks, DestroyHooksRunBeforeTheCommandsGo) {
    const std::string frame = new_path(".");
    call("frame", frame);
    const std::string cmd = create_command(frame, [] {});
    bool command_was_there = false;
    // `info commands` gives the name back only while the command exists. The hook can therefore
    // still call commands owned by the window, which are deleted after it.
    on_destroy(frame, [&] { command_was_there = call("info", "commands", cmd).str() == cmd; });
    call("destroy", frame);
    EXPECT_TRUE(command_was_there);
}

}  // namespace
}  // namespace tralvo::presentation::tk
