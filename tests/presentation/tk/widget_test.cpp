// Widgets made by create<T>: construction order and lifetimes.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using Widgets = gui::GuiTest;

// A frame that records what happens to it.
class Probe : public Widget {
  public:
    // The log is kept by reference and written to by the destructor, so it must outlive the probe.
    // The tests declare it before the widget for that reason.
    Probe(const std::string& parent, std::vector<std::string>& log)
        : Widget(new_path(parent)), log_(log) {
        // The constructor has to make the window at path() itself; create() refuses an object that
        // returns without one.
        call("frame", path(), "-width", 80, "-height", 40);
        log_.push_back("constructed");
    }
    ~Probe() override { log_.push_back("destroyed"); }

    std::vector<std::string>& log() { return log_; }

  protected:
    // create() calls this after the constructor, when a shared_ptr already owns the object. That
    // is why shared_from_this() and bind() belong here and not in the constructor.
    void build() override {
        log_.push_back(shared_from_this() ? "built" : "built without owner");
        bind("<<Ping>>", [this] { log_.push_back("ping"); });
    }

  private:
    std::vector<std::string>& log_;
};

// A button-like frame whose release destroys its whole toplevel and then
// still uses its own members.
class ClosingButton : public Widget {
  public:
    // The text goes to a string outside the widget, so the test can still read it after the button
    // is gone.
    ClosingButton(const std::string& parent, std::string& seen)
        : Widget(new_path(parent)), seen_(seen) {
        call("frame", path(), "-width", 40, "-height", 20);
        call("pack", path());
    }

  protected:
    void build() override {
        bind("<ButtonRelease-1>", [this] {
            // Destroying the toplevel takes this frame with it and drops the registry's reference,
            // while the lambda still uses its raw this pointer.
            call("destroy", call("winfo", "toplevel", path()));
            seen_ = text_;  // this object is held until the handler returns
        });
    }

  private:
    std::string text_ = "Tutup";
    std::string& seen_;
};

// Picks a path but makes no window there, which leaves create() nothing to attach the object to.
class NoWindow : public Widget {
  public:
    NoWindow() : Widget(new_path(".")) {}
};

// Does make its window, so the refusal can come only from calling bind() before a shared_ptr owns
// the object.
class BindsTooEarly : public Widget {
  public:
    BindsTooEarly() : Widget(new_path(".")) {
        call("frame", path());
        bind("<<X>>", [] {});
    }
};

TEST_F(Widgets, CreateConstructsThenBuildsAndTheWindowHoldsTheObject) {
    std::vector<std::string> log;
    // The shared_ptr that create() returns is a temporary; after this statement the weak pointer
    // can stay valid only through the registry.
    std::weak_ptr<Probe> weak = create<Probe>(".", log);
    EXPECT_EQ(log, (std::vector<std::string>{"constructed", "built"}));
    ASSERT_FALSE(weak.expired());  // only the window's registry entry holds it

    const std::string path = weak.lock()->path();
    call("pack", path);
    Runtime::current().update();
    call("event", "generate", path, "<<Ping>>");
    call("destroy", path);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log.back(), "destroyed");
    // The full log is constructed, built, ping, destroyed, so index 2 is the event that arrived
    // while the window existed.
    EXPECT_EQ(log[2], "ping");
}

TEST_F(Widgets, HandlerThatDestroysItsToplevelIsSafe) {
    const std::string top = new_path(".");
    call("toplevel", top);
    std::string seen;
    std::weak_ptr<ClosingButton> weak = create<ClosingButton>(top, seen);
    const std::string path = weak.lock()->path();
    Runtime::current().update();
    // The release handler destroys the toplevel and then reads its own member. The object is freed
    // after the handler returns, so the string is filled and the weak pointer has expired.
    gui::click(path);
    EXPECT_FALSE(call("winfo", "exists", top).to_bool());
    EXPECT_EQ(seen, "Tutup");
    EXPECT_TRUE(weak.expired());
}

TEST_F(Widgets, HandlersOfADeadWidgetDoNothing) {
    std::vector<std::string> log;
    // Keeping the shared_ptr separates the two lifetimes: the window can die while the object
    // lives on.
    auto probe = create<Probe>(".", log);
    const std::string path = probe->path();
    call("destroy", path);
    // Someone still holds the object; its window and handlers are gone.
    EXPECT_EQ(probe->log().size(), 2u);
    EXPECT_FALSE(probe->exists());
    EXPECT_THROW(call("event", "generate", path, "<<Ping>>"), TclError);
}

TEST_F(Widgets, CreateRefusesAConstructorWithoutWindowAndEarlyCallbacks) {
    EXPECT_THROW(create<NoWindow>(), std::logic_error);
    EXPECT_THROW(create<BindsTooEarly>(), std::logic_error);
}

TEST_F(Widgets, ConfigureAndCgetWorkOnTheOwnWindow) {
    std::vector<std::string> log;
    auto probe = create<Probe>(".", log);
    // Several option pairs go through in one call; the width replaces the 80 that the constructor
    // set.
    probe->configure("-background", "#86198f", "-width", 120);
    EXPECT_EQ(probe->cget("-background").str(), "#86198f");
    EXPECT_EQ(probe->cget("-width").to_int(), 120);
    probe->destroy();
}

TEST_F(Widgets, WidgetAtFindsTheObjectBehindAWindowByItsType) {
    std::vector<std::string> log;
    auto probe = create<Probe>(".", log);
    EXPECT_EQ(widget_at<Probe>(probe->path()), probe);
    EXPECT_EQ(widget_at<Widget>(probe->path()), probe) << "a base type finds it too";
    // The lookup checks the object's dynamic type, so a mismatch gives null and not a wrongly cast
    // pointer.
    EXPECT_EQ(widget_at<ClosingButton>(probe->path()), nullptr) << "another type";
    const std::string plain = new_path(".");
    call("frame", plain);
    EXPECT_EQ(widget_at<Probe>(plain), nullptr) << "a window without an object";
    EXPECT_EQ(widget_at<Probe>(".nowhere"), nullptr);
    // Copied before the destroy so that the last lookup uses the path of a window that really
    // existed.
    const std::string path = probe->path();
    probe->destroy();
    EXPECT_EQ(widget_at<Probe>(path), nullptr) << "the window is gone";
    call("destroy", plain);
}

// A page whose handler waits in a nested dialog loop while the page is
// destroyed underneath it.
struct WaitOutcome {
    // Starts at the opposite of the expected value, and the title starts empty, so a handler that
    // did not run or did not finish fails the test.
    bool alive_after_wait = true;
    std::string title_after_wait;
    bool destroyed_before_handler_returned = false;
    bool destroyed = false;
};

// Its handler blocks in a nested event loop, during which a timer destroys the page, and
// afterwards records what it can still see of itself.
class Page : public Widget {
  public:
    Page(const std::string& parent, WaitOutcome& outcome)
        : Widget(new_path(parent)), outcome_(outcome) {
        call("frame", path());
    }
    ~Page() override { outcome_.destroyed = true; }

  protected:
    void build() override {
        bind("<<Ask>>", [this] {
            const std::string dialog = new_path(".");
            call("toplevel", dialog);
            // The page dies while the dialog waits (a layout rebuild, say).
            tk::after(".", 10, [this] { destroy(); }).detach();
            // Owned by "." because a timer owned by the page would be cancelled with it, and
            // nothing would end the wait. The dialog's path is captured by copy.
            tk::after(".", 30, [dialog] { call("destroy", dialog); }).detach();
            // Runs a nested event loop until the dialog is gone: at 10 ms the page's window goes,
            // at 30 ms the dialog goes and the wait returns.
            wait_window(dialog);
            outcome_.alive_after_wait = exists();
            outcome_.title_after_wait = title_;
            // Copies the destructor's flag while the handler is still running; the flag itself
            // becomes true later, once the handler's hold on the object ends.
            outcome_.destroyed_before_handler_returned = outcome_.destroyed;
        });
    }

  private:
    std::string title_ = "Faktor";
    WaitOutcome& outcome_;
};

TEST_F(Widgets, PageDestroyedDuringANestedWaitOutlivesItsHandler) {
    WaitOutcome outcome;
    std::weak_ptr<Page> weak = create<Page>(".", outcome);
    const std::string path = weak.lock()->path();
    call("pack", path);
    Runtime::current().update();
    // The event is handled at once, so this call returns only after the nested wait is over and
    // the outcome is filled in.
    call("event", "generate", path, "<<Ask>>");
    EXPECT_FALSE(outcome.alive_after_wait);
    EXPECT_EQ(outcome.title_after_wait, "Faktor");
    EXPECT_FALSE(outcome.destroyed_before_handler_returned);
    EXPECT_TRUE(outcome.destroyed);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace tralvo::presentation::tk
