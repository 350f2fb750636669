// DataTable: columns, scrollbars, rows and the selection.

#include "tralvo/presentation/widgets/data_table.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

void update() {
    tk::Runtime::current().update();
}

const std::vector<ColumnDef> kColumns{
    {"category", "Kategori", 90, "center"},
    {"name", "Nama Faktor", 260, "w"},
    {"weight", "Bobot", 80, "e"},
};

class DataTableTest : public gui::GuiTest {
  protected:
    // Shown at its own size, so that no column is stretched yet.
    std::shared_ptr<DataTable> make(const std::vector<ColumnDef>& columns,
                                    DataTableOptions options = {}) {
        auto table = tk::create<DataTable>(".", theme_, columns, options);
        tk::call("pack", table->path(), "-anchor", "nw");
        update();
        return table;
    }

    // Row and column of every window gridded in the table, by kind.
    static std::vector<std::string> grid_of(const DataTable& table) {
        std::vector<std::string> cells;
        for (const std::string& slave : tk::call("grid", "slaves", table.path()).strings()) {
            const std::vector<std::string> info = tk::call("grid", "info", slave).strings();
            std::string row, column, sticky;
            for (std::size_t i = 0; i + 1 < info.size(); i += 2) {
                if (info[i] == "-row") row = info[i + 1];
                if (info[i] == "-column") column = info[i + 1];
                if (info[i] == "-sticky") sticky = info[i + 1];
            }
            std::string kind = tk::call("winfo", "class", slave).str();
            if (kind == "TScrollbar") kind += " " + tk::call(slave, "cget", "-orient").str();
            cells.push_back(kind + " " + row + "," + column + " " + sticky);
        }
        std::sort(cells.begin(), cells.end());
        return cells;
    }

    static void expect_columns(const DataTable& table, const std::vector<ColumnDef>& columns) {
        EXPECT_EQ(tk::call(table.tree(), "cget", "-columns").strings().size(), columns.size());
        for (const ColumnDef& c : columns) {
            const auto column = [&](const char* o) {
                return tk::call(table.tree(), "column", c.key, o).str();
            };
            EXPECT_EQ(tk::call(table.tree(), "heading", c.key, "-text").str(), c.label);
            EXPECT_EQ(column("-width"), std::to_string(c.width)) << c.key;
            EXPECT_EQ(column("-minwidth"),
                      std::to_string(std::max(60, heading_width(table.tree(), c.label))))
                << c.key;
            EXPECT_EQ(column("-anchor"), c.anchor) << c.key;
            EXPECT_EQ(column("-stretch"), c.stretch ? "1" : "0") << c.key;
        }
    }

    Theme theme_{"."};
};

TEST_F(DataTableTest, ADefaultTableShowsTwelveRowsWithAVerticalScrollbarOnly) {
    auto table = make(kColumns);
    EXPECT_EQ(tk::call(table->tree(), "cget", "-height").str(), "12");
    EXPECT_EQ(tk::call(table->tree(), "cget", "-show").str(), "headings");
    EXPECT_EQ(tk::call(table->tree(), "cget", "-selectmode").str(), "browse");
    EXPECT_EQ(grid_of(*table),
              (std::vector<std::string>{"TScrollbar vertical 0,1 ns", "Treeview 0,0 nesw"}));
    EXPECT_EQ(tk::call(table->path(), "cget", "-highlightthickness").str(), "1");
    EXPECT_EQ(tk::call(table->path(), "cget", "-highlightbackground").str(), "#d1d1d9");
    EXPECT_EQ(tk::call(table->path(), "cget", "-bg").str(), "#ffffff");
    expect_columns(*table, kColumns);
}

TEST_F(DataTableTest, TheHorizontalScrollbarSitsUnderTheTreeOnly) {
    auto table = make(kColumns, {.height = 10, .horizontal = true});
    EXPECT_EQ(tk::call(table->tree(), "cget", "-height").str(), "10");
    EXPECT_EQ(grid_of(*table),
              (std::vector<std::string>{"TScrollbar horizontal 1,0 ew",
                                        "TScrollbar vertical 0,1 ns", "Treeview 0,0 nesw"}));
    EXPECT_NE(tk::call(table->tree(), "cget", "-xscrollcommand").str(), "");
}

// A heading is never cut off: a column whose given width is too small for
// its heading starts as wide as the heading needs, and a table too narrow
// for all its columns shrinks none of them below it.
TEST_F(DataTableTest, NoColumnIsNarrowerThanItsHeading) {
    theme_.apply(ThemeMode::Light);  // the headings' bold font and padding of 10
    const std::vector<ColumnDef> columns{
        {"code", "Kode", 55, "center"},  {"filled", "Penilaian terisi", 60, "center"},
        {"name", "Faktor", 240, "w"},    {"rating", "Rating", 90, "center"},
        {"score", "Skor", 90, "center"},
    };
    const std::string font = tk::call("ttk::style", "lookup", "Treeview.Heading", "-font").str();
    // The heading draws its text between 10 pixels of padding on each side.
    const auto text_width = [&](const std::string& text) {
        return static_cast<int>(tk::call("font", "measure", font, text).to_int()) + 20;
    };
    ASSERT_GT(text_width("Penilaian terisi"), 60);
    ASSERT_GT(text_width("Rating"), 60);
    const std::string holder = ".narrow";
    tk::call("frame", holder, "-width", 300, "-height", 300);
    tk::call("pack", "propagate", holder, 0);
    tk::call("pack", holder, "-anchor", "nw");
    auto table =
        tk::create<DataTable>(holder, theme_, columns, DataTableOptions{.horizontal = true});
    tk::call("pack", table->path(), "-fill", "both", "-expand", 1);
    update();
    for (const ColumnDef& c : columns) {
        const int width =
            static_cast<int>(tk::call(table->tree(), "column", c.key, "-width").to_int());
        EXPECT_GE(width, std::max(60, text_width(c.label))) << c.key;
    }
    EXPECT_EQ(tk::call(table->tree(), "column", "code", "-width").str(), "60");
    tk::call("destroy", holder);
    tk::call("ttk::style", "theme", "use", "default");  // as the other cases have it
}

TEST_F(DataTableTest, RowsAreAppendedAsDataAndClearedTogether) {
    auto table = make(kColumns);
    table->clear();  // nothing to clear
    table->add("a1b2c3d4", {"S", "Merek [exit 1] {kuat} $x %W", "0.25"});
    table->add("e5f6a7b8", {"W", "Biaya tinggi", "0.5"});
    EXPECT_EQ(tk::call(table->tree(), "children", "").strings(),
              (std::vector<std::string>{"a1b2c3d4", "e5f6a7b8"}));
    EXPECT_EQ(tk::call(table->tree(), "item", "a1b2c3d4", "-values").strings(),
              (std::vector<std::string>{"S", "Merek [exit 1] {kuat} $x %W", "0.25"}));
    EXPECT_THROW(table->add("a1b2c3d4", {"O"}), tk::TclError);
    EXPECT_EQ(tk::call(table->tree(), "children", "").strings().size(), 2u);

    table->clear();
    EXPECT_TRUE(tk::call(table->tree(), "children", "").strings().empty());
}

// A stored text of any length (a heading names an expert on the comparison
// page) shows its first 999 characters and an ellipsis; the treeview lays a
// cell's whole text out on every redraw. A row under an id the table makes
// shows the same.
TEST_F(DataTableTest, HeadingsAndCellsShowTheBeginningOfALongText) {
    const std::string name(100000, 'n');
    const std::string shown = std::string(999, 'n') + "\u2026";
    auto table = make({{"name", name, 110, "w"}, {"note", "Catatan", 80, "w"}});
    EXPECT_EQ(tk::call(table->tree(), "heading", "name", "-text").str(), shown);
    table->add("r1", {name, "pendek"});
    table->add({"pendek", name});
    const std::vector<std::string> rows = tk::call(table->tree(), "children", "").strings();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(tk::call(table->tree(), "item", "r1", "-values").strings(),
              (std::vector<std::string>{shown, "pendek"}));
    EXPECT_EQ(tk::call(table->tree(), "item", rows[1], "-values").strings(),
              (std::vector<std::string>{"pendek", shown}));
}

TEST_F(DataTableTest, SelectedIdFollowsTheUsersChoice) {
    auto table = make(kColumns);
    table->add("p1", {"S", "Satu", "1"});
    table->add("p2", {"O", "Dua", "2"});
    EXPECT_EQ(table->selected_id(), std::nullopt);
    gui::double_click_row(table->tree(), "p2");
    EXPECT_EQ(table->selected_id(), "p2");
    table->clear();
    EXPECT_EQ(table->selected_id(), std::nullopt);
}

TEST_F(DataTableTest, RowsAreFoundAndSelectedByTheirId) {
    auto table = make(kColumns);
    table->add("p 1 {x}", {"S", "Satu", "1"});
    table->add({"O", "Dua", "2"});
    const std::vector<std::string> rows = tk::call(table->tree(), "children", "").strings();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "p 1 {x}");
    EXPECT_EQ(tk::call(table->tree(), "item", rows[1], "-values").strings(),
              (std::vector<std::string>{"O", "Dua", "2"}));
    EXPECT_TRUE(table->contains("p 1 {x}"));
    EXPECT_FALSE(table->contains("p"));

    table->select("p 1 {x}");
    EXPECT_EQ(table->selected_id(), "p 1 {x}") << "an id with blanks and braces is one item";
    table->select(rows[1]);
    EXPECT_EQ(table->selected_id(), rows[1]);
}

TEST_F(DataTableTest, AColumnThatDoesNotStretchTakesNoSpareWidth) {
    const std::vector<ColumnDef> columns{{"name", "Faktor", 100, "w"},
                                         {"e1", "Ahli 1", 70, "center", false}};
    auto table = make(columns);
    expect_columns(*table, columns);
    table->set_columns({{"name", "Faktor", 100, "w"}, {"e1", "Ahli 1", 70, "center"}});
    EXPECT_EQ(tk::call(table->tree(), "column", "e1", "-stretch").str(), "1");
}

TEST_F(DataTableTest, SetColumnsReplacesTheColumnsAndKeepsTheRows) {
    auto table = make(kColumns);
    table->add("f1", {"S", "Satu", "1"});
    tk::call(table->tree(), "column", "name", "-stretch", 0, "-minwidth", 10);
    const std::vector<ColumnDef> wider{
        {"code", "Kode", 70, "center"},
        {"name", "Faktor", 200, "w"},
        {"e1", "Ahli 1", 70, "center"},
        {"e2", "Ahli 2", 70, "center"},
    };
    table->set_columns(wider);
    expect_columns(*table, wider);
    EXPECT_EQ(tk::call(table->tree(), "children", "").strings(), std::vector<std::string>{"f1"});

    table->set_columns({});
    EXPECT_TRUE(tk::call(table->tree(), "cget", "-columns").strings().empty());
    auto empty = make({});
    EXPECT_TRUE(tk::call(empty->tree(), "cget", "-columns").strings().empty());
}

}  // namespace
}  // namespace tralvo::presentation
