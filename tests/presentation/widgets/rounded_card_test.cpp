// RoundedCard: growing to fit its body, the drawn shapes, the shadow colours
// and the redraw that follows later content changes.

#include "tralvo/presentation/widgets/rounded_card.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// Tk's update handles the waiting events and then the idle callbacks, so geometry, configure
// handlers and deferred redraws are done before a test measures. Without it the sizes read below
// would be those from before the change.
void update() {
    tk::Runtime::current().update();
}

int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

// The canvas lists ids in stacking order, lowest first. Tests rely on this when they take index 0
// of "bg" as the border and index 1 as the face.
std::vector<std::string> items(const RoundedCard& card, const char* tag) {
    return tk::call(card.path(), "find", "withtag", tag).strings();
}

std::string item_option(const RoundedCard& card, const std::string& item, const char* option) {
    return tk::call(card.path(), "itemcget", item, option).str();
}

// A frame of `height` pixels packed into the card's body.
void add_block(const RoundedCard& card, int height) {
    // An empty frame keeps its -height, and the packer adds up the stacked frames into the body's
    // requested height. Two blocks of 40 and 100 thus make the body ask for 140.
    const std::string block = tk::new_path(card.body());
    tk::call("frame", block, "-height", height, "-width", 50);
    tk::call("pack", block);
}

class RoundedCardTest : public gui::GuiTest {
  protected:
    // Filling along x without expanding gives the card the window's width but leaves its height to
    // its own request, so a height read later is one the card chose.
    std::shared_ptr<RoundedCard> packed(RoundedCardOptions options = {}) {
        auto card = tk::create<RoundedCard>(".", theme_, std::move(options));
        tk::call("pack", card->path(), "-fill", "x", "-anchor", "n");
        return card;
    }

    // As a fixture member it outlives the card pointers held by the test bodies, which end first.
    Theme theme_{"."};
};

TEST_F(RoundedCardTest, ShadowColoursBlendOverThePageAndRoundHalfToEven) {
    auto card = tk::create<RoundedCard>(".", theme_);
    struct Case {
        double alpha;
        const char* color;
    };
    // The page colour under the blend is #f5f5fa. Black at 0.08 leaves 245 * 0.92 = 225.4, which
    // is e1, and 250 * 0.92 = 230, which is e6.
    for (const Case& c : std::vector<Case>{
             {0.08, "#e1e1e6"}, {0.06, "#e6e6eb"}, {0.04, "#ebebf0"}, {0.02, "#f0f0f5"}}) {
        EXPECT_EQ(card->rgba("#000000", c.alpha), c.color) << c.alpha;
    }
    // 23.5 goes to 24, 164.5 to 164, 239.7 to 240.
    EXPECT_EQ(blend_color("#000000", 0.06, "#19afff"), "#18a4f0");
    // Full alpha gives the upper colour alone, and upper-case digits come back in lower case.
    EXPECT_EQ(blend_color("#FFFFFF", 1.0, "#000000"), "#ffffff");
    // A colour name, the short form, a digit outside hex, and a string of the right length with
    // its # at the wrong end: a check of length alone would let the last two through.
    for (const char* bad : {"black", "#fff", "#12345g", "123456#"})
        EXPECT_THROW((void)card->rgba(bad, 0.5), std::invalid_argument) << bad;
}

TEST_F(RoundedCardTest, TheFirstConfigureOnlyGrowsTheCardAndTheNextDraws) {
    auto card = tk::create<RoundedCard>(".", theme_, RoundedCardOptions{.padding = 20});
    add_block(*card, 120);
    // Idle work is enough to let the packer compute the body's request; waiting window events stay
    // queued, so the configure generated below is the one under test.
    tk::Runtime::current().update_idletasks();
    // The padding of 20 counts twice, above and below the body, hence 40.
    const int needed = winfo("reqheight", card->body()) + 40;

    // With no -when option the event is handled before the call returns. That one pass sets the
    // height and leaves the canvas without shapes, since drawing at a size about to change would
    // be wasted.
    tk::call("event", "generate", card->path(), "<Configure>");
    EXPECT_EQ(tk::call(card->path(), "cget", "-height").to_int(), needed);
    EXPECT_TRUE(items(*card, "bg").empty());
    EXPECT_TRUE(items(*card, "shadow").empty());

    // Packing gives the card a real size, and the configure that follows finds the height already
    // right and draws.
    tk::call("pack", card->path(), "-fill", "x");
    update();
    EXPECT_EQ(winfo("height", card->path()), needed);
    EXPECT_EQ(items(*card, "bg").size(), 2u);
    EXPECT_EQ(items(*card, "shadow").size(), 4u);
}

TEST_F(RoundedCardTest, BorderFaceShadowAndBodyFillTheCard) {
    auto card = packed({.radius = 600});
    add_block(*card, 60);
    update();
    const int width = winfo("width", card->path());
    const int height = winfo("height", card->path());
    ASSERT_EQ(width, 1000);
    // 36 is twice the default padding of 18.
    ASSERT_GE(height, 60 + 36);

    const std::vector<std::string> shapes = items(*card, "bg");
    ASSERT_EQ(shapes.size(), 2u);
    const std::string& border = shapes[0];
    const std::string& face = shapes[1];
    EXPECT_EQ(item_option(*card, border, "-fill"), "#d1d1d9");
    EXPECT_EQ(item_option(*card, face, "-fill"), "#ffffff");
    EXPECT_EQ(item_option(*card, face, "-outline"), "");
    EXPECT_EQ(item_option(*card, face, "-smooth"), "true");
    // The radius goes to the polygon unchanged, even when it exceeds the card.
    const std::vector<std::string> points = tk::call(card->path(), "coords", border).strings();
    // Twelve points as x, y pairs. The outline runs from x = 1 to x = width - 2, so with radius
    // 600 the first x is 1 + 600 = 601 and the second is 998 - 600 = 398, to the left of the
    // first.
    ASSERT_EQ(points.size(), 24u);
    EXPECT_EQ(std::stod(points[0]), 601.0);
    EXPECT_EQ(std::stod(points[2]), width - 2 - 600.0);

    std::vector<std::string> fills;
    for (const std::string& layer : items(*card, "shadow"))
        fills.push_back(item_option(*card, layer, "-fill"));
    // Lowest layer first, these are black at 0.08, 0.06, 0.04 and 0.02 over the page colour.
    EXPECT_EQ(fills, (std::vector<std::string>{"#e1e1e6", "#e6e6eb", "#ebebf0", "#f0f0f5"}));
    // Later shapes lie over earlier ones: shadow, border, face.
    const std::vector<std::string> all = tk::call(card->path(), "find", "all").strings();
    EXPECT_EQ(all.back(), face);

    // The item that embeds the body comes first in the stacking order, yet the body stays visible
    // because Tk shows embedded windows above the drawn items.
    const std::string window = tk::call(card->path(), "find", "withtag", "all").strings().front();
    EXPECT_EQ(tk::call(card->path(), "type", window).str(), "window");
    EXPECT_EQ(tk::call(card->path(), "coords", window).strings(),
              (std::vector<std::string>{"18.0", "18.0"}));
    EXPECT_EQ(item_option(*card, window, "-width"), std::to_string(width - 36));
    EXPECT_EQ(item_option(*card, window, "-height"), std::to_string(height - 36));
    EXPECT_EQ(winfo("height", card->body()), height - 36);
}

TEST_F(RoundedCardTest, ContentAddedAfterTheFirstDrawGrowsTheCardOnRequest) {
    auto card = packed();
    add_block(*card, 40);
    update();
    const int before = winfo("height", card->path());
    EXPECT_EQ(before, 40 + 36);

    // The body's height is fixed by its canvas item, so a larger request from its content resizes
    // neither body nor canvas and sends the card no configure.
    add_block(*card, 100);
    update();
    EXPECT_EQ(winfo("height", card->path()), before);  // nothing changed size

    card->request_redraw();
    update();
    EXPECT_EQ(winfo("height", card->path()), 140 + 36);
    EXPECT_EQ(winfo("height", card->body()), 140);

    // Content two frames deep, packed after the request, counts as well.
    card->request_redraw();
    // The request is already pending here. The redraw measures only once the event loop runs, by
    // which time the inner frame's 60 has passed through the outer one to the body: 140 + 60 =
    // 200.
    const std::string outer = tk::new_path(card->body());
    const std::string inner = tk::new_path(outer);
    tk::call("frame", outer);
    tk::call("frame", inner, "-height", 60, "-width", 10);
    tk::call("pack", inner);
    tk::call("pack", outer);
    update();
    EXPECT_EQ(winfo("height", card->path()), 200 + 36);
}

TEST_F(RoundedCardTest, ALabelMatchesTheCardAndLetsItGrow) {
    auto card = packed({.bg = "#fafafa"});
    add_block(*card, 300);  // taller than a canvas's default height
    update();
    const int before = winfo("height", card->path());

    const std::string plain = card->label("Pengaturan");
    const std::string strong = card->label("Catatan", 12, true, true);
    tk::call("pack", plain, "-fill", "x");
    tk::call("pack", strong, "-fill", "x");
    // Unlike after add_block, no request_redraw is made here: a label is expected to bring about
    // the growth by itself.
    update();
    EXPECT_GT(winfo("height", card->path()), before);

    EXPECT_EQ(tk::call("winfo", "parent", plain).str(), card->body());
    EXPECT_EQ(tk::call(plain, "cget", "-font").str(),
              tk::Obj(tk::Font{FONT_UI, 10, "normal"}).str());
    EXPECT_EQ(tk::call(plain, "cget", "-fg").str(), "#1a1a2e");
    EXPECT_EQ(tk::call(strong, "cget", "-font").str(),
              tk::Obj(tk::Font{FONT_UI, 12, "bold"}).str());
    EXPECT_EQ(tk::call(strong, "cget", "-fg").str(), "#6c6c8a");
    for (const std::string& label : {plain, strong}) {
        EXPECT_EQ(tk::call(label, "cget", "-bg").str(), "#fafafa");
        EXPECT_EQ(tk::call(label, "cget", "-anchor").str(), "w");
        EXPECT_EQ(tk::call(label, "cget", "-justify").str(), "left");
    }
    EXPECT_EQ(tk::call(card->body(), "cget", "-bg").str(), "#fafafa");
    EXPECT_EQ(item_option(*card, items(*card, "bg")[1], "-fill"), "#fafafa");
    // The bg option colours the body, the face and the labels; the canvas keeps the page colour,
    // which shows around the rounded corners.
    EXPECT_EQ(tk::call(card->path(), "cget", "-bg").str(), "#f5f5fa");

    // The label reads the palette at the call.
    theme_.apply("dark");
    const std::string later = card->label("Gelap");
    EXPECT_EQ(tk::call(later, "cget", "-fg").str(), "#f4efff");
}

TEST_F(RoundedCardTest, WithoutShadowOnlyBorderAndFaceAreDrawn) {
    auto card = packed({.shadow = false});
    update();
    EXPECT_EQ(items(*card, "bg").size(), 2u);
    EXPECT_TRUE(items(*card, "shadow").empty());
}

TEST_F(RoundedCardTest, AShrinkingBodyLeavesTheCardAtItsHeight) {
    auto card = packed();
    add_block(*card, 150);
    update();
    const int height = winfo("height", card->path());
    // The blocks are destroyed behind the card's back, so it learns of the smaller content only
    // through the request below.
    for (const std::string& child : tk::call("winfo", "children", card->body()).strings())
        tk::call("destroy", child);
    add_block(*card, 20);
    card->request_redraw();
    update();
    // The new content needs 20 + 36 = 56, but the card stays at 150 + 36 = 186 and the body still
    // fills it.
    EXPECT_EQ(winfo("height", card->path()), height);
    EXPECT_EQ(winfo("height", card->body()), height - 36);
}

TEST_F(RoundedCardTest, RedrawRequestsShareOneIdleTimerThatDiesWithTheCard) {
    auto card = packed();
    // Lets the first draw finish, so that the count taken next holds no timer still pending from
    // it.
    update();
    const std::size_t before = tk::registry_counts().timers;
    card->request_redraw();
    card->request_redraw();
    EXPECT_EQ(tk::registry_counts().timers, before + 1);
    card->destroy();
    EXPECT_EQ(tk::registry_counts().timers, before);
    // Runs the event loop once more, where a callback left behind would reach a canvas that is
    // gone.
    update();
}

}  // namespace
}  // namespace tralvo::presentation
