// One strategy cell section: its head, the numbered rows with their delete
// buttons (drawn in the row's canvas as an IconButton would look, and
// behaving as one), the empty note, the entry and add button, and the wrap
// lengths.

#include "tralvo/presentation/views/matrix/strategy_cell.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/matrix/strategy_editor.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

void update() {
    tk::Runtime::current().update();
}

std::string text(const std::string& label) {
    return tk::call(label, "cget", "-text").str();
}

int wrap_of(const std::string& label) {
    return static_cast<int>(tk::call(label, "cget", "-wraplength").to_int());
}

// What a row shows, its text's wrap length, and its delete button's colour.
std::string shown(const StrategyRow& row) {
    return tk::call(row.canvas, "itemcget", row.text_item, "-text").str();
}
int wrap_of(const StrategyRow& row) {
    return static_cast<int>(tk::call(row.canvas, "itemcget", row.text_item, "-width").to_int());
}
std::string button_fill(const StrategyRow& row) {
    return tk::call(row.canvas, "itemcget", row.button_item, "-fill").str();
}
// The middle of a row's delete button.
std::pair<int, int> button_middle(const StrategyRow& row) {
    return {(row.button.x1 + row.button.x2) / 2, (row.button.y1 + row.button.y2) / 2};
}
void click_delete(const StrategyRow& row) {
    const auto [x, y] = button_middle(row);
    gui::click(row.canvas, x, y);
}

TEST(WrapLengths, FiftyOrFortyLessThanTheWidthAndAtLeast110) {
    struct Case {
        int width, section, list;
    };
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

class StrategyCellTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // A section of cell `cell` gridded into a column `width` pixels wide;
    // adding appends the entry's text to items_, removing erases, and both
    // render the section again, as the page does.
    std::shared_ptr<StrategyCellSection> section_in(int width,
                                                    StrategyCell cell = StrategyCell::WO) {
        area_ = gui::mapped_frame(".", width, 500);
        tk::call("grid", "propagate", area_, 0);
        tk::call("grid", "columnconfigure", area_, 0, "-weight", 1);
        tk::call("grid", "rowconfigure", area_, 0, "-weight", 1);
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
                                         items_.erase(items_.begin() + index);
                                         section_->render(items_);
                                     }});
        tk::call("grid", section->path(), "-row", 0, "-column", 0, "-sticky", "nsew");
        section_ = section;
        section->render(items_);
        update();
        return section;
    }

    std::vector<std::string> row_texts() const {
        std::vector<std::string> texts;
        for (const StrategyRow& row : section_->rows())
            texts.push_back(shown(row));
        return texts;
    }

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
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings(),
              std::vector<std::string>{section->empty_note()});
}

TEST_F(StrategyCellTest, RowsAreNumberedAndEachDeleteButtonRemovesItsOwnRow) {
    items_ = {"Perluas pasar", "Latih staf", "Kemitraan baru"};
    auto section = section_in(300);
    EXPECT_EQ(row_texts(),
              (std::vector<std::string>{"1. Perluas pasar", "2. Latih staf", "3. Kemitraan baru"}));
    EXPECT_TRUE(section->empty_note().empty());
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings().size(), 3u);

    // The second button removes index 1; the rows that stay keep their
    // windows, so the last row's goes.
    const std::string last = section->rows()[2].canvas;
    click_delete(section->rows()[1]);
    EXPECT_EQ(removed_, std::vector<int>{1});
    EXPECT_EQ(tk::call("winfo", "exists", last).str(), "0");
    EXPECT_EQ(row_texts(), (std::vector<std::string>{"1. Perluas pasar", "2. Kemitraan baru"}));

    // The last row's button destroys its own row.
    const std::string clicked = section->rows()[1].canvas;
    click_delete(section->rows()[1]);
    EXPECT_EQ(removed_, (std::vector<int>{1, 1}));
    EXPECT_EQ(tk::call("winfo", "exists", clicked).str(), "0");
    EXPECT_EQ(row_texts(), std::vector<std::string>{"1. Perluas pasar"});
    click_delete(section->rows()[0]);
    EXPECT_EQ(removed_, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(text(section->empty_note()), "Belum ada strategi.");
    EXPECT_TRUE(section->rows().empty());

    // From empty to three rows and back to one.
    items_ = {"a", "b", "c"};
    section->render(items_);
    EXPECT_TRUE(section->empty_note().empty());
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings().size(), 3u);
    items_ = {"z"};
    section->render(items_);
    EXPECT_EQ(row_texts(), std::vector<std::string>{"1. z"});
    EXPECT_EQ(tk::call("winfo", "children", section->list_frame()).strings().size(), 1u);
}

TEST_F(StrategyCellTest, TheAddButtonAndReturnBothAddAndLeaveTheEntryToTheHandler) {
    auto section = section_in(300);
    gui::type(section->entry(), "Satu");
    gui::click(section->add_button().path());
    EXPECT_EQ(adds_, 1);
    gui::key(section->entry(), "Return");
    EXPECT_EQ(adds_, 2);
    EXPECT_EQ(row_texts(), (std::vector<std::string>{"1. Satu", "2. Satu"}));
    EXPECT_EQ(section->entry_text().get(), "Satu") << "the section never clears the entry itself";
    section->entry_text().set("Dua");
    EXPECT_EQ(tk::call(section->entry(), "get").str(), "Dua");
}

TEST_F(StrategyCellTest, TheAddButtonKeepsItsWholeWidthAndTheEntryTakesWhatIsLeft) {
    // 190 pixels is a cell's width in a window of the default size.
    for (const int width : {160, 190, 300}) {
        auto section = section_in(width);
        const auto size = [](const char* what, const std::string& window) {
            return tk::call("winfo", what, window).to_int();
        };
        const std::string& button = section->add_button().path();
        ASSERT_TRUE(section->add_button().glyph_label());
        EXPECT_GE(size("width", button), size("reqwidth", button)) << width;
        EXPECT_GE(size("width", *section->add_button().glyph_label()),
                  size("reqwidth", *section->add_button().glyph_label()))
            << width;
        // The entry stands left of the button and fills the rest of the row.
        EXPECT_LT(size("x", section->entry()), size("x", button)) << width;
        EXPECT_GT(size("width", section->entry()), 40) << width;
        tk::call("destroy", area_);
    }
}

TEST_F(StrategyCellTest, LabelsWrapToTheSectionsWidth) {
    for (const auto& [width, wrap] : std::vector<std::pair<int, int>>{{300, 250}, {160, 110}}) {
        items_ = {"Satu"};
        auto section = section_in(width);
        ASSERT_EQ(tk::call("winfo", "width", section->path()).to_int(), width);
        EXPECT_EQ(wrap_of(section->head_label()), wrap) << width;

        // A render that leaves the section's size as it was: the list's own
        // rule, once Tk is idle, is 40 less than the list's width.
        section->render({"Dua"});
        const int list_width =
            static_cast<int>(tk::call("winfo", "width", section->list_frame()).to_int());
        update();
        // A row's text wraps at the list's rule, or narrower where its room
        // beside the button is smaller.
        const StrategyRow& row = section->rows()[0];
        EXPECT_EQ(wrap_of(row), std::min(list_wrap_length(list_width),
                                         row_text_room(row.width, section->row_parts())))
            << width;
        EXPECT_EQ(wrap_of(section->head_label()), wrap) << width;
        tk::call("destroy", area_);
    }
}

TEST_F(StrategyCellTest, NoRowTextIsCutOffBesideItsDeleteButton) {
    items_ = {"Perluas penjualan daring untuk menjangkau permintaan yang tumbuh.",
              "Manfaatkan komunitas pelanggan sebagai kanal promosi mandiri."};
    auto section = section_in(160);
    // Narrow, wide, and back: the rows follow every change of the section.
    for (const int width : {160, 225, 420, 300, 160}) {
        tk::call(area_, "configure", "-width", width);
        update();
        ASSERT_EQ(tk::call("winfo", "width", section->path()).to_int(), width);
        const int list =
            static_cast<int>(tk::call("winfo", "width", section->list_frame()).to_int());
        for (const StrategyRow& row : section->rows()) {
            // The row spans the list less its ring and padding, its button
            // at the right edge; the text ends at least 4 pixels before it
            // (its bounding box holds a pixel more on each side).
            EXPECT_EQ(tk::call("winfo", "width", row.canvas).to_int(), list - 14) << width;
            EXPECT_EQ(row.button.x2, list - 14) << width;
            const std::vector<std::string> box =
                tk::call(row.canvas, "bbox", row.text_item).strings();
            EXPECT_LE(std::stoi(box.at(2)) - 1 + section->row_parts().inset_x, row.button.x1 - 4)
                << width;
            EXPECT_EQ(wrap_of(row), std::min(section_wrap_length(width),
                                             row_text_room(list - 14, section->row_parts())))
                << width;
            EXPECT_EQ(tk::call("winfo", "height", row.canvas).to_int(),
                      row_geometry(list - 14, std::stoi(box.at(3)) - std::stoi(box.at(1)),
                                   section->row_parts())
                          .height)
                << width;
        }
        EXPECT_EQ(wrap_of(section->head_label()), section_wrap_length(width));
    }
}

// Every classic Label below `window`, at any depth.
void labels_below(const std::string& window, std::vector<std::string>& out) {
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        if (tk::call("winfo", "class", child).str() == "Label") out.push_back(child);
        labels_below(child, out);
    }
}

TEST_F(StrategyCellTest, EveryLabelBelowTheSectionGetsItsWrapAndTheRowsTheirs) {
    for (const std::vector<std::string>& items :
         {std::vector<std::string>{}, std::vector<std::string>{"Satu", "Dua"}}) {
        items_ = items;
        auto section = section_in(300);
        std::vector<std::string> labels;
        labels_below(section->path(), labels);
        // The title, the add button's glyph, and the note when the list is
        // empty; a row is a canvas.
        EXPECT_EQ(labels.size(), items.empty() ? 3u : 2u);
        for (const std::string& label : labels)
            EXPECT_EQ(wrap_of(label), 250) << label;
        for (const StrategyRow& row : section->rows()) {
            EXPECT_EQ(tk::call("winfo", "class", row.canvas).str(), "Canvas");
            EXPECT_LE(wrap_of(row), 250);
            EXPECT_GT(wrap_of(row), 200);
        }
        tk::call("destroy", area_);
    }
}

// A row's parts where a label of its text and a danger IconButton gridded
// beside it, as the list showed them before rows were canvases, stand.
TEST_F(StrategyCellTest, ARowLooksAsALabelBesideAnIconButton) {
    const std::string one_line = "Satu";
    const std::string three_lines =
        "Perluas penjualan daring untuk menjangkau permintaan yang terus tumbuh.";
    for (const std::string& item : {one_line, three_lines}) {
        items_ = {item};
        auto section = section_in(300);
        const StrategyRow& row = section->rows()[0];
        const int width = static_cast<int>(tk::call("winfo", "width", row.canvas).to_int());

        const std::string old_row = gui::mapped_frame(".", width, 200);
        tk::call("grid", "propagate", old_row, 0);
        tk::call("grid", "columnconfigure", old_row, 0, "-weight", 1);
        const std::string text = label(old_row, {.text = row.text,
                                                 .bg = theme_.colors().surface_alt,
                                                 .fg = theme_.colors().text,
                                                 .size = 9,
                                                 .anchor = Anchor::NW,
                                                 .justify = Justify::Left,
                                                 .wraplength = wrap_of(row)});
        tk::call("grid", text, "-row", 0, "-column", 0, "-sticky", "ew");
        auto button = tk::create<IconButton>(
            old_row, theme_, [] {},
            IconButtonOptions{.glyph = glyph("delete", old_row),
                              .kind = ButtonKind::Danger,
                              .padx = 5,
                              .pady = 2,
                              .font_size = 8});
        tk::call("grid", button->path(), "-row", 0, "-column", 1, "-sticky", "ne", "-padx",
                 tk::List{4, 0});
        update();
        const auto at = [](const char* what, const std::string& w) {
            return static_cast<int>(tk::call("winfo", what, w).to_int());
        };
        SCOPED_TRACE(item);
        const int old_height = std::max(at("reqheight", text), at("reqheight", button->path()));
        EXPECT_EQ(at("height", row.canvas), old_height);
        // A label's text stands inside its border, highlight and padding.
        const auto inset = [](const std::string& label, const char* pad) {
            return static_cast<int>(tk::call(label, "cget", "-bd").to_int() +
                                    tk::call(label, "cget", "-highlightthickness").to_int() +
                                    tk::call(label, "cget", pad).to_int());
        };
        const auto coords = [&](const std::string& item) {
            std::vector<int> xy;
            for (const tk::Obj& value : tk::call(row.canvas, "coords", item).elements())
                xy.push_back(static_cast<int>(value.to_double()));
            return xy;
        };
        EXPECT_EQ(coords(row.text_item), (std::vector<int>{at("x", text) + inset(text, "-padx"),
                                                           at("y", text) + inset(text, "-pady")}));
        EXPECT_EQ(row.button, (Box{at("x", button->path()), at("y", button->path()),
                                   at("x", button->path()) + at("width", button->path()),
                                   at("y", button->path()) + at("height", button->path())}));
        ASSERT_TRUE(button->glyph_label());
        const std::string& glyph_label = *button->glyph_label();
        EXPECT_EQ(coords(row.glyph_item),
                  (std::vector<int>{
                      at("x", button->path()) + at("x", glyph_label) + inset(glyph_label, "-padx"),
                      at("y", glyph_label) + inset(glyph_label, "-pady")}));
        const ButtonColors danger = button_colors(theme_.colors(), ButtonKind::Danger);
        EXPECT_EQ(button_fill(row), danger.background);
        EXPECT_EQ(tk::call(row.canvas, "itemcget", row.glyph_item, "-fill").str(), danger.text);
        EXPECT_EQ(tk::call(row.canvas, "itemcget", row.glyph_item, "-text").str(),
                  tk::call(glyph_label, "cget", "-text").str());
        tk::call("destroy", area_);
        tk::call("destroy", old_row);
    }
}

// Hover, press and release as IconButton has them: the hover colours and the
// hand cursor over the button only, and a removal only for a press and a
// release both on it.
TEST_F(StrategyCellTest, TheDeleteButtonBehavesAsAnIconButton) {
    items_ = {"Satu", "Dua"};
    auto section = section_in(300);
    const ButtonColors danger = button_colors(theme_.colors(), ButtonKind::Danger);
    const StrategyRow& row = section->rows()[1];
    const auto [x, y] = button_middle(row);
    const auto move = [&](int to_x, int to_y) {
        tk::call("event", "generate", row.canvas, "<Motion>", "-x", to_x, "-y", to_y);
        update();
    };
    const auto cursor = [&] { return tk::call(row.canvas, "cget", "-cursor").str(); };

    move(x, y);
    EXPECT_EQ(button_fill(row), danger.hover_background);
    EXPECT_EQ(tk::call(row.canvas, "itemcget", row.glyph_item, "-fill").str(), danger.hover_text);
    EXPECT_EQ(cursor(), "hand2");
    EXPECT_EQ(button_fill(section->rows()[0]), danger.background);
    move(5, y);  // onto the row's text
    EXPECT_EQ(button_fill(row), danger.background);
    EXPECT_EQ(cursor(), "");
    move(x, y);
    gui::leave(row.canvas);
    EXPECT_EQ(button_fill(row), danger.background);

    // Pressed on the button, released beside it: nothing; pressed beside it,
    // released on it: nothing.
    gui::press(row.canvas, x, y);
    EXPECT_EQ(button_fill(row), danger.hover_background);
    tk::call("event", "generate", row.canvas, "<ButtonRelease-1>", "-x", 5, "-y", y);
    update();
    gui::press(row.canvas, 5, y);
    tk::call("event", "generate", row.canvas, "<ButtonRelease-1>", "-x", x, "-y", y);
    update();
    EXPECT_TRUE(removed_.empty());
    EXPECT_EQ(section->rows().size(), 2u);

    click_delete(section->rows()[1]);
    EXPECT_EQ(removed_, std::vector<int>{1});
}

TEST_F(StrategyCellTest, WithoutAnIconFontTheButtonsShowNothing) {
    IconFontFamiliesOverride no_icons(
        [](const std::string&) { return std::vector<std::string>{}; });
    items_ = {"A"};
    auto section = section_in(300);
    EXPECT_FALSE(section->add_button().glyph_label());
    EXPECT_FALSE(section->add_button().text_label());
    // As an IconButton without glyph and text: one pixel of its colour.
    const StrategyRow& row = section->rows()[0];
    EXPECT_TRUE(row.glyph_item.empty());
    EXPECT_EQ(row.button.x2 - row.button.x1, 1);
    EXPECT_EQ(row.button.y2 - row.button.y1, 1);
}

// A strategy of any length shows its first characters in a row no wider
// than the list and far inside X's limit, before and after the list's
// layout; the section leaves the text itself as it is.
TEST_F(StrategyCellTest, AStrategyOfAnyLengthShowsInARowXCanMake) {
    for (const std::size_t length : {3000u, 50000u, 100000u}) {
        SCOPED_TRACE(length);
        // Words of six letters.
        std::string item(length, 'k');
        for (std::size_t i = 6; i < length; i += 7)
            item[i] = ' ';
        items_ = {"Satu"};
        auto section = section_in(300);
        section->render({"Satu", item});
        const StrategyRow& row = section->rows()[1];
        const auto req = [&](const char* what) {
            return tk::call("winfo", what, row.canvas).to_int();
        };
        // Before the next layout, and after it.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(shown(row), "2. " + item.substr(0, LABEL_TEXT_LIMIT - 1) + "\u2026");
            EXPECT_LE(req("reqwidth"), 300);
            EXPECT_LT(req("reqheight"), 32768);
            update();
        }
        tk::call("destroy", area_);
    }
}

TEST_F(StrategyCellTest, TheEditorPutsTheFourCellsInTwoEqualColumns) {
    const std::string area = gui::mapped_frame(".", 600, 500);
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
    const std::vector<std::pair<int, int>> places{{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    ASSERT_EQ(editor->sections().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const StrategyCellSection& section = *editor->sections()[i];
        EXPECT_EQ(section.cell(), cells[i]);
        EXPECT_EQ(&editor->section(cells[i]), &section);
        const std::vector<std::string> info = tk::call("grid", "info", section.path()).strings();
        EXPECT_EQ(info.at(3), std::to_string(places[i].second)) << "column";
        EXPECT_EQ(info.at(5), std::to_string(places[i].first)) << "row";
    }
    const auto width = [](const StrategyCellSection& s) {
        return tk::call("winfo", "width", s.path()).to_int();
    };
    EXPECT_NEAR(width(editor->section(SO)) + 0.0, width(editor->section(WO)) + 6.0, 1);

    gui::type(editor->section(ST).entry(), "baru");
    gui::key(editor->section(ST).entry(), "Return");
    click_delete(editor->section(WT).rows()[1]);
    EXPECT_EQ(added, std::vector<StrategyCell>{ST});
    EXPECT_EQ(removed, (std::vector<std::pair<StrategyCell, int>>{{WT, 1}}));
}

}  // namespace
}  // namespace tralvo::presentation
