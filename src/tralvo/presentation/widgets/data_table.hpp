#pragma once

// DataTable: a frame with a one-pixel border holding a themed treeview
// (headings only, at most one selected row), a vertical scrollbar and, on
// request, a horizontal one. Rows are appended with an item id and their
// values in column order, or the table is given all of its rows at once
// (show). Pages bind their events on `tree()` directly, and change the rows
// only through the table. The caller places it.
//
// show() keeps what the table last showed and changes only what differs:
// the main window refreshes a page on every visit, mostly with nothing or
// one row changed, and a search keystroke hides or shows a share of the
// rows. The user sees what emptying and refilling the table would show: the
// same rows, order and texts, no selected row and the scroll position kept.
//
// Headings and cells show at most LABEL_TEXT_LIMIT characters of their
// texts (shown_text): a stored text may be of any length.
//
// Every column is at least 60 pixels wide, and never narrower than its
// heading needs to show its whole text: not as first laid out, nor when the
// table is too narrow for all of its columns and the stretching ones give
// up width.
//
//   table_ = tk::create<DataTable>(path(), theme, FACTOR_COLUMNS, DataTableOptions{.height = 14});
//   grid(table_->path(), {.row = 3, .sticky = Sticky::NSEW});
//   std::vector<TableRow> rows;
//   for (const FactorDTO& f : service.list_factors()) rows.push_back({f.id, {f.category, f.name}});
//   table_->show(std::move(rows));
//   const std::optional<std::string> selected = table_->selected_id();

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"

namespace tralvo::presentation {

struct ColumnDef {
    std::string key;      // the column's identifier; its place is the value's place in a row
    std::string label;    // the heading text
    int width;            // initial width in pixels, raised to what the heading needs
    std::string anchor;   // Tk anchor of the cell text: "w", "center", ...
    bool stretch = true;  // whether the column takes a share of spare width
};

// One row: its item id and its values in column order.
struct TableRow {
    std::string iid;
    std::vector<std::string> values;
};

struct DataTableOptions {
    int height = 12;          // rows shown at once
    bool horizontal = false;  // add a horizontal scrollbar
};

// The least width of a column of `tree` whose heading reads `heading`: the
// text in the heading style's font, between its padding and the heading's
// edges.
int heading_width(const std::string& tree, const std::string& heading);

class DataTable : public tk::Widget {
  public:
    DataTable(const std::string& parent, Theme& theme, const std::vector<ColumnDef>& columns,
              DataTableOptions options = {});
    ~DataTable() override;

    Theme& theme() const noexcept { return theme_; }
    const std::string& tree() const noexcept { return tree_; }

    // Removes every row.
    void clear();
    // Shows exactly `rows`, in their order, as clear() and add() for each
    // would: no row stays selected. Rows no longer listed are removed, the
    // values of listed ones that changed are replaced, new ones inserted,
    // and the order is set only when it changed. A row whose item id an
    // earlier row has, or that has none, is shown under an item id that the
    // table makes.
    void show(std::vector<TableRow> rows);
    // Replaces the columns; the rows stay (callers clear and refill).
    void set_columns(const std::vector<ColumnDef>& columns);
    // Appends a row. An item id already in the table is a TclError.
    void add(const std::string& iid, const std::vector<std::string>& values);
    // Appends a row under an item id that the table makes.
    void add(const std::vector<std::string>& values);
    // Whether a row has the item id.
    bool contains(const std::string& iid) const;
    // Makes the row of `iid` the selected one; queues <<TreeviewSelect>>.
    void select(const std::string& iid);
    // The item id of the selected row, or none.
    std::optional<std::string> selected_id() const;

  private:
    struct Words;

    void configure_columns(const std::vector<ColumnDef>& columns);
    void show_changes(const std::vector<TableRow>& rows,
                      const std::unordered_map<std::string, std::size_t>& listed);
    void refill(const std::vector<TableRow>& rows);
    void insert(const TableRow& row);
    void set_values(const TableRow& row);
    void add_unnamed(std::vector<std::string> shown_values);
    void remember(TableRow row);
    void drop_selection();

    Theme& theme_;
    std::string tree_;
    std::unique_ptr<const Words> words_;
    // What the tree shows, in its order (the values as their cells show
    // them), and each item id's place in it.
    std::vector<TableRow> shown_;
    std::unordered_map<std::string, std::size_t> shown_at_;
};

}  // namespace tralvo::presentation
