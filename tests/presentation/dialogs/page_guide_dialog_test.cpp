// The page guide window: what it shows for each block kind, its tables,
// wheel scrolling, placement over the main window, closing, and that it is
// not modal and dies with its page.

#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using gui::option;
using gui::placement;

// Opens real guide windows and reads them back through Tk. open_page_guide returns the window's
// path at once, without a wait, so the tests call update() to let Tk lay out the window, find its
// parts through the fixture's helpers, and act on it directly. The helpers start from that path:
// they look up the PageGuide object, take its canvas or inner frame and list what is packed there.
// Guides a test leaves open are children of the page or main window they were opened from.
void update() {
    tk::Runtime::current().update();
}

class PageGuideTest : public gui::GuiTest {
  protected:
    // Throws instead of returning null, because the tests chain calls on the result. GoogleTest
    // reports the exception as a failure of the test.
    static std::shared_ptr<PageGuide> guide_at(const std::string& guide) {
        auto found = tk::widget_at<PageGuide>(guide);
        if (!found) throw std::logic_error("no guide at " + guide);
        return found;
    }
    // The guide's canvas and the frame it scrolls.
    static std::string canvas_of(const std::string& guide) {
        return guide_at(guide)->scroller()->canvas();
    }
    static std::string inner_of(const std::string& guide) {
        return guide_at(guide)->scroller()->inner();
    }
    // What the inner frame holds, as the text for labels and "table" for
    // tables, in packing order; the actions frame last.
    static std::vector<std::string> content(const std::string& guide) {
        std::vector<std::string> out;
        for (const std::string& w : tk::call("pack", "slaves", inner_of(guide)).strings()) {
            if (tk::call("winfo", "class", w).str() == "Label") {
                out.push_back(option(w, "-text"));
            } else if (!tk::call("grid", "slaves", w).strings().empty()) {
                out.push_back("table");
            } else {
                out.push_back("actions");
            }
        }
        return out;
    }
    // The nth table from 0 in packing order, or an empty string if there are fewer.
    static std::string table_of(const std::string& guide, std::size_t nth = 0) {
        std::size_t seen = 0;
        for (const std::string& w : tk::call("pack", "slaves", inner_of(guide)).strings()) {
            // seen++ is evaluated just for frames with grid children, since && stops early, so
            // labels are not counted. For nth = 1 the first table compares 0 and raises seen to 1,
            // and the second one matches.
            if (!tk::call("grid", "slaves", w).strings().empty() && seen++ == nth) return w;
        }
        return {};
    }
    // The widget in one grid cell, with row 0 as the header. An empty string means an empty cell,
    // which the table test uses for its short row.
    static std::string cell(const std::string& table, int row, int column) {
        const std::vector<std::string> found =
            tk::call("grid", "slaves", table, "-row", row, "-column", column).strings();
        return found.empty() ? std::string() : found.front();
    }

    Theme theme_{"."};
    // A fixed family for the icon font, so the close button has a glyph to check whatever fonts
    // the machine offers.
    IconFontFamiliesOverride fonts_{
        [](const std::string&) { return std::vector<std::string>{"DejaVu Sans"}; }};
};

TEST_F(PageGuideTest, ShowsTitleIntroAndBlocksInOrder) {
    const GuideBlocks blocks{
        GuideBlock::heading("Judul bagian"),    GuideBlock::paragraph("Paragraf satu."),
        GuideBlock::paragraph("Paragraf dua."), GuideBlock::table({"A", "B"}, {{"a1", "b1"}}),
        GuideBlock::heading("Akhir"),
    };
    const std::string guide =
        open_page_guide(".", theme_, "Panduan \u2014 Faktor", "Pengantar halaman.", blocks);
    // The size checks at the end need a finished layout; before it Tk does not know the real
    // widths.
    update();
    EXPECT_EQ(content(guide), (std::vector<std::string>{
                                  "Panduan \u2014 Faktor", "Pengantar halaman.", "Judul bagian",
                                  "Paragraf satu.", "Paragraf dua.", "table", "Akhir", "actions"}));

    const Palette& c = theme_.colors();
    const std::vector<std::string> packed = tk::call("pack", "slaves", inner_of(guide)).strings();
    // Title and intro have accessors of their own. The blocks have none and are taken by their
    // position in `packed`, after those two.
    const std::string& title = guide_at(guide)->title_label();
    // The intro label is optional and is dereferenced on the next line.
    ASSERT_TRUE(guide_at(guide)->intro_label());
    const std::string& intro = *guide_at(guide)->intro_label();
    const std::string &heading = packed[2], &para = packed[3];  // the first two blocks
    EXPECT_EQ(gui::font_of(title), FONT_UI + " 15 bold");
    // A wraplength of 0 means that Tk does not wrap the text; intro and paragraphs wrap at
    // GUIDE_WRAP instead.
    EXPECT_EQ(option(title, "-wraplength"), "0");
    EXPECT_EQ(option(intro, "-fg"), c.muted);
    EXPECT_EQ(option(intro, "-wraplength"), std::to_string(GUIDE_WRAP));
    EXPECT_EQ(placement("pack", intro, "-pady"), "4 8");
    EXPECT_EQ(option(heading, "-fg"), c.primary);
    EXPECT_EQ(gui::font_of(heading), FONT_UI + " 11 bold");
    EXPECT_EQ(placement("pack", heading, "-pady"), "10 3");
    EXPECT_EQ(option(para, "-fg"), c.text);
    EXPECT_EQ(option(para, "-wraplength"), std::to_string(GUIDE_WRAP));
    EXPECT_EQ(placement("pack", para, "-pady"), "0");
    EXPECT_EQ(placement("pack", packed.back(), "-anchor"), "e");

    // The close button at the end of the content, with its glyph.
    const IconButton& button = *guide_at(guide)->close_button();
    // Ties the button to the last packed widget, so the frame that content() calls "actions" is
    // the one that holds it.
    EXPECT_EQ(tk::call("winfo", "parent", button.path()).str(), packed.back());
    EXPECT_EQ(gui::button_text(button), "Tutup");
    EXPECT_EQ(option(*button.glyph_label(), "-text"), glyph("close", guide));

    EXPECT_EQ(tk::call("wm", "title", guide).str(), "Panduan \u2014 Faktor");
    EXPECT_EQ(tk::call("wm", "minsize", guide).str(), "700 480");
    EXPECT_EQ(tk::call("wm", "resizable", guide).str(), "1 1");
    // The opening size, larger than the minimum of 700 by 480 checked above.
    EXPECT_EQ(tk::call("winfo", "width", guide).to_int(), 800);
    EXPECT_EQ(tk::call("winfo", "height", guide).to_int(), 660);
    EXPECT_EQ(tk::call("winfo", "width", inner_of(guide)).to_int(),
              tk::call("winfo", "width", canvas_of(guide)).to_int())
        << "the content is as wide as the canvas";
}

// An empty title still gets its label, while an empty intro gets none, so the content starts with
// "" and goes straight on to the actions.
TEST_F(PageGuideTest, EmptyGuideShowsTitleAndCloseOnly) {
    const std::string guide = open_page_guide(".", theme_, "");
    update();
    EXPECT_EQ(content(guide), (std::vector<std::string>{"", "actions"}));
    EXPECT_FALSE(guide_at(guide)->intro_label());
}

TEST_F(PageGuideTest, TablesAreStripedAndTheLastHeaderColumnStretches) {
    const Palette& c = theme_.colors();
    const GuideBlocks blocks{
        GuideBlock::table({"Istilah", "Arti"},
                          {{"Satu", "pertama"}, {"Dua"}, {"Tiga", "ketiga", "lebih"}}),
        GuideBlock::table({"A", "B", "C"}, {{"a", "b", "c"}}),
    };
    const std::string guide = open_page_guide(".", theme_, "Tabel", "", blocks);
    update();
    const std::string two = table_of(guide, 0);
    const std::string three = table_of(guide, 1);
    // The table frame has the border colour and its cells keep a distance of 1 pixel, so the frame
    // shows between them as grid lines.
    EXPECT_EQ(option(two, "-bg"), c.border);
    EXPECT_EQ(placement("pack", two, "-fill"), "x");
    EXPECT_EQ(placement("pack", two, "-pady"), "3 4");

    const std::string header = cell(two, 0, 0);
    EXPECT_EQ(option(header, "-bg"), c.primary);
    EXPECT_EQ(option(header, "-fg"), "#ffffff");
    EXPECT_EQ(gui::font_of(header), FONT_UI + " 9 bold");
    EXPECT_EQ(option(header, "-wraplength"), "0");
    EXPECT_EQ(placement("grid", header, "-sticky"), "nesw");
    EXPECT_EQ(placement("grid", header, "-padx"), "1");

    EXPECT_EQ(option(cell(two, 1, 0), "-bg"), c.surface);
    // Rows alternate by number with the header as row 0: odd rows get surface, even rows
    // surface_alt.
    EXPECT_EQ(option(cell(two, 2, 0), "-bg"), c.surface_alt);
    EXPECT_EQ(option(cell(two, 3, 0), "-bg"), c.surface);
    // The first column is bold and wraps at a width of its own, so terms stand out from their
    // explanations.
    EXPECT_EQ(gui::font_of(cell(two, 1, 0)), FONT_UI + " 9 bold");
    EXPECT_EQ(gui::font_of(cell(two, 1, 1)), FONT_UI + " 9 normal");
    EXPECT_EQ(option(cell(two, 1, 0), "-wraplength"), std::to_string(TABLE_FIRST_COLUMN_WIDTH));
    EXPECT_EQ(option(cell(two, 1, 1), "-wraplength"), std::to_string(TABLE_OTHER_COLUMN_WIDTH));
    EXPECT_EQ(option(cell(two, 1, 1), "-anchor"), "nw");
    EXPECT_EQ(cell(two, 2, 1), "") << "a short row leaves its cell empty";
    EXPECT_EQ(option(cell(two, 3, 2), "-text"), "lebih") << "a long row adds a column";

    // The grid weight decides which column takes the spare width; a column with weight 0 keeps its
    // natural size.
    const auto weight = [](const std::string& table, int column) {
        return tk::call("grid", "columnconfigure", table, column, "-weight").to_int();
    };
    EXPECT_EQ(weight(two, 0), 0);
    EXPECT_EQ(weight(two, 1), 1);
    // Column 2 exists just because of the long row. The header has two columns, so column 1
    // stretches and the extra one does not.
    EXPECT_EQ(weight(two, 2), 0);
    EXPECT_EQ(weight(three, 1), 0);
    EXPECT_EQ(weight(three, 2), 1);
    EXPECT_EQ(gui::winfo("width", two), gui::winfo("width", inner_of(guide)));
}

TEST_F(PageGuideTest, WheelScrollsWholeUnitsAnywhereInTheGuide) {
    GuideBlocks blocks;
    // Enough paragraphs to make the content much taller than the canvas; otherwise there would be
    // nothing to scroll.
    for (int i = 0; i < 80; ++i)
        blocks.push_back(GuideBlock::paragraph("Paragraf " + std::to_string(i)));
    const std::string guide = open_page_guide(".", theme_, "Panjang", "", blocks);
    update();
    const std::string canvas = canvas_of(guide);
    // A label deep in the content. The wheel event goes to it and not to the canvas, which shows
    // that scrolling works over the children as well.
    const std::string somewhere = tk::call("pack", "slaves", inner_of(guide)).strings().at(30);
    // Tk scrolls a canvas by a tenth of its visible height per unit when no scroll increment is
    // set.
    const double unit = 0.1 * gui::winfo("height", canvas);
    // The canvas coordinate at the top edge of the view, which grows as the view moves down.
    const auto top_y = [&] { return tk::call(canvas, "canvasy", 0).to_double(); };
    // Units scrolled (down positive) by one action, from the middle.
    const auto units_after = [&](const std::function<void()>& action) {
        // Starting from the middle again leaves room in both directions, so no end of the content
        // cuts a movement short and one case does not shift the next.
        tk::call(canvas, "yview", "moveto", 0.5);
        update();
        const double before = top_y();
        action();
        // With a canvas 600 high a unit is 60, so a view that moved from 1000 to 940 gives -1.
        // Rounding absorbs the fractions of a pixel.
        return static_cast<int>(std::lround((top_y() - before) / unit));
    };

    struct Case {
        int delta;
        int units;
    };
    for (const Case& c :
         std::vector<Case>{{120, -1}, {-120, 1}, {240, -2}, {-360, 3}, {60, 0}, {-60, 0}}) {
        SCOPED_TRACE(c.delta);
        EXPECT_EQ(units_after([&] { gui::wheel(somewhere, c.delta); }), c.units);
    }
    // Where the windowing system reports the wheel as button presses, these must scroll too. A
    // positive count means up here as well: 1 gives -1 and -2 gives 2.
    if (gui::wheel_comes_as_buttons()) {
        EXPECT_EQ(units_after([&] { gui::wheel_buttons(somewhere, 1); }), -1);
        EXPECT_EQ(units_after([&] { gui::wheel_buttons(canvas, -2); }), 2);
    }
    EXPECT_EQ(units_after([&] { gui::wheel(".", -120); }), 0)
        << "the main window's wheel leaves the guide alone";

    // The scroll region is the content's height.
    const std::vector<std::string> region = tk::Obj(option(canvas, "-scrollregion")).strings();
    // The region is a list of left, top, right and bottom, so its last element is the bottom of
    // the content.
    ASSERT_EQ(region.size(), 4u);
    EXPECT_EQ(std::stoi(region[3]), gui::winfo("height", inner_of(guide)));
}

TEST_F(PageGuideTest, PlacedOverTheMainWindowAndNotModal) {
    const std::string page = gui::mapped_frame(".", 300, 200);
    const std::string first = open_page_guide(page, theme_, "Satu");
    const std::string second = open_page_guide(page, theme_, "Dua");
    update();
    // A second guide for the same page is a window of its own; the first one is neither reused nor
    // replaced.
    EXPECT_NE(first, second);
    // Child of the page but transient for the main window: the first ties its life to the page,
    // the second keeps it with the program's window.
    EXPECT_EQ(tk::call("winfo", "parent", first).str(), page);
    EXPECT_EQ(tk::call("wm", "transient", first).str(), ".");
    EXPECT_EQ(tk::grab_current(), "") << "no grab";
    // "." is 1000x700: the guide's frame stands 100 and 13 in from its corner.
    const auto offset = [](const std::pair<int, int>& corner, int dx, int dy) {
        return std::make_pair(corner.first + dx, corner.second + dy);
    };
    // The same rule as for dialogs, with a guide of 800x660: (1000 - 800) / 2 = 100 and (700 -
    // 660) / 3 = 13. Both guides stand at the same place, without a step between them.
    EXPECT_EQ(gui::frame_position(first), offset(gui::screen_position("."), 100, 13));
    EXPECT_EQ(gui::frame_position(second), offset(gui::screen_position("."), 100, 13));

    tk::call("destroy", first, second);
    // Now smaller than a guide in both directions, so both offsets are limited to 0 and the guide
    // starts at the main window's corner.
    tk::call("wm", "geometry", ".", "600x400+20+30");
    update();
    const std::string big = open_page_guide(page, theme_, "Besar");
    update();
    EXPECT_EQ(gui::frame_position(big), gui::screen_position("."));
}

// Closes one guide by each of three ways, then leaves two open to see them go with their page.
TEST_F(PageGuideTest, ClosingAndDyingWithThePage) {
    const std::string page = gui::mapped_frame(".", 300, 200);
    const auto exists = [](const std::string& w) {
        return tk::call("winfo", "exists", w).to_bool();
    };

    // Escape inside the guide closes it; Escape in the main window does not.
    const std::string a = open_page_guide(page, theme_, "A", "", {GuideBlock::paragraph("p")});
    update();
    // The guide stays: its Escape binding is its own, and pressing the key in the page that opened
    // it has no effect on it.
    gui::key(page, "Escape");
    EXPECT_TRUE(exists(a));
    gui::key(guide_at(a)->title_label(), "Escape");
    EXPECT_FALSE(exists(a));

    const std::string b = open_page_guide(page, theme_, "B");
    update();
    // Clicks the label inside the button and not its frame, since that is where a user's click
    // lands.
    gui::click(*guide_at(b)->close_button()->text_label());
    EXPECT_FALSE(exists(b)) << "Tutup";

    const std::string c = open_page_guide(page, theme_, "C");
    update();
    gui::close_request(c);
    EXPECT_FALSE(exists(c)) << "the close box";

    const std::string d = open_page_guide(page, theme_, "D");
    const std::string e = open_page_guide(page, theme_, "E");
    update();
    // Tk destroys a widget together with its descendants, and both guides are children of the
    // page. Two are open to show that it is not just the latest one that goes.
    tk::call("destroy", page);
    update();
    EXPECT_FALSE(exists(d));
    EXPECT_FALSE(exists(e));
}

}  // namespace
}  // namespace tralvo::presentation
