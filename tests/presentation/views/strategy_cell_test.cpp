// One strategy cell section: its head, the numbered rows with their delete
// buttons (which destroy themselves when they remove a row), the empty note,
// the entry and add button, and the wrap lengths.

#include "tralvo/presentation/views/strategy_cell.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/strategy_editor.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// Wrap lengths and sizes settle while Tk handles its pending events and idle work, so a test calls
// this before it measures.
void update() {
    tk::Runtime::current().update();
}

std::string text(const std::string& label) {
    return tk::call(label, "cget", "-text").str();
}

// The value is in pixels, and 0 would mean that the label breaks lines at newlines alone.
int wrap_of(const std::string& label) {
    return static_cast<int>(tk::call(label, "cget", "-wraplength").to_int());
}

TEST(WrapLengths, FiftyOrFortyLessThanTheWidthAndAtLeast110) {
    struct Case {
        int width, section, list;
    };
    // At 161 both rules are still above the floor: 161 - 50 = 111 and 161 - 40 = 121. At 150 the
    // first would give 100 and is raised to 110, while the second gives exactly 110. A width of 1
    // is what Tk reports for a window that has not been laid out yet.
    for (const Case& c : std::vector<Case>{{300, 250, 260},
                                           {160, 110, 120},
                                           {161, 111, 121},
                                           {150, 110, 110},
                                           {100, 110, 110},
                                           {1, 110, 110}}) {
        EXPECT_EQ(section_wrap_length(c.width), c.section) << c.width;
        EXPECT_EQ(list_wrap_length(c.width), c.list) << c.width;
    }
}

// items_ plays the part of the page's data. A click or Return reaches a handler, which records the
// call, changes items_ and renders the section again from it. Tests fill items_ before they call
// section_in, which renders it at once.
class StrategyCellTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        // The base set-up runs first, and the light theme is applied before a section is built,
        // because the colour checks compare with its palette.
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // A section of cell `cell` gridded into a column `width` pixels wide;
    // adding appends the entry's text to items_, removing erases, and both
    // render the section again, as the page does.
    std::shared_ptr<StrategyCellSection> section_in(int width,
                                                    StrategyCell cell = StrategyCell::WO) {
        area_ = gui::mapped_frame(".", width, 500);
        // Without this the frame would shrink or grow to fit the section and the requested width
        // would be lost. The weights below, with the sticky option, make the section fill the
        // frame.
        tk::call("grid", "propagate", area_, 0);
        tk::call("grid", "columnconfigure", area_, 0, "-weight", 1);
        tk::call("grid", "rowconfigure", area_, 0, "-weight", 1);
        // The handlers go through section_, since the section does not exist yet when they are
        // made. They may run once section_ is set, further down, and not before.
        auto section = tk::create<StrategyCellSection>(
            area_, theme_, cell,
            StrategyCellHandlers{.add =
                                     [this] {
                                         ++adds_;
                                         items_.push_back(section_->entry_text().get());
                                         section_->render(items_);
                                     },
                                 .remove =
                                     [this](int index) {
                                         removed_.push_back(index);
                                         // Nothing checks the index, so it has to be that of a row
                                         // in the list as last rendered. Rendering right after
                                         // keeps rows and items_ in step, so the next click
                                         // reports a current index.
                                         items_.erase(items_.begin() + index);
                                         section_->render(items_);
                                     }});
        tk::call("grid", section->path(), "-row", 0, "-column", 0, "-sticky", "nsew");
        // Replaces the section of an earlier call, so that row_texts and the handlers follow the
        // newest one.
        section_ = section;
        section->render(items_);
        update();
        return section;
    }

    std::vector<std::string> row_texts() const {
        std::vector<std::string> texts;
        // The number in front of each text is part of the label, so these texts check the
        // numbering as well as the order.
        for (const StrategyRow& row : section_->rows())
            texts.push_back(text(row.label));
        return texts;
    }

    // Declared before section_, so it is destroyed after it: members go in reverse order, and the
    // section was built with this theme.
    Theme theme_{"."};
    std::string area_;
    std::shared_ptr<StrategyCellSection> section_;
    std::vector<std::string> items_;
    std::vector<int> removed_;
    int adds_ = 0;
};

TEST_F(StrategyCellTest, TheHeadAndTheEmptyNote) {
    auto section = section_in(300, StrategyCell::WT);
    const Palette& c = theme_.colors();
    EXPECT_EQ(text(section->head_label()), "WT \u2014 Defensif (Kelemahan \u00d7 Ancaman)");
    // The swatch has no accessor, so it is found as the first window packed in the frame that
    // holds the title.
    const std::string swatch =
        tk::call("pack", "slaves", tk::call("winfo", "parent", section->head_label()).str())
            .strings()
            .at(0);
    EXPECT_EQ(tk::call(swatch, "cget", "-bg").str(), "#86198f");
    EXPECT_EQ(tk::call(section->path(), "cget", "-bg").str(), c.surface);
    EXPECT_EQ(tk::call(section->path(), "cget", "-highlightbackground").str(), c.border);
    EXPECT_EQ(tk::call(section->list_frame(), "cget", "-bg").str(), c.surface_alt);

    EXPECT_TRUE(section->rows().empty());
    ASSERT_FALSE(section->empty_note().empty());
    EXPECT_EQ(text(section->empty_note()), "Belum ada strategi.");
    EXPECT_EQ(tk::call(section->empty_note(), "cget", "-fg").str(), c.muted);
    // Comparing the whole list of children shows that the note stands alone, with no row frame
    // left beside it.
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings(),
              std::vector<std::string>{section->empty_note()});
}

TEST_F(StrategyCellTest, RowsAreNumberedAndEachDeleteButtonRemovesItsOwnRow) {
    items_ = {"Perluas pasar", "Latih staf", "Kemitraan baru"};
    auto section = section_in(300);
    EXPECT_EQ(row_texts(),
              (std::vector<std::string>{"1. Perluas pasar", "2. Latih staf", "3. Kemitraan baru"}));
    EXPECT_TRUE(section->empty_note().empty());
    // Three rows and three children: the note must be gone as a window, not just missing from the
    // accessor.
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings().size(), 3u);

    // The second button removes index 1; the rows that stay keep their
    // windows, so the last row's goes.
    const std::string last = section->rows()[2].frame;
    // Removing "Latih staf" moves "Kemitraan baru" up to index 1, where it takes the second row's
    // window and the number 2. The third frame is left over and is destroyed.
    gui::click(section->rows()[1].remove->path());
    EXPECT_EQ(removed_, std::vector<int>{1});
    EXPECT_EQ(tk::call("winfo", "exists", last).str(), "0");
    EXPECT_EQ(row_texts(), (std::vector<std::string>{"1. Perluas pasar", "2. Kemitraan baru"}));

    // The last row's button destroys itself by removing its row.
    const std::string clicked = section->rows()[1].remove->path();
    // Two rows are left, so index 1 is now the last. The path was copied beforehand because the
    // row's entry, and the button in it, are gone after the click.
    gui::click(clicked);
    EXPECT_EQ(removed_, (std::vector<int>{1, 1}));
    EXPECT_EQ(tk::call("winfo", "exists", clicked).str(), "0");
    EXPECT_EQ(row_texts(), std::vector<std::string>{"1. Perluas pasar"});
    // Removing the last item has to bring the note back.
    gui::click(section->rows()[0].remove->path());
    EXPECT_EQ(removed_, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(text(section->empty_note()), "Belum ada strategi.");
    EXPECT_TRUE(section->rows().empty());

    // From empty to three rows and back to one.
    items_ = {"a", "b", "c"};
    // Rendered without a handler, to take the section from no rows to three and then down to one
    // in a single step.
    section->render(items_);
    EXPECT_TRUE(section->empty_note().empty());
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings().size(), 3u);
    items_ = {"z"};
    // The one row must take the new text, and the child count below shows that the two surplus
    // rows are gone.
    section->render(items_);
    EXPECT_EQ(row_texts(), std::vector<std::string>{"1. z"});
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings().size(), 1u);
}

TEST_F(StrategyCellTest, TheAddButtonAndReturnBothAddAndLeaveTheEntryToTheHandler) {
    auto section = section_in(300);
    gui::type(section->entry(), "Satu");
    gui::click(section->add_button().path());
    EXPECT_EQ(adds_, 1);
    // The entry still holds "Satu" from the first add, so Return adds the same text again. Equal
    // texts give separate rows.
    gui::key(section->entry(), "Return");
    EXPECT_EQ(adds_, 2);
    EXPECT_EQ(row_texts(), (std::vector<std::string>{"1. Satu", "2. Satu"}));
    EXPECT_EQ(section->entry_text().get(), "Satu") << "the section never clears the entry itself";
    // Setting the text from the program must show up in the widget, which is how a handler can
    // clear the entry after an add.
    section->entry_text().set("Dua");
    EXPECT_EQ(tk::call(section->entry(), "get").str(), "Dua");
}

TEST_F(StrategyCellTest, TheAddButtonKeepsItsWholeWidthAndTheEntryTakesWhatIsLeft) {
    // 190 pixels is a cell's width in a window of the default size.
    for (const int width : {160, 190, 300}) {
        auto section = section_in(width);
        // The width is what the layout gave a window, the requested width what its content needs.
        // A button given less than it asks for would be cut off.
        const auto size = [](const char* what, const std::string& window) {
            return tk::call("winfo", what, window).to_int();
        };
        const std::string& button = section->add_button().path();
        // The glyph label is optional and is dereferenced below, so the test stops here if there
        // is none.
        ASSERT_TRUE(section->add_button().glyph_label());
        EXPECT_GE(size("width", button), size("reqwidth", button)) << width;
        EXPECT_GE(size("width", *section->add_button().glyph_label()),
                  size("reqwidth", *section->add_button().glyph_label()))
            << width;
        // The entry stands left of the button and fills the rest of the row.
        EXPECT_LT(size("x", section->entry()), size("x", button)) << width;
        EXPECT_GT(size("width", section->entry()), 40) << width;
        // Takes the section's windows down too, so the next width starts with a fresh frame.
        tk::call("destroy", area_);
    }
}

TEST_F(StrategyCellTest, LabelsWrapToTheSectionsWidth) {
    // Both pairs follow the section's rule: 300 - 50 = 250, and 160 - 50 = 110, which is exactly
    // the floor.
    for (const auto& [width, wrap] : std::vector<std::pair<int, int>>{{300, 250}, {160, 110}}) {
        items_ = {"Satu"};
        auto section = section_in(width);
        // The expected wraps hold for this width alone, so a section that was laid out differently
        // stops the test.
        ASSERT_EQ(tk::call("winfo", "width", section->path()).to_int(), width);
        EXPECT_EQ(wrap_of(section->head_label()), wrap) << width;

        // A render that leaves the section's size as it was: the list's own
        // rule, once Tk is idle, is 40 less than the list's width.
        tk::call(section->rows()[0].label, "configure", "-wraplength", 0);
        section->render(items_);
        const int list_width =
            static_cast<int>(tk::call("winfo", "width", section->list_frame()).to_int());
        // The row's wrap is set when Tk is idle, so it is read after this and not straight after
        // the render.
        update();
        // A row's text wraps at the list's rule, or narrower where its room
        // beside the button is smaller.
        const std::string& row = section->rows()[0].label;
        EXPECT_LE(wrap_of(row), list_wrap_length(list_width)) << width;
        // A label that asks for no more than it was given shows its text in full.
        EXPECT_LE(tk::call("winfo", "reqwidth", row).to_int(),
                  tk::call("winfo", "width", row).to_int());
        EXPECT_EQ(wrap_of(section->head_label()), wrap) << width;
        tk::call("destroy", area_);
    }
}

TEST_F(StrategyCellTest, NoRowTextIsCutOffBesideItsDeleteButton) {
    // Both texts are far too long for one line in the narrow section, so a wrong wrap length would
    // push them past the room they have.
    items_ = {"Perluas penjualan daring untuk menjangkau permintaan yang tumbuh.",
              "Manfaatkan komunitas pelanggan sebagai kanal promosi mandiri."};
    auto section = section_in(160);
    // Narrow, wide, and back: the rows follow every change of the section.
    for (const int width : {160, 225, 420, 300, 160}) {
        // The section fills its frame, so a new frame width resizes it, and the update lets the
        // rows react before they are measured.
        tk::call(area_, "configure", "-width", width);
        update();
        ASSERT_EQ(tk::call("winfo", "width", section->path()).to_int(), width);
        for (const StrategyRow& row : section->rows()) {
            const auto size = [&](const char* what) {
                return tk::call("winfo", what, row.label).to_int();
            };
            // Measured at each step, since a wrap left over from a wider step would make the label
            // ask for more than it has once the section narrows again.
            EXPECT_LE(size("reqwidth"), size("width")) << width;
            // The text's room: the label less its border and padding.
            const auto option = [&](const char* name) {
                return tk::call(row.label, "cget", name).to_int();
            };
            // Border, padding and highlight stand on both sides of the text, hence the factor 2. A
            // label 100 wide with 1, 1 and 0 for them leaves 100 - 2 * 2 = 96 for the text.
            const auto room = size("width") -
                              2 * (option("-bd") + option("-padx") + option("-highlightthickness"));
            // The smaller limit wins. At 420 the section's rule allows 370, so a row with less
            // room beside its button wraps at that room instead.
            EXPECT_EQ(wrap_of(row.label), std::min<std::int64_t>(section_wrap_length(width), room))
                << width;
        }
        // The title shares no line with a delete button, so the section's rule applies to it
        // unreduced.
        EXPECT_EQ(wrap_of(section->head_label()), section_wrap_length(width));
    }
}

// Every classic Label below `window`, at any depth.
void labels_below(const std::string& window, std::vector<std::string>& out) {
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        // The themed label has the class TLabel and is passed over; it has no wrap option on the
        // widget itself that would have to match.
        if (tk::call("winfo", "class", child).str() == "Label") out.push_back(child);
        labels_below(child, out);
    }
}

TEST_F(StrategyCellTest, EveryLabelBelowTheSectionGetsItsWrap) {
    // The empty list covers the note, and the list of two covers the rows and their buttons.
    for (const std::vector<std::string>& items :
         {std::vector<std::string>{}, std::vector<std::string>{"Satu", "Dua"}}) {
        items_ = items;
        auto section = section_in(300);
        std::vector<std::string> labels;
        labels_below(section->path(), labels);
        // The title, the add button's glyph, and the note or each row's text
        // and its button's glyph.
        EXPECT_GE(labels.size(), items.empty() ? 2u : 5u);
        for (const std::string& label : labels) {
            // Row texts are told apart by window path, since they alone may wrap narrower than the
            // section's rule.
            const bool row_text =
                std::any_of(section->rows().begin(), section->rows().end(),
                            [&](const StrategyRow& row) { return row.label == label; });
            if (row_text) {
                // For a section 300 wide the rule gives 250. The button beside the text may take
                // some of that, but fewer than 50 pixels.
                EXPECT_LE(wrap_of(label), 250) << label;
                EXPECT_GT(wrap_of(label), 200) << label;
            } else {
                EXPECT_EQ(wrap_of(label), 250) << label;
            }
        }
        tk::call("destroy", area_);
    }
}

TEST_F(StrategyCellTest, WithoutAnIconFontTheButtonsShowNothing) {
    // Reports no font family at all, so no icon font can be found. It has to exist before the
    // section is built, and as a named object it lasts until the test ends.
    IconFontFamiliesOverride no_icons(
        [](const std::string&) { return std::vector<std::string>{}; });
    items_ = {"A"};
    auto section = section_in(300);
    EXPECT_FALSE(section->add_button().glyph_label());
    // The button does not fall back to a text either: both labels are missing.
    EXPECT_FALSE(section->add_button().text_label());
    EXPECT_FALSE(section->rows()[0].remove->glyph_label());
    EXPECT_FALSE(section->rows()[0].remove->text_label());
}

TEST_F(StrategyCellTest, TheEditorPutsTheFourCellsInTwoEqualColumns) {
    const std::string area = gui::mapped_frame(".", 600, 500);
    // Keeps the area at its 600 pixels, whatever width the editor asks for, so the columns have a
    // fixed width to share.
    tk::call("pack", "propagate", area, 0);
    using enum StrategyCell;
    std::vector<StrategyCell> added;
    std::vector<std::pair<StrategyCell, int>> removed;
    auto editor = tk::create<StrategyEditor>(
        area, theme_,
        StrategyEditorHandlers{
            .add = [&](StrategyCell cell) { added.push_back(cell); },
            .remove = [&](StrategyCell cell, int i) { removed.emplace_back(cell, i); }});
    tk::call("pack", editor->path(), "-fill", "x");
    for (const auto& section : editor->sections())
        section->render({"a", "b"});
    update();

    const std::vector<StrategyCell> cells{SO, WO, ST, WT};
    // Each pair is row, then column, so the four cells fill the grid row by row.
    const std::vector<std::pair<int, int>> places{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    ASSERT_EQ(editor->sections().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const StrategyCellSection& section = *editor->sections()[i];
        EXPECT_EQ(section.cell(), cells[i]);
        // Compares addresses: looking a cell up must give the very section from the list.
        EXPECT_EQ(&editor->section(cells[i]), &section);
        // Tk answers with option and value in turn, starting with -in, -column and -row. The
        // column therefore stands at index 3 and the row at index 5.
        const std::vector<std::string> info = tk::call("grid", "info", section.path()).strings();
        EXPECT_EQ(info.at(3), std::to_string(places[i].second)) << "column";
        EXPECT_EQ(info.at(5), std::to_string(places[i].first)) << "row";
    }
    const auto width = [](const StrategyCellSection& s) {
        return tk::call("winfo", "width", s.path()).to_int();
    };
    // The left section is expected to be 6 pixels wider than the right, give or take one: 300 and
    // 294 pass, 300 and 292 do not. Adding 0.0 and 6.0 turns both sides into the doubles that the
    // check takes.
    EXPECT_NEAR(width(editor->section(SO)) + 0.0, width(editor->section(WO)) + 6.0, 1);

    // The add comes from one cell and the removal from another, so a handler wired to the wrong
    // cell would show in the recorded values.
    gui::type(editor->section(ST).entry(), "baru");
    gui::key(editor->section(ST).entry(), "Return");
    gui::click(editor->section(WT).rows()[1].remove->path());
    EXPECT_EQ(added, std::vector<StrategyCell>{ST});
    EXPECT_EQ(removed, (std::vector<std::pair<StrategyCell, int>>{{WT, 1}}));
}

}  // namespace
}  // namespace tralvo::presentation
