// The position card: its texts for a result (formats, separators, advice),
// what it shows before a result, and that it grows to what it shows.

#include "tralvo/presentation/views/matrix/position_card.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/matrix/position_texts.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// The sample project's result: quadrant I with ΣS 19/12, ΣW 11/12, ΣO 7/4,
// ΣT 7/6.
application::SwotResultDTO sample_result() {
    // Twelfths keep the sums exact on paper but not in decimals, so the texts must round: S + W =
    // 30/12 = 2.5, O + T = 35/12 = 2.9167, S - W = 8/12 = 0.6667 and O - T = 7/12 = 0.5833.
    const double s = 19.0 / 12, w = 11.0 / 12, o = 7.0 / 4, t = 7.0 / 6;
    return {.scores = {},
            .total_strength = s,
            .total_weakness = w,
            .total_opportunity = o,
            .total_threat = t,
            .ifas = s + w,
            .efas = o + t,
            .x = s - w,
            .y = o - t,
            .quadrant = "I",
            .quadrant_label = "Agresif (SO)",
            .strategy = "SO"};
}

// The expected advice is taken from the domain, so these tests check which advice is chosen
// without repeating its wording.
std::string advice_of(domain::Quadrant quadrant) {
    return std::string(domain::strategy_advice(quadrant));
}

TEST(PositionTexts, TheSampleProject) {
    const PositionTexts texts = position_texts(sample_result());
    EXPECT_EQ(texts.chip, "Strategi utama: SO");
    EXPECT_EQ(texts.quadrant, "Agresif (SO)");
    EXPECT_EQ(texts.coords, "X = 0.667   \u00b7   Y = 0.583");
    EXPECT_EQ(texts.ifas, "2.50");
    EXPECT_EQ(texts.efas, "2.92");
    EXPECT_EQ(texts.x, "0.667");
    EXPECT_EQ(texts.y, "0.583");
    // The newline after ΣW splits the totals into two lines, one for the x axis (S, W) and one for
    // the y axis (O, T).
    EXPECT_EQ(
        texts.totals,
        "\u03a3S = 1.583   \u00b7   \u03a3W = 0.917\n\u03a3O = 1.750   \u00b7   \u03a3T = 1.167");
    EXPECT_EQ(texts.advice, advice_of(domain::Quadrant::AGRESIF));
}

TEST(PositionTexts, NumbersAreFixedPointAndCorrectlyRounded) {
    struct Case {
        double x, ifas;
        const char* x_text;
        const char* ifas_text;
    };
    // The rows cover the sign, ties and size. The double nearest 0.0005 lies just above it and
    // rounds up to 0.001, as 0.005 does to 0.01; -0.0001 rounds to zero but keeps its minus sign;
    // 1234567.891 gets neither an exponent nor digit grouping.
    for (const Case& c : std::vector<Case>{{-0.25, 0, "-0.250", "0.00"},
                                           {0.0005, 2.675, "0.001", "2.67"},  // 2.675 lies below
                                           {-0.0001, 1234567.891, "-0.000", "1234567.89"},
                                           {12.3456, 0.005, "12.346", "0.01"}}) {
        // Each case starts from a fresh sample and replaces only x and ifas. The totals then no
        // longer agree with them, so the texts must come from the given fields and not be
        // recomputed, and Y stays 0.583 throughout.
        application::SwotResultDTO result = sample_result();
        result.x = c.x;
        result.ifas = c.ifas;
        const PositionTexts texts = position_texts(result);
        EXPECT_EQ(texts.x, c.x_text);
        EXPECT_EQ(texts.ifas, c.ifas_text);
        EXPECT_EQ(texts.coords, std::string("X = ") + c.x_text + "   \u00b7   Y = 0.583");
    }
}

// Only the exact upper-case Roman numerals match: a lower-case "i", a quadrant label or a strategy
// code yields an empty text rather than an error.
TEST(PositionTexts, TheAdviceOfEachQuadrantCodeAndNoneForOthers) {
    EXPECT_EQ(quadrant_advice("I"), advice_of(domain::Quadrant::AGRESIF));
    EXPECT_EQ(quadrant_advice("II"), advice_of(domain::Quadrant::DIVERSIFIKASI));
    EXPECT_EQ(quadrant_advice("III"), advice_of(domain::Quadrant::TURN_AROUND));
    EXPECT_EQ(quadrant_advice("IV"), advice_of(domain::Quadrant::DEFENSIF));
    for (const char* other : {"", "V", "i", "Agresif (SO)", "SO"})
        EXPECT_EQ(quadrant_advice(other), "") << other;
    // The same fallback must hold through position_texts, so a result with an unknown code still
    // gives a full set of texts with the advice empty.
    application::SwotResultDTO result = sample_result();
    result.quadrant = "X";
    EXPECT_EQ(position_texts(result).advice, "");
}

class PositionCardTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // Lays out a card at a fixed width while leaving its height free, so that tests can measure
    // how it grows.
    std::shared_ptr<PositionCard> card_in(int width) {
        const std::string area = gui::mapped_frame(".", width, 600);
        // Without this the frame would shrink or stretch to the card's requested size, and the
        // width asked for would be lost.
        tk::call("pack", "propagate", area, 0);
        auto card = tk::create<PositionCard>(area, theme_);
        tk::call("pack", card->path(), "-fill", "x");
        // Tk computes geometry when idle, so sizes read before this update would not be the
        // laid-out ones.
        tk::Runtime::current().update();
        return card;
    }

    static std::string text(const std::string& label) {
        return tk::call(label, "cget", "-text").str();
    }
    static int winfo(const char* what, const std::string& window) {
        return static_cast<int>(tk::call("winfo", what, window).to_int());
    }

    // As a fixture member it outlives each test's local card pointer.
    Theme theme_{"."};
};

TEST_F(PositionCardTest, BeforeAResult) {
    auto card = card_in(420);
    EXPECT_EQ(text(card->heading()), "Posisi Strategi");
    EXPECT_EQ(text(card->chip()), "Strategi utama: \u2014");
    EXPECT_EQ(text(card->quadrant_label()), "\u2014");
    EXPECT_EQ(text(card->coords_label()), "");
    for (const std::string* box :
         {&card->ifas_box(), &card->efas_box(), &card->x_box(), &card->y_box()})
        EXPECT_EQ(text(*box), "\u2014");
    // The title above each value, in its own ringed box.
    const std::vector<std::string> titles{"IFAS", "EFAS", "X", "Y"};
    const std::vector<const std::string*> boxes{&card->ifas_box(), &card->efas_box(),
                                                &card->x_box(), &card->y_box()};
    for (std::size_t i = 0; i < 4; ++i) {
        // The accessors return the value label, so the ringed box is its parent. Pack lists slaves
        // in packing order, which makes the title the first one.
        const std::string box = tk::call("winfo", "parent", *boxes[i]).str();
        EXPECT_EQ(text(tk::call("pack", "slaves", box).strings().at(0)), titles[i]);
        EXPECT_EQ(tk::call(box, "cget", "-highlightthickness").str(), "1");
        EXPECT_EQ(tk::call(box, "cget", "-highlightbackground").str(), theme_.colors().border);
    }
    EXPECT_EQ(text(card->totals_label()), "");
    EXPECT_EQ(text(card->advice_label()), "");
    EXPECT_EQ(tk::call(card->totals_label(), "cget", "-wraplength").str(), "320");
}

TEST_F(PositionCardTest, ShowsAResultAndGrowsToIt) {
    auto card = card_in(420);
    // card_in has already run an update, so this is the laid-out height of the card without a
    // result.
    const int before = winfo("height", card->path());
    card->show(position_texts(sample_result()));
    tk::Runtime::current().update();
    EXPECT_EQ(text(card->chip()), "Strategi utama: SO");
    EXPECT_EQ(text(card->quadrant_label()), "Agresif (SO)");
    EXPECT_EQ(text(card->coords_label()), "X = 0.667   \u00b7   Y = 0.583");
    EXPECT_EQ(text(card->ifas_box()), "2.50");
    EXPECT_EQ(text(card->efas_box()), "2.92");
    EXPECT_EQ(text(card->x_box()), "0.667");
    EXPECT_EQ(text(card->y_box()), "0.583");
    EXPECT_EQ(text(card->advice_label()), advice_of(domain::Quadrant::AGRESIF));
    // The two-line totals and the wrapped advice need more room: the card
    // grows without any window changing size.
    EXPECT_GT(winfo("height", card->path()), before);
    // The card must hold all its body asks for plus 14 pixels above and below, otherwise the last
    // lines would be clipped.
    EXPECT_GE(winfo("height", card->path()), winfo("reqheight", card->body()) + 2 * 14);
}

TEST_F(PositionCardTest, TheFourBoxesShareTheWidthEqually) {
    for (const int width : {360, 900}) {
        auto card = card_in(width);
        // Each box fills its column less the 4-pixel gap before all but the first.
        std::vector<int> columns;
        for (const std::string* box :
             {&card->ifas_box(), &card->efas_box(), &card->x_box(), &card->y_box()})
            columns.push_back(winfo("width", tk::call("winfo", "parent", *box).str()) +
                              (columns.empty() ? 0 : 4));
        // A width that four does not divide leaves spare pixels, so columns may differ by one.
        for (int w : columns)
            EXPECT_NEAR(w, columns[0], 1) << width;
        // The 14-pixel margins leave 332 of 360 pixels and 872 of 900. With the tolerance of 4,
        // columns of 83 to 85 pixels pass at the first width and 218 to 220 at the second.
        EXPECT_NEAR(4 * columns[0] - 4, width - 2 * 14, 4) << width;
        // The wrap length stays the same at both widths; it does not follow the card.
        EXPECT_EQ(tk::call(card->advice_label(), "cget", "-wraplength").str(), "320");
        // Destroying the card's parent frame takes the card's windows with it, so the next width
        // is measured without the previous frame in the window.
        tk::call("destroy", tk::call("winfo", "parent", card->path()).str());
    }
}

}  // namespace
}  // namespace tralvo::presentation
