// IconButton: its layout, its colours through the mouse events, the locked
// active look, and commands that replace or destroy the button.

#include "tralvo/presentation/widgets/icon_button.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using gui::screen_position;

// Lets Tk lay out windows and run pending event handlers, so that colours and positions read
// afterwards are settled.
void update() {
    tk::Runtime::current().update();
}

// The left and right pads of a packed window.
std::pair<int, int> padx(const std::string& window) {
    // The answer alternates names and values, so the loop steps by two.
    const std::vector<std::string> info = tk::call("pack", "info", window).strings();
    for (std::size_t i = 0; i + 1 < info.size(); i += 2) {
        if (info[i] != "-padx") continue;
        // Tk writes equal pads as one number and different ones as two: "12" becomes {12, 12} and
        // "12 7" becomes {12, 7}.
        const std::vector<std::string> pads = tk::Obj(info[i + 1]).strings();
        return {std::stoi(pads.at(0)), std::stoi(pads.size() > 1 ? pads[1] : pads[0])};
    }
    return {-1, -1};
}

// Colours come back as the text they were set with, which lets look() join and compare them as
// strings.
std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

// Buttons made here count their clicks in clicks_ unless a test brings its own command, and their
// glyph font does not depend on the fonts of the machine.
class IconButtonTest : public gui::GuiTest {
  protected:
    std::shared_ptr<IconButton> make(IconButtonOptions options,
                                     std::function<void()> command = nullptr) {
        // Capturing this is sound because the fixture outlives the buttons held in a test body. A
        // test with its own command leaves clicks_ at 0.
        if (!command) command = [this] { ++clicks_; };
        auto button = tk::create<IconButton>(".", theme_, command, std::move(options));
        // Packed without -fill, the button keeps its natural size, and further buttons go below
        // it.
        tk::call("pack", button->path(), "-side", "top", "-anchor", "nw");
        update();
        return button;
    }

    // "bg/fg/strip", after checking that every part shows the same colours.
    std::string look(const IconButton& b) const {
        // The frame's background is the reference; a label that missed a colour change fails the
        // comparison in the loop.
        const std::string bg = option(b.path(), "-bg");
        std::string fg;
        for (const auto& label : {b.glyph_label(), b.text_label()}) {
            // Both labels are optional, and the first one present sets the text colour for the
            // other. With neither, the middle part of the result stays empty.
            if (!label) continue;
            EXPECT_EQ(option(*label, "-bg"), bg);
            if (fg.empty()) fg = option(*label, "-fg");
            EXPECT_EQ(option(*label, "-fg"), fg);
        }
        return bg + "/" + fg + "/" + option(b.indicator(), "-bg");
    }

    // A point in screen coordinates, as -rootx and -rooty expect: a window at x = 100 that is 80
    // wide gives 140.
    static std::pair<int, int> centre_of(const std::string& window) {
        const auto [x, y] = screen_position(window);
        return {x + static_cast<int>(tk::call("winfo", "width", window).to_int()) / 2,
                y + static_cast<int>(tk::call("winfo", "height", window).to_int()) / 2};
    }

    Theme theme_{"."};
    // Replaces the lookup of installed font families by a fixed answer, so that a glyph label is
    // made on any machine and its font can be compared.
    IconFontFamiliesOverride fonts_{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
    int clicks_ = 0;
};

// In the form that look() returns. The strip has the colour of the background in the normal and
// hover looks, so it stands out only in the active one.
constexpr const char* kNormal = "#86198f/#ffffff/#86198f";  // light "primary"
constexpr const char* kHover = "#701a75/#ffffff/#701a75";
constexpr const char* kActive = "#86198f/#ffffff/#a21caf";  // sidebar_active_bg/fg, accent

// Each case makes a fresh button, brings it to its start state, performs one action and compares
// the look and the number of clicks.
TEST_F(IconButtonTest, MouseEventsFollowTheTable) {
    enum class Start { normal, hover, locked };
    // act receives the button and the path of a neighbouring widget; look and clicks are what must
    // hold once act has returned.
    struct Case {
        const char* name;
        Start start;
        std::function<void(const IconButton&, const std::string& other)> act;
        const char* look;
        int clicks;
    };
    // Sends an event to one window while naming any screen point as the pointer's position. The
    // two may disagree on purpose, since the button has to judge by the point and not by the
    // window that got the event.
    const auto at = [](const std::string& window, const char* event, std::pair<int, int> where) {
        tk::call("event", "generate", window, event, "-rootx", where.first, "-rooty", where.second);
        update();
    };
    // This must lie outside the test's windows, as the cases that use it expect nothing of the
    // button there.
    const std::pair<int, int> nowhere{1200, 1000};
    const auto label = [](const IconButton& b) { return *b.text_label(); };
    const auto glyph = [](const IconButton& b) { return *b.glyph_label(); };
    // The centre of the caption, used as a point inside the button whichever of its windows
    // receives the event.
    const auto inside = [&](const IconButton& b) { return centre_of(label(b)); };

    // A release runs the command when its point is inside the button, whichever part received it,
    // and changes no colours when it is outside. A leave counts only when the pointer is no longer
    // over some part of the button, so moving between frame, glyph and caption keeps the hover
    // look. A locked button keeps its active colours throughout but still runs its command.
    const std::vector<Case> cases{
        {"enter the frame", Start::normal, [](auto& b, auto&) { gui::hover(b.path()); }, kHover, 0},
        {"enter the glyph", Start::normal, [&](auto& b, auto&) { gui::hover(glyph(b)); }, kHover,
         0},
        {"press", Start::normal,
         [](auto& b, auto&) {
             // A press alone shows the hover colours; the command waits for the release.
             tk::call("event", "generate", b.path(), "<ButtonPress-1>");
             update();
         },
         kHover, 0},
        {"release inside", Start::normal,
         [&](auto& b, auto&) { at(label(b), "<ButtonRelease-1>", inside(b)); }, kHover, 1},
        {"release inside, on the strip's frame", Start::hover,
         [&](auto& b, auto&) { at(b.path(), "<ButtonRelease-1>", inside(b)); }, kHover, 1},
        {"release outside", Start::normal,
         [&](auto& b, auto&) { gui::release_at(label(b), nowhere.first, nowhere.second); }, kNormal,
         0},
        {"release over another widget", Start::hover,
         [&](auto& b, auto& other) { at(label(b), "<ButtonRelease-1>", centre_of(other)); }, kHover,
         0},
        {"leave onto the caption", Start::hover,
         [&](auto& b, auto&) { at(glyph(b), "<Leave>", inside(b)); }, kHover, 0},
        {"leave onto the glyph", Start::hover,
         [&](auto& b, auto&) { at(b.path(), "<Leave>", centre_of(glyph(b))); }, kHover, 0},
        {"leave for another widget", Start::hover,
         [&](auto& b, auto& other) { at(label(b), "<Leave>", centre_of(other)); }, kNormal, 0},
        {"leave the application", Start::hover,
         [&](auto& b, auto&) { at(b.path(), "<Leave>", nowhere); }, kNormal, 0},
        {"locked: enter", Start::locked, [](auto& b, auto&) { gui::hover(b.path()); }, kActive, 0},
        {"locked: press", Start::locked,
         [](auto& b, auto&) {
             tk::call("event", "generate", b.path(), "<ButtonPress-1>");
             update();
         },
         kActive, 0},
        {"locked: leave", Start::locked, [&](auto& b, auto&) { at(b.path(), "<Leave>", nowhere); },
         kActive, 0},
        {"locked: release inside", Start::locked,
         [&](auto& b, auto&) { at(label(b), "<ButtonRelease-1>", inside(b)); }, kActive, 1},
        {"locked: release outside", Start::locked,
         [&](auto& b, auto&) { gui::release_at(label(b), nowhere.first, nowhere.second); }, kActive,
         0},
    };
    // Packed at the bottom, away from the buttons at the top. The update() in make() gives it its
    // place before centre_of() reads it.
    tk::call("frame", ".other", "-width", 80, "-height", 40);
    tk::call("pack", ".other", "-side", "bottom");
    for (const Case& c : cases) {
        // The counter belongs to the fixture and would otherwise carry clicks from one case into
        // the next.
        clicks_ = 0;
        auto button = make({.glyph = "\u271A", .text = "Tambah", .kind = ButtonKind::Primary});
        if (c.start == Start::hover) gui::hover(button->path());
        if (c.start == Start::locked) button->set_active(true);
        c.act(*button, ".other");
        EXPECT_EQ(look(*button), c.look) << c.name;
        EXPECT_EQ(clicks_, c.clicks) << c.name;
        // Otherwise the buttons would pile up in the window, each one lower than the last.
        button->destroy();
    }
}

TEST_F(IconButtonTest, PressDragOutAndReleaseRunsNothing) {
    auto button = make({.text = "Simpan"});
    // The whole gesture goes to the caption, since Tk keeps sending events to the window where the
    // button was pressed, even once the pointer is outside it.
    gui::press(*button->text_label());
    EXPECT_EQ(look(*button), "#e8e8ee/#1a1a2e/#e8e8ee");
    tk::call("event", "generate", *button->text_label(), "<Leave>", "-rootx", 1200, "-rooty", 1000);
    gui::release_at(*button->text_label(), 1200, 1000);
    EXPECT_EQ(clicks_, 0);
    // The leave brought the normal colours back, and the release outside must not change them.
    EXPECT_EQ(look(*button), "#f0f0f5/#1a1a2e/#f0f0f5");
}

TEST_F(IconButtonTest, TheRowIsPaddedAsItsLabelsAndStripRequire) {
    struct Case {
        const char* name;
        IconButtonOptions options;
        bool strip_packed;
        std::pair<int, int> glyph_pads;  // {-1, -1}: no glyph label
        std::pair<int, int> text_pads;
    };
    // The outer pads are padx, 12 by default, and a glyph before a caption has 7 on its right.
    // With a strip, the first label's left pad is 9 whatever padx is: padx 5 gives {9, 5}.
    const std::vector<Case> cases{
        {"glyph and text", {.glyph = "G", .text = "T"}, false, {12, 7}, {0, 12}},
        {"glyph only", {.glyph = "G"}, false, {12, 12}, {-1, -1}},
        {"text only", {.text = "T", .padx = 16}, false, {-1, -1}, {16, 16}},
        {"neither", {}, false, {-1, -1}, {-1, -1}},
        {"strip, glyph and text",
         {.glyph = "G", .text = "T", .indicator = true},
         true,
         {9, 7},
         {0, 12}},
        {"strip and glyph", {.glyph = "G", .padx = 5, .indicator = true}, true, {9, 5}, {-1, -1}},
        {"strip and text", {.text = "T", .indicator = true}, true, {-1, -1}, {9, 12}},
        {"strip only", {.indicator = true}, true, {-1, -1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        auto button = make(c.options);
        // Built in the order the parts must be packed: strip, glyph, caption.
        std::vector<std::string> packed{};
        if (c.strip_packed) packed.push_back(button->indicator());
        if (button->glyph_label()) packed.push_back(*button->glyph_label());
        if (button->text_label()) packed.push_back(*button->text_label());
        EXPECT_EQ(tk::call("pack", "slaves", button->path()).strings(), packed) << c.name;
        // The strip exists with its width of 3 even where it is not packed.
        EXPECT_EQ(option(button->indicator(), "-width"), "3") << c.name;
        // A first pad of -1 marks a label that must not exist, so the pads are read only for
        // labels that do.
        EXPECT_EQ(button->glyph_label().has_value(), c.glyph_pads.first >= 0) << c.name;
        EXPECT_EQ(button->text_label().has_value(), c.text_pads.first >= 0) << c.name;
        if (button->glyph_label()) {
            EXPECT_EQ(padx(*button->glyph_label()), c.glyph_pads) << c.name;
        }
        if (button->text_label()) {
            EXPECT_EQ(padx(*button->text_label()), c.text_pads) << c.name;
        }
        EXPECT_EQ(option(button->path(), "-cursor"), "hand2") << c.name;
        button->destroy();
    }
}

TEST_F(IconButtonTest, LabelsUseTheIconFontAndTheUiFont) {
    auto button = make({.glyph = "\u2605", .text = "Bintang", .pady = 10, .font_size = 8});
    // With a font_size of 8 the caption gets 8 and the glyph 10, in the family that the fixture's
    // override supplies.
    EXPECT_EQ(option(*button->glyph_label(), "-font"), tk::Obj(tk::Font{"DejaVu Sans", 10}).str());
    EXPECT_EQ(option(*button->text_label(), "-font"), tk::Obj(tk::Font{FONT_UI, 8}).str());
    EXPECT_EQ(option(*button->glyph_label(), "-text"), "\u2605");
    const std::string info = tk::call("pack", "info", *button->text_label()).str();
    EXPECT_NE(info.find("-pady 10"), std::string::npos) << info;
}

TEST_F(IconButtonTest, WithoutAnIconFontTheGlyphIsDroppedAndTheCaptionLeads) {
    // An empty family list stands for a machine without an icon font and takes the place of the
    // fixture's answer while this object lives.
    IconFontFamiliesOverride none([](const std::string&) { return std::vector<std::string>{}; });
    auto button = make({.glyph = "\uE74E", .text = "Simpan", .padx = 14});
    EXPECT_FALSE(button->glyph_label());
    // The caption is padded as if no glyph had been asked for: padx on both sides, with no gap of
    // 7 left over.
    EXPECT_EQ(padx(*button->text_label()), (std::pair{14, 14}));
    auto bare = make({.glyph = "\uE74E"});
    EXPECT_TRUE(tk::call("pack", "slaves", bare->path()).strings().empty());
    gui::click(bare->path(), 0, 0);  // a bare frame is one pixel
    // A button without any label still reacts, because its frame handles clicks too.
    EXPECT_EQ(clicks_, 1);
}

TEST_F(IconButtonTest, SetActiveLocksTheLookUntilReleased) {
    auto button = make({.text = "Faktor", .kind = ButtonKind::Nav, .indicator = true});
    // Kept for the comparison after the lock is released. The strip is packed here but has the
    // background's colour.
    const std::string normal = look(*button);
    EXPECT_EQ(normal, "#1a1a2e/#a8a8b8/#1a1a2e");
    button->set_active(true);
    EXPECT_EQ(look(*button), "#86198f/#ffffff/#a21caf");
    // Activating twice is the same as once, so a caller need not track the state.
    button->set_active(true);
    EXPECT_EQ(look(*button), "#86198f/#ffffff/#a21caf");

    // Released while the pointer is over it: the normal colours until the next entry.
    button->set_active(false);
    EXPECT_EQ(look(*button), normal);
    gui::hover(button->path());
    EXPECT_EQ(look(*button), "#2a2a3e/#ffffff/#2a2a3e");
}

TEST_F(IconButtonTest, SetActiveReadsThePaletteOfTheMoment) {
    auto button = make({.text = "Hasil"});
    // The theme changes after the button was made, which separates colours stored at construction
    // from those read when set_active() runs.
    theme_.apply("dark");
    button->set_active(true);
    EXPECT_EQ(look(*button), "#4c1d95/#ffffff/#c084fc");
    // The strip gets its active colour even without the indicator option, but it was never packed
    // and so does not show.
    EXPECT_EQ(tk::call("winfo", "ismapped", button->indicator()).to_bool(), false);
    button->set_active(false);
    EXPECT_EQ(look(*button), "#f0f0f5/#1a1a2e/#f0f0f5");  // the kind's colours stay light
}

TEST_F(IconButtonTest, SetTextChangesOnlyAnExistingCaption) {
    auto with_text = make({.glyph = "G", .text = "Dasbor"});
    // An empty text is not the same as no caption: the label stays packed, so a later set_text()
    // can fill it again.
    with_text->set_text("");
    EXPECT_EQ(option(*with_text->text_label(), "-text"), "");
    EXPECT_EQ(tk::call("pack", "slaves", with_text->path()).strings().size(), 2u);
    with_text->set_text("Dasbor");
    EXPECT_EQ(option(*with_text->text_label(), "-text"), "Dasbor");

    auto without = make({.glyph = "G"});
    // The layout is fixed at construction, so this call has no effect and adds no label.
    without->set_text("Baru");
    EXPECT_FALSE(without->text_label());
    EXPECT_EQ(tk::call("pack", "slaves", without->path()).strings().size(), 1u);
}

TEST_F(IconButtonTest, TheCommandIsLookedUpAtEachClick) {
    auto button = make({.text = "Unduh"});
    std::vector<std::string> ran;
    button->set_command([&] {
        ran.push_back("first");
        // The command replaces itself while it runs. The new one must wait for the next click, so
        // three clicks give first, second, second. Capturing button by reference also keeps the
        // stored command from owning its own button.
        button->set_command([&] { ran.push_back("second"); });
    });
    gui::click(*button->text_label());
    gui::click(*button->text_label());
    gui::click(button->path());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(IconButtonTest, ACommandMayDestroyItsButton) {
    utils::LogCapture log;
    // A shared_ptr captured in the command would make the button own itself, and it would never
    // expire.
    std::weak_ptr<IconButton> weak;
    bool ran = false;
    {
        auto button = make({.text = "Tutup"}, [&] {
            ran = true;
            tk::call("destroy", weak.lock()->path());
        });
        // The test's own shared_ptr ends with this block. The lock() below still succeeds, so the
        // button lives on with its window and goes when that is destroyed.
        weak = button;
    }
    // Copied before the click, as the button cannot be asked for its label afterwards.
    const std::string label = *weak.lock()->text_label();
    gui::click(label);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(weak.expired());
    // The rest of the click handling must cope with a button that is gone; an exception there
    // would end up in the log.
    EXPECT_FALSE(log.contains("exception"));
}

TEST_F(IconButtonTest, AnErrorFromTheCommandEndsTheClickAfterTheHoverColours) {
    utils::LogCapture log;
    // The exception does not reach the test: it is caught on the way out of the event handler and
    // its text is logged.
    auto button = make({.text = "Gagal"}, [] { throw std::runtime_error("rusak"); });
    gui::click(*button->text_label());
    EXPECT_TRUE(log.contains("rusak"));
    // The hover colours are set before the command runs, so they are in place although the command
    // threw.
    EXPECT_EQ(look(*button), "#e8e8ee/#1a1a2e/#e8e8ee");
}

}  // namespace
}  // namespace tralvo::presentation
