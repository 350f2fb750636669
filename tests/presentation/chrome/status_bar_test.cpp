// StatusBar: its three labels, the autosave stamp through a fixed clock,
// and the temporary message's timer.

#include "tralvo/presentation/chrome/status_bar.hpp"

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "chrome_fixture.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using namespace std::chrono_literals;
using gui::option;
using gui::pack_info;

// The moment of that local time on some day.
std::chrono::system_clock::time_point local(int hour, int minute) {
    // The tm fields count years from 1900 and months from 0, so this is 14 March 2026.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = hour;
    when.tm_min = minute;
    // Half a minute past, so a stamp that rounded would be caught: 23:59:30 must still show 23:59.
    when.tm_sec = 30;
    // A negative value lets mktime find out whether daylight saving time applies on that day.
    when.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&when));
}

class StatusBarTest : public ChromeTest {
  protected:
    std::shared_ptr<StatusBar> make() {
        // The clock reads now_ each time it is called, so a test can move the time after the bar
        // has been built.
        auto bar = tk::create<StatusBar>(".", [this] { return now_; });
        tk::call("pack", bar->path(), "-side", "bottom", "-fill", "x");
        gui::update();
        return bar;
    }
    static std::string text(const std::string& label) { return option(label, "-text"); }
    // Runs the event loop for `how_long`.
    static void wait(std::chrono::milliseconds how_long) {
        // The condition is never met, so this runs for the full time. Timers fire only while the
        // event loop runs, so a plain sleep would not do.
        gui::wait_until([] { return false; }, how_long);
    }

    // The time the bar's clock reports, 09:05:30 until a test changes it.
    std::chrono::system_clock::time_point now_ = local(9, 5);
};

TEST_F(StatusBarTest, ANewBarSaysReadyAndNothingAtTheRight) {
    auto bar = make();
    EXPECT_EQ(option(bar->path(), "-style"), "StatusBar.TFrame");
    EXPECT_EQ(text(bar->message_label()), "Siap.");
    EXPECT_EQ(text(bar->summary_label()), "");
    EXPECT_EQ(text(bar->autosave_label()), "");
    // The pack options as Tk reports them. In "12 0" the first number is the left padding and the
    // second the right.
    struct Placement {
        std::string label;
        std::string anchor, side, padx, fill, expand;
    };
    for (const Placement& p :
         std::vector<Placement>{{bar->message_label(), "w", "left", "12", "x", "1"},
                                {bar->summary_label(), "e", "right", "12", "none", "0"},
                                {bar->autosave_label(), "e", "right", "12 0", "none", "0"}}) {
        SCOPED_TRACE(p.label);
        EXPECT_EQ(option(p.label, "-style"), "Status.TLabel");
        EXPECT_EQ(option(p.label, "-anchor"), p.anchor);
        std::map<std::string, std::string> info = pack_info(p.label);
        EXPECT_EQ(info["-side"], p.side);
        EXPECT_EQ(info["-padx"], p.padx);
        EXPECT_EQ(info["-pady"], "5");
        EXPECT_EQ(info["-fill"], p.fill);
        EXPECT_EQ(info["-expand"], p.expand);
    }
    // The order decides the places at the right: the summary is packed first and takes the outer
    // edge, and the autosave label comes to its left.
    EXPECT_EQ(gui::packed(bar->path()),
              (std::vector<std::string>{bar->message_label(), bar->summary_label(),
                                        bar->autosave_label()}));
}

TEST_F(StatusBarTest, TheAutosaveStampShowsTheClocksLocalTime) {
    auto bar = make();
    // Set first, so the end of the test can tell whether the stamp or the summary changed it.
    bar->set_message("Halaman: Ahli");
    struct Case {
        int hour, minute;
        const char* shown;
    };
    // Single digits get a leading zero, so 9 and 5 give 09:05. Hours run from 00 to 23, so
    // midnight is 00:00.
    for (const Case& c : std::vector<Case>{{9, 5, "Tersimpan otomatis \u00b7 09:05"},
                                           {21, 40, "Tersimpan otomatis \u00b7 21:40"},
                                           {0, 0, "Tersimpan otomatis \u00b7 00:00"},
                                           {23, 59, "Tersimpan otomatis \u00b7 23:59"}}) {
        // The stamp takes the time at the call, so the clock is moved before it.
        now_ = local(c.hour, c.minute);
        bar->mark_autosave();
        EXPECT_EQ(text(bar->autosave_label()), c.shown);
    }
    bar->set_summary("12 faktor \u00b7 2 ahli \u00b7 IFAS 2.50 \u00b7 EFAS 2.92");
    EXPECT_EQ(text(bar->summary_label()),
              "12 faktor \u00b7 2 ahli \u00b7 IFAS 2.50 \u00b7 EFAS 2.92");
    EXPECT_EQ(text(bar->message_label()), "Halaman: Ahli") << "neither touches the message";
    // An empty message stays empty; it does not fall back to the ready text.
    bar->set_message("");
    EXPECT_EQ(text(bar->message_label()), "");
}

TEST_F(StatusBarTest, ATemporaryMessageEndsInReadyUnlessSomethingFollows) {
    // One scenario: the text straight after the calls and the text once short timers have had time
    // to fire.
    struct Case {
        const char* name;
        std::function<void(StatusBar&)> act;
        const char* at_once;
        const char* after_the_timers;
    };
    const std::vector<Case> cases{
        {"a short flash", [](StatusBar& b) { b.flash("Tema: dark", 30); }, "Tema: dark", "Siap."},
        {"set_message cancels a flash",
         [](StatusBar& b) {
             b.flash("Memeriksa pembaruan\u2026", 30);
             b.set_message("Halaman: Hasil");
         },
         "Halaman: Hasil", "Halaman: Hasil"},
        {"set_message after a flash ended",
         [](StatusBar& b) {
             // The flash lasts 1 ms and is over after the 40 ms wait, so the message must replace
             // the ready text and then stay.
             b.flash("sebentar", 1);
             wait(40ms);
             b.set_message("Halaman: Faktor");
         },
         "Halaman: Faktor", "Halaman: Faktor"},
        {"a default flash is still shown", [](StatusBar& b) { b.flash("lama"); }, "lama", "lama"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so a line logged by one is not blamed on another.
        utils::LogCapture log;
        auto bar = make();
        c.act(*bar);
        EXPECT_EQ(text(bar->message_label()), c.at_once);
        // Four times the longest explicit flash of 30 ms. A flash without a duration must outlast
        // this wait.
        wait(120ms);
        EXPECT_EQ(text(bar->message_label()), c.after_the_timers);
        EXPECT_TRUE(log.lines().empty());
        // The default flash is still pending here, and the next case needs the root window to
        // itself.
        bar->destroy();
    }
}

TEST_F(StatusBarTest, ASecondFlashReplacesTheFirst) {
    auto bar = make();
    // Left alone, the first timer would bring back the ready text at 40 ms. The look at 100 ms
    // falls between that and the end of the second flash at 200 ms.
    bar->flash("pertama", 40);
    bar->flash("kedua", 200);
    wait(100ms);
    EXPECT_EQ(text(bar->message_label()), "kedua") << "the first timer was cancelled";
    // Returns as soon as the text changes; the two seconds only leave room for a slow machine.
    EXPECT_TRUE(gui::wait_until([&] { return text(bar->message_label()) == "Siap."; }, 2s));
}

TEST_F(StatusBarTest, ABarDestroyedWithAFlashPendingRunsNothing) {
    utils::LogCapture log;
    auto bar = make();  // held past its window's end
    bar->flash("sebentar", 20);
    // Counted after the flash, so its pending timer is included.
    const tk::RegistryCounts before = tk::registry_counts();
    bar->destroy();
    // Destroying the bar must remove the timer at once, not leave it to fire and find nothing.
    EXPECT_LT(tk::registry_counts().timers, before.timers);
    // Well past the 20 ms of the flash, so a timer that was left behind would have fired by now.
    wait(80ms);
    EXPECT_TRUE(log.lines().empty()) << "no callback reached the dead labels";
}

}  // namespace
}  // namespace tralvo::presentation
