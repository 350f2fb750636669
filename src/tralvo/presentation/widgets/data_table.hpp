#pragma once

// DataTable: a frame with a one-pixel border holding a themed treeview
// (headings only, at most one selected row), a vertical scrollbar and, on
// request, a horizontal one. Rows are appended with an item id and their
// values in column order; the table is emptied as a whole and refilled (a
// refresh's time grows with its rows, no faster).
// Pages bind their events on `tree()` directly. The caller places it.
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
//   table_->clear();
//   for (const FactorDTO& f : service.list_factors()) table_->add(f.id, {f.category, f.name});
//   const std::optional<std::string> selected = table_->selected_id();

#include <optional>
#include <string>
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

    Theme& theme() const noexcept { return theme_; }
    const std::string& tree() const noexcept { return tree_; }

    // Removes every row.
    void clear();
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
    void configure_columns(const std::vector<ColumnDef>& columns);

    Theme& theme_;
    std::string tree_;
};

}  // namespace tralvo::presentation
