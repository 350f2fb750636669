// DataTable: columns, scrollbars, rows, showing all rows at once and the
// selection.

#include "tralvo/presentation/widgets/data_table.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/builders/labels.hpp"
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

    // Each row as its item id followed by its values.
    static std::vector<std::vector<std::string>> rows_of(const DataTable& table) {
        std::vector<std::vector<std::string>> rows;
        for (const std::string& iid : tk::call(table.tree(), "children", "").strings()) {
            std::vector<std::string> row{iid};
            for (std::string& value : tk::call(table.tree(), "item", iid, "-values").strings())
                row.push_back(std::move(value));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    static std::vector<std::vector<std::string>> as_shown(const std::vector<TableRow>& rows) {
        std::vector<std::vector<std::string>> shown;
        for (const TableRow& row : rows) {
            shown.push_back({row.iid});
            for (const std::string& value : row.values)
                shown.back().push_back(shown_text(value));
        }
        return shown;
    }

    static std::string tags_of(const DataTable& table, const std::string& iid) {
        return tk::call(table.tree(), "item", iid, "-tags").str();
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

// Whatever the table showed before, show() leaves exactly the given rows,
// in their order, with the texts their cells show.
TEST_F(DataTableTest, ShowListsExactlyTheGivenRowsWhateverWasShownBefore) {
    auto table = make(kColumns);
    const std::vector<TableRow> first{
        {"a", {"S", "Satu", "1"}}, {"b", {"W", "Dua", "2"}}, {"c", {"O", "Tiga", "3"}}};
    const std::vector<std::vector<TableRow>> steps{
        first,
        first,
        {{"a", {"S", "Satu", "1"}},
         {"b", {"W", "Dua [exit 1] {x} $y %W", "2.5"}},
         {"c", {"O", "Tiga", "3"}}},
        {{"a", {"S", "Satu", "1"}}, {"c", {"O", "Tiga", "3"}}, {"d", {"T", "Empat", "4"}}},
        {{"e", {"S", "Lima", "5"}},
         {"d", {"T", "Empat", "4"}},
         {"c", {"O", "Tiga", "3"}},
         {"a", {"S", "Satu", "1"}}},
        {{"a", {"S", std::string(5000, 'n'), "1"}}, {"e", {"T"}}},
        {{"a", {"S", std::string(5000, 'n'), "1"}}, {"e", {"T"}}},
        {},
        first,
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        table->show(steps[i]);
        EXPECT_EQ(rows_of(*table), as_shown(steps[i])) << "step " << i;
    }

    // Rows added one by one, named or not.
    table->add("z", {"W", "Tambahan", "9"});
    table->add({"tanpa nama"});
    table->show(first);
    EXPECT_EQ(rows_of(*table), as_shown(first));
    table->clear();
    table->show(first);
    EXPECT_EQ(rows_of(*table), as_shown(first));
}

// A row shown before keeps its item, moved or with new values; only rows
// new to the table are inserted.
TEST_F(DataTableTest, ShowKeepsTheItemsOfRowsShownBefore) {
    auto table = make(kColumns);
    table->show({{"a", {"S", "Satu", "1"}}, {"b", {"W", "Dua", "2"}}, {"c", {"O", "Tiga", "3"}}});
    for (const char* iid : {"a", "b", "c"})
        tk::call(table->tree(), "item", iid, "-tags", "lama");
    table->show(
        {{"c", {"O", "Tiga baru", "3.5"}}, {"a", {"S", "Satu", "1"}}, {"d", {"T", "Empat", "4"}}});
    EXPECT_EQ(
        rows_of(*table),
        (std::vector<std::vector<std::string>>{
            {"c", "O", "Tiga baru", "3.5"}, {"a", "S", "Satu", "1"}, {"d", "T", "Empat", "4"}}));
    EXPECT_EQ(tags_of(*table, "c"), "lama");
    EXPECT_EQ(tags_of(*table, "a"), "lama");
    EXPECT_EQ(tags_of(*table, "d"), "");
    EXPECT_FALSE(tk::call(table->tree(), "exists", "b").to_bool());
}

// As emptying and refilling the table: no row stays selected, one
// <<TreeviewSelect>> is queued when a row was selected and none otherwise,
// and keyboard moves start afresh.
TEST_F(DataTableTest, ShowDropsTheSelectionAsARefillDoes) {
    auto table = make(kColumns);
    const std::vector<TableRow> rows{{"a", {"S", "Satu", "1"}}, {"b", {"W", "Dua", "2"}}};
    table->show(rows);
    tk::call("set", "::data_table_selects", 0);
    tk::call("bind", table->tree(), "<<TreeviewSelect>>", "incr ::data_table_selects");
    const auto selects_after = [&](const std::vector<TableRow>& shown) {
        table->show(shown);
        update();
        return tk::call("set", "::data_table_selects").to_int();
    };
    EXPECT_EQ(selects_after(rows), 0);

    for (const auto& shown : {rows, std::vector<TableRow>{rows[0]}}) {
        tk::call(table->tree(), "selection", "set", "b");
        tk::call(table->tree(), "focus", "b");
        update();
        tk::call("set", "::data_table_selects", 0);
        EXPECT_EQ(selects_after(shown), 1) << shown.size() << " rows";
        EXPECT_EQ(table->selected_id(), std::nullopt);
        EXPECT_EQ(tk::call(table->tree(), "focus").str(), "");
    }
}

// An item id listed twice, or one that Tk keeps for itself, fails as it
// would when adding the rows one by one: after the rows before it. The
// table shows the next rows it is given.
// A project file may hold two factors of one identity: every row is listed,
// the later one under an item id that the table makes, as is a row without
// one; the next show goes back to the named rows.
TEST_F(DataTableTest, ShowListsARowWhoseItemIdIsTakenOrMissingUnderAMadeOne) {
    auto table = make(kColumns);
    const std::vector<TableRow> rows{{"a", {"S", "Satu", "1"}}, {"b", {"W", "Dua", "2"}}};
    // Each case: the rows, and which of them keep their own item id.
    const std::vector<std::pair<std::vector<TableRow>, std::vector<bool>>> cases{
        {{{"x", {"S"}}, {"a", {"W"}}, {"x", {"O"}}, {"y", {"T"}}}, {true, true, false, true}},
        {{{"a", {"S"}}, {"b", {"W"}}, {"a", {"O"}}}, {true, true, false}},
        {{{"x", {"S"}}, {"", {"W"}}, {"y", {"O"}}}, {true, false, true}},
    };
    for (const auto& [listed, named] : cases) {
        table->show(rows);
        table->show(listed);
        const std::vector<std::vector<std::string>> shown = rows_of(*table);
        ASSERT_EQ(shown.size(), listed.size());
        std::set<std::string> ids;
        for (std::size_t i = 0; i < listed.size(); ++i) {
            ids.insert(shown[i].front());
            EXPECT_EQ(shown[i].front() == listed[i].iid, named[i]) << i;
            EXPECT_EQ(std::vector(shown[i].begin() + 1, shown[i].end()), listed[i].values) << i;
        }
        EXPECT_EQ(ids.size(), listed.size());
        table->show(rows);
        EXPECT_EQ(rows_of(*table), as_shown(rows));
    }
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
