// StatCard, Card and BarRow.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/bar_row.hpp"
#include "tralvo/presentation/widgets/card.hpp"
#include "tralvo/presentation/widgets/stat_card.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// Tk places windows and delivers resize events from its event loop, so the tests call this after
// packing, resizing or setting a text and before they read a size with winfo.
void update() {
    tk::Runtime::current().update();
}

// Returns the option as text, so numbers and fonts below are compared with strings.
std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

// One option of "pack info" or "place info".
std::string manager_option(const char* manager, const std::string& window, const char* name) {
    // The answer is a flat list of names and values in turn, hence the step of two and the bound
    // that keeps i + 1 inside the list.
    const std::vector<std::string> info = tk::call(manager, "info", window).strings();
    for (std::size_t i = 0; i + 1 < info.size(); i += 2) {
        if (info[i] == name) return info[i + 1];
    }
    // No option expected below has this value, so a missing one fails its comparison; where the
    // result goes through std::stod, it throws instead.
    return "?";
}

class DisplayWidgets : public gui::GuiTest {
  protected:
    // A fixture member, so it outlives the widgets that each test body holds in local variables.
    Theme theme_{"."};
};

// Follows one card through three states: the dash it starts with, a figure with a hint, and a
// figure alone.
TEST_F(DisplayWidgets, StatCardShowsItsFigureAndReplacesBothTexts) {
    auto card = tk::create<StatCard>(".", theme_, "Jumlah Faktor", "#86198f");
    tk::call("pack", card->path(), "-fill", "x");
    update();
    EXPECT_EQ(option(card->value_label(), "-text"), "\u2014");
    EXPECT_EQ(option(card->hint_label(), "-text"), "");
    EXPECT_EQ(option(card->value_label(), "-fg"), "#86198f");
    // Tk hands a font option back in the form it was given, so the expected text is built from an
    // equal tk::Font instead of being spelled out.
    EXPECT_EQ(option(card->value_label(), "-font"), tk::Obj(tk::Font{FONT_UI, 30, "bold"}).str());
    EXPECT_EQ(option(card->title_label(), "-fg"), "#6c6c8a");
    EXPECT_EQ(option(card->title_label(), "-wraplength"), "200");
    EXPECT_EQ(option(card->hint_label(), "-font"), tk::Obj(tk::Font{FONT_UI, 8}).str());
    // The icon is a canvas and its first item is the coloured dot. An empty canvas makes at(0)
    // throw, which fails the test here.
    const std::string dot = tk::call(card->icon(), "find", "all").strings().at(0);
    EXPECT_EQ(tk::call(card->icon(), "itemcget", dot, "-fill").str(), "#86198f");
    // "pack slaves" lists windows in packing order, so this fixes the order from icon to hint as
    // well as the set of parts.
    EXPECT_EQ(tk::call("pack", "slaves", card->body()).strings(),
              (std::vector<std::string>{card->icon(), card->title_label(), card->value_label(),
                                        card->hint_label()}));

    card->set_value("12", "S: 3 · W: 3");
    EXPECT_EQ(option(card->value_label(), "-text"), "12");
    EXPECT_EQ(option(card->hint_label(), "-text"), "S: 3 · W: 3");
    // Leaving out the hint empties it; the "S: 3 · W: 3" of the previous call must not stay under
    // the new figure.
    card->set_value("7");
    EXPECT_EQ(option(card->value_label(), "-text"), "7");
    EXPECT_EQ(option(card->hint_label(), "-text"), "");
}

TEST_F(DisplayWidgets, StatCardGrowsWhenAHintWrapsOntoMoreLines) {
    auto card = tk::create<StatCard>(".", theme_, "IFAS", "#3b82f6");
    // Packed without -fill, the card keeps the height it asks for, so a change in height comes
    // from its contents and not from the window.
    tk::call("pack", card->path(), "-side", "left", "-anchor", "n");
    card->set_value("1.23", "ringkas");
    update();
    const int before = static_cast<int>(tk::call("winfo", "height", card->path()).to_int());

    card->set_value("2.51",
                    "Kekuatan dan kelemahan internal dengan catatan yang panjang sekali "
                    "sehingga terbungkus menjadi beberapa baris");
    update();
    const int after = static_cast<int>(tk::call("winfo", "height", card->path()).to_int());
    // The body is inset by 18 pixels above and below: a body asking for 100 pixels needs a card of
    // 136.
    const int needed =
        static_cast<int>(tk::call("winfo", "reqheight", card->body()).to_int()) + 2 * 18;
    EXPECT_GT(after, before);
    EXPECT_EQ(after, needed);
}

TEST_F(DisplayWidgets, StatCardNarrowerThanTheWrapLengthWrapsWithinItsWidth) {
    // A hint shorter than the 200-pixel wrap length but wider than the card.
    const std::string hint = "Skor faktor internal (ΣS + ΣW)";
    const std::string area = gui::mapped_frame(".", 160, 400);
    // Without this the area would take the size its card asks for, and the width of 160 that
    // forces the wrapping would be lost.
    tk::call("pack", "propagate", area, 0);
    auto card = tk::create<StatCard>(area, theme_, "Skor faktor internal", "#3b82f6");
    tk::call("pack", card->path(), "-fill", "x", "-anchor", "n");
    card->set_value("2.85", hint);
    update();
    const auto winfo = [](const char* what, const std::string& w) {
        return static_cast<int>(tk::call("winfo", what, w).to_int());
    };
    for (const std::string& label : {card->title_label(), card->hint_label()}) {
        SCOPED_TRACE(label);
        // Below 200 shows that the wrap length was lowered to suit the card. The next check shows
        // it was lowered enough, since a label that asks for more than it gets is cut off.
        EXPECT_LT(std::stoi(option(label, "-wraplength")), 200);
        EXPECT_LE(winfo("reqwidth", label), winfo("width", label)) << "nothing cut off";
    }
    EXPECT_EQ(winfo("height", card->path()), winfo("reqheight", card->body()) + 2 * 18)
        << "the card grew to the wrapped lines";

    // Given room again, it wraps at 200.
    tk::call(area, "configure", "-width", 600);
    // The new width reaches the card only through the event loop. At 600 pixels there is far more
    // room than 200, so the next lines show that 200 is also the upper limit.
    update();
    EXPECT_EQ(option(card->hint_label(), "-wraplength"), "200");
    EXPECT_EQ(option(card->title_label(), "-wraplength"), "200");
}

// The figure keeps its 30-point bold type while it fits and otherwise takes
// the largest size that shows it whole, in both directions of a resize and
// of a new figure.
TEST_F(DisplayWidgets, StatCardFigureShrinksOnlyAsFarAsItsWidthNeeds) {
    const std::string area = gui::mapped_frame(".", 400, 300);
    tk::call("pack", "propagate", area, 0);
    auto card = tk::create<StatCard>(area, theme_, "X", "#10b981");
    tk::call("pack", card->path(), "-fill", "x", "-anchor", "n");
    const std::string figure = card->value_label();
    const auto winfo = [](const char* what, const std::string& w) {
        return static_cast<int>(tk::call("winfo", what, w).to_int());
    };
    // The size the label asks for: its font is (family, size, weight).
    const auto size = [&] {
        // Element 0 is the family, 1 the size and 2 the weight.
        return static_cast<int>(tk::Obj(option(figure, "-font")).elements().at(1).to_int());
    };
    // Width of the figure's current text in the bold font at a given size, without whatever the
    // label adds around it.
    const auto measured = [&](int points) {
        return static_cast<int>(
            tk::call("font", "measure", tk::Font{FONT_UI, points, "bold"}, option(figure, "-text"))
                .to_int());
    };
    card->set_value("+0.667", "sumbu internal");
    update();
    EXPECT_EQ(size(), 30) << "room enough";

    // 156 pixels were what the Hasil page's X card got at the least window size.
    const int narrow = 156 + 2 * 18;
    tk::call(area, "configure", "-width", narrow);
    update();
    // The checks below rest on this width, so the test stops here if the layout gives another.
    ASSERT_EQ(winfo("width", figure), 156);
    EXPECT_LT(size(), 30);
    EXPECT_LE(winfo("reqwidth", figure), winfo("width", figure)) << "nothing cut off";
    // What the label asks for beyond its text is its own border and padding. If it asks for 150
    // with a text of 146, those take 4, and a label 156 wide has room for 152.
    const int room = winfo("width", figure) - (winfo("reqwidth", figure) - measured(size()));
    // Together with the check that nothing is cut off, this pins the size: the current one fits
    // and the next does not.
    EXPECT_GT(measured(size() + 1), room) << "one point more would be cut";
    EXPECT_EQ(option(figure, "-font"), tk::Obj(tk::Font{FONT_UI, size(), "bold"}).str())
        << "the same family and weight";
    EXPECT_GE(winfo("height", card->path()), winfo("reqheight", card->body()) + 2 * 18)
        << "the card still holds it all";

    // The width stays the same here, so the new text alone must bring the size back to 30; sizing
    // must not start from the shrunken font.
    card->set_value("12");
    update();
    EXPECT_EQ(size(), 30) << "a figure that fits has the full size again";
    card->set_value("+0.583");
    update();
    EXPECT_LT(size(), 30);
    // This time only the width changes, with no call to set_value, so the resize alone must
    // restore the size.
    tk::call(area, "configure", "-width", 400);
    update();
    EXPECT_EQ(size(), 30) << "room again";
}

TEST_F(DisplayWidgets, CardInsetsItsBodyAndTitleByThePadding) {
    auto plain = tk::create<Card>(".", theme_);
    EXPECT_FALSE(plain->title_label());
    EXPECT_EQ(tk::call("pack", "slaves", plain->path()).strings(),
              std::vector<std::string>{plain->body()});
    EXPECT_EQ(manager_option("pack", plain->body(), "-padx"), "16");
    EXPECT_EQ(manager_option("pack", plain->body(), "-pady"), "16");
    EXPECT_EQ(manager_option("pack", plain->body(), "-fill"), "both");
    EXPECT_EQ(option(plain->path(), "-highlightthickness"), "1");
    EXPECT_EQ(option(plain->path(), "-highlightbackground"), "#d1d1d9");

    auto titled = tk::create<Card>(".", theme_, "Ringkasan", CardOptions{.padding = 10});
    // Stops the test when there is no title, as the next line dereferences the optional.
    ASSERT_TRUE(titled->title_label());
    const std::string& title = *titled->title_label();
    EXPECT_EQ(tk::call("pack", "slaves", titled->path()).strings(),
              (std::vector<std::string>{title, titled->body()}));
    EXPECT_EQ(option(title, "-text"), "Ringkasan");
    EXPECT_EQ(option(title, "-font"), tk::Obj(tk::Font{FONT_UI, 10, "bold"}).str());
    // The title has padding above it only. The body brings its own 10 pixels on top, so the gap
    // between the two is 10 and not 20.
    EXPECT_EQ(manager_option("pack", title, "-pady"), "10 0");
    EXPECT_EQ(manager_option("pack", title, "-padx"), "10");
    EXPECT_EQ(manager_option("pack", titled->body(), "-pady"), "10");
}

TEST_F(DisplayWidgets, BarRowFillsTheShareOfTheTotalWithinTheTrack) {
    struct Case {
        std::int64_t value, total;
        double ratio;
    };
    // The bar's share is value / total held between 0 and 1: 7/4 = 1.75 becomes 1 and -2/4 = -0.5
    // becomes 0. A total of 0 gives 0 instead of a division, and -2/-4 gives 0.5, as only the sign
    // of the quotient counts.
    const std::vector<Case> cases{
        {3, 4, 0.75}, {5, 0, 0.0},   {7, 4, 1.0}, {-2, 4, 0.0},
        {2, -4, 0.0}, {-2, -4, 0.5}, {0, 0, 0.0}, {1, 3, 1.0 / 3.0},
    };
    auto row = tk::create<BarRow>(".", theme_, "Kekuatan", "#059669");
    tk::call("pack", row->path(), "-fill", "x");
    update();
    EXPECT_EQ(option(row->value_label(), "-text"), "0");
    EXPECT_EQ(manager_option("place", row->bar(), "-relwidth"), "0");
    EXPECT_EQ(option(row->track(), "-bg"), "#f0f0f5");
    EXPECT_EQ(option(row->bar(), "-bg"), "#059669");
    // Read once before the loop, so the bar widths below match only while numbers of different
    // length leave the track its width.
    const double track = static_cast<double>(tk::call("winfo", "width", row->track()).to_int());
    for (const Case& c : cases) {
        row->set_value(c.value, c.total);
        update();
        // The label shows the value as given, even where the bar is limited: "7" of 4 and "-2"
        // appear unchanged.
        EXPECT_EQ(option(row->value_label(), "-text"), std::to_string(c.value));
        // "place info" writes four significant digits.
        EXPECT_NEAR(std::stod(manager_option("place", row->bar(), "-relwidth")), c.ratio, 1e-4)
            << c.value << "/" << c.total;
        const double bar = static_cast<double>(tk::call("winfo", "width", row->bar()).to_int());
        // The width in pixels is compared for a positive share only; for an empty bar the
        // -relwidth above is the check. One pixel of tolerance covers rounding.
        if (c.ratio > 0) {
            EXPECT_NEAR(bar, track * c.ratio, 1.0) << c.value << "/" << c.total;
        }
        EXPECT_EQ(manager_option("place", row->bar(), "-relheight"), "1");
    }
}

}  // namespace
}  // namespace tralvo::presentation
