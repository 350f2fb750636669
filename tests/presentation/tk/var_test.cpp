// Var: a Tcl variable with write traces.

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using Vars = gui::GuiTest;

TEST_F(Vars, HoldsTextAndTracesEveryWrite) {
    // The braces are Tcl list syntax; they must come back unchanged, which shows that the text is
    // stored as one value and not parsed.
    Var var("{start}");
    EXPECT_EQ(var.get(), "{start}");
    std::vector<std::string> writes;
    // The callback reads the variable back, so each entry also proves that the new value is
    // already in place when the trace runs.
    var.on_write([&] { writes.push_back(var.get()); });

    var.set("");
    const std::string entry = new_path(".");
    call("ttk::entry", entry, "-textvariable", var);
    gui::type(entry, "ab");
    gui::type(entry, "c");
    call(entry, "delete", 0);
    // One entry per write: the set gives "", typing "ab" arrives as a single write, "c" makes
    // "abc", and deleting index 0 leaves "bc".
    EXPECT_EQ(writes, (std::vector<std::string>{"", "ab", "abc", "bc"}));
    EXPECT_EQ(var.get(), "bc");
}

TEST_F(Vars, ThrowingTraceIsLoggedAndTheWriteStands) {
    utils::LogCapture log;
    Var var;
    var.on_write([] { throw std::runtime_error("trace broke"); });
    // The trace runs after the assignment, so its exception is logged, set returns normally and
    // the new value remains.
    var.set("kept");
    EXPECT_EQ(var.get(), "kept");
    EXPECT_TRUE(log.contains("exception in UI callback: trace broke"));
}

TEST_F(Vars, DestructionRemovesTracesAndTheVariable) {
    // Taken as a baseline, because the registry may already hold traces that are not this test's.
    const std::size_t traces = registry_counts().traces;
    std::string name;
    {
        Var var("x");
        var.on_write([] {});
        var.on_write([] {});
        // Copied out so that Tcl can still be asked about the variable once the object is gone.
        name = var.name();
        EXPECT_EQ(registry_counts().traces, traces + 2);
        EXPECT_TRUE(call("info", "exists", name).to_bool());
    }
    EXPECT_EQ(registry_counts().traces, traces);
    EXPECT_FALSE(call("info", "exists", name).to_bool());
}

TEST_F(Vars, MovedVarKeepsItsNameAndTraces) {
    int writes = 0;
    Var first;
    first.on_write([&] { ++writes; });
    const std::string name = first.name();
    Var second = std::move(first);
    EXPECT_EQ(second.name(), name);
    // The trace is bound to the Tcl name, which moves along, so a write through the new object
    // still reaches the callback.
    second.set("y");
    EXPECT_EQ(writes, 1);
}

}  // namespace
}  // namespace tralvo::presentation::tk
