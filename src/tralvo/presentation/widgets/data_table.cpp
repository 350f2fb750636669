#include "tralvo/presentation/widgets/data_table.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/scrollbar.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

constexpr int kLeastColumnWidth = 60;
// The heading's border and separator, left and right together.
constexpr int kHeadingEdges = 4;

// The values of a row as its cells show them (shown_text): the treeview lays
// out a cell's whole text on every redraw.
void to_shown(std::vector<std::string>& values) {
    for (std::string& value : values)
        if (value.size() > LABEL_TEXT_LIMIT) value = shown_text(value);
}

tk::List keys_of(const std::vector<ColumnDef>& columns) {
    tk::List keys;
    for (const ColumnDef& column : columns)
        keys.push_back(column.key);
    return keys;
}

}  // namespace

// The words of the commands that change rows, made once: Tcl keeps the
// command, subcommand and option it looked up in each of them.
struct DataTable::Words {
    explicit Words(const std::string& path) : tree(path) {}

    tk::Obj tree;
    tk::Obj insert{"insert"};
    tk::Obj item{"item"};
    tk::Obj remove{"delete"};
    tk::Obj children{"children"};
    tk::Obj root{""};
    tk::Obj end{"end"};
    tk::Obj id{"-id"};
    tk::Obj values{"-values"};
};

int heading_width(const std::string& tree, const std::string& heading) {
    std::string font = tk::call("ttk::style", "lookup", "Treeview.Heading", "-font").str();
    if (font.empty()) font = "TkHeadingFont";
    const std::vector<std::string> padding =
        tk::call("ttk::style", "lookup", "Treeview.Heading", "-padding").strings();
    const int pad = padding.empty() ? 0 : std::stoi(padding.front());
    const int text =
        static_cast<int>(tk::call("font", "measure", font, "-displayof", tree, heading).to_int());
    return text + 2 * pad + kHeadingEdges;
}

DataTable::DataTable(const std::string& parent, Theme& theme, const std::vector<ColumnDef>& columns,
                     DataTableOptions options)
    : tk::Widget(tk::new_path(parent)),
      theme_(theme),
      tree_(tk::new_path(path())),
      words_(std::make_unique<const Words>(tree_)) {
    const Palette& palette = theme.colors();
    tk::call("frame", path(), "-bg", palette.surface, "-highlightbackground", palette.border,
             "-highlightthickness", 1, "-bd", 0);
    tk::call("grid", "columnconfigure", path(), 0, "-weight", 1);
    tk::call("grid", "rowconfigure", path(), 0, "-weight", 1);

    tk::call("ttk::treeview", tree_, "-columns", keys_of(columns), "-show", "headings",
             "-selectmode", "browse", "-height", options.height);
    configure_columns(columns);
    tk::call("grid", tree_, "-row", 0, "-column", 0, "-sticky", "nsew");

    tk::call("grid", vertical_scrollbar(path(), tree_), "-row", 0, "-column", 1, "-sticky", "ns");
    if (options.horizontal) {
        tk::call("grid", horizontal_scrollbar(path(), tree_), "-row", 1, "-column", 0, "-sticky",
                 "ew");
    }
}

DataTable::~DataTable() = default;

void DataTable::configure_columns(const std::vector<ColumnDef>& columns) {
    for (const ColumnDef& column : columns) {
        const std::string heading = shown_text(column.label);
        const int least = std::max(kLeastColumnWidth, heading_width(tree_, heading));
        tk::call(tree_, "heading", column.key, "-text", heading);
        tk::call(tree_, "column", column.key, "-width", std::max(column.width, least), "-minwidth",
                 least, "-anchor", column.anchor, "-stretch", column.stretch ? 1 : 0);
    }
}

void DataTable::clear() {
    tk::call(tree_, "delete", tk::call(tree_, "children", ""));
    shown_.clear();
    shown_at_.clear();
}

void DataTable::set_columns(const std::vector<ColumnDef>& columns) {
    tk::call(tree_, "configure", "-columns", keys_of(columns));
    configure_columns(columns);
}

void DataTable::add(const std::string& iid, const std::vector<std::string>& values) {
    TableRow row{iid, values};
    to_shown(row.values);
    insert(row);
    remember(std::move(row));
}

void DataTable::add(const std::vector<std::string>& values) {
    std::vector<std::string> shown = values;
    to_shown(shown);
    add_unnamed(std::move(shown));
}

void DataTable::add_unnamed(std::vector<std::string> shown_values) {
    TableRow row{{}, std::move(shown_values)};
    const Words& w = *words_;
    row.iid =
        tk::call(w.tree, w.insert, w.root, w.end, w.values, tk::Obj::text_list(row.values)).str();
    remember(std::move(row));
}

void DataTable::show(std::vector<TableRow> rows) {
    for (TableRow& row : rows)
        to_shown(row.values);
    drop_selection();
    // The usual refresh: the same rows in the same order.
    const bool same_rows = std::equal(
        rows.begin(), rows.end(), shown_.begin(), shown_.end(),
        [](const TableRow& now, const TableRow& before) { return now.iid == before.iid; });
    std::unordered_map<std::string, std::size_t> listed;
    if (!same_rows) {
        listed.reserve(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            listed.emplace(rows[i].iid, i);
        // An item id listed twice, or an empty one (it names the tree's root).
        if (listed.size() < rows.size() || listed.contains("")) {
            refill(rows);
            return;
        }
    }
    if (same_rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].values != shown_[i].values) set_values(rows[i]);
    } else {
        show_changes(rows, listed);
        shown_at_ = std::move(listed);
    }
    shown_ = std::move(rows);
}

void DataTable::show_changes(const std::vector<TableRow>& rows,
                             const std::unordered_map<std::string, std::size_t>& listed) {
    const Words& w = *words_;
    std::vector<std::string_view> gone;
    for (const TableRow& row : shown_)
        if (!listed.contains(row.iid)) gone.push_back(row.iid);
    if (!gone.empty()) tk::call(w.tree, w.remove, tk::Obj::text_list(gone));

    // Rows shown before keep their order, and new ones go to the end: the
    // order is set only when `rows` lists them otherwise.
    bool in_order = true;
    bool inserted = false;
    std::size_t least_place = 0;  // where the next row shown before must be
    for (const TableRow& row : rows) {
        const auto before = shown_at_.find(row.iid);
        if (before == shown_at_.end()) {
            insert(row);
            inserted = true;
            continue;
        }
        if (inserted || before->second < least_place) in_order = false;
        least_place = before->second + 1;
        if (shown_[before->second].values != row.values) set_values(row);
    }
    if (in_order) return;
    std::vector<std::string_view> ids;
    ids.reserve(rows.size());
    for (const TableRow& row : rows)
        ids.push_back(row.iid);
    tk::call(w.tree, w.children, w.root, tk::Obj::text_list(ids));
}

// As emptying the table and adding the rows one by one. A row whose item id
// an earlier row has, or that has none, gets an item id that the table
// makes: a project file may hold two factors of one identity, and every
// factor is listed.
void DataTable::refill(const std::vector<TableRow>& rows) {
    clear();
    for (const TableRow& row : rows) {
        if (row.iid.empty() || shown_at_.contains(row.iid)) {
            add_unnamed(row.values);
            continue;
        }
        insert(row);
        remember(row);
    }
}

void DataTable::insert(const TableRow& row) {
    const Words& w = *words_;
    tk::call(w.tree, w.insert, w.root, w.end, w.id, row.iid, w.values,
             tk::Obj::text_list(row.values));
}

void DataTable::set_values(const TableRow& row) {
    const Words& w = *words_;
    tk::call(w.tree, w.item, row.iid, w.values, tk::Obj::text_list(row.values));
}

void DataTable::remember(TableRow row) {
    shown_at_.emplace(row.iid, shown_.size());
    shown_.push_back(std::move(row));
}

// A refill drops the selection (queuing <<TreeviewSelect>> when a row was
// selected) and the row that keyboard moves start from.
void DataTable::drop_selection() {
    const tk::Obj selected = tk::call(tree_, "selection");
    if (!selected.elements().empty()) tk::call(tree_, "selection", "remove", selected);
    if (!tk::call(tree_, "focus").str().empty()) tk::call(tree_, "focus", "");
}

bool DataTable::contains(const std::string& iid) const {
    return tk::call(tree_, "exists", iid).to_bool();
}

void DataTable::select(const std::string& iid) {
    tk::call(tree_, "selection", "set", tk::List{iid});
}

std::optional<std::string> DataTable::selected_id() const {
    const std::vector<std::string> selection = tk::call(tree_, "selection").strings();
    if (selection.empty()) return std::nullopt;
    return selection.front();
}

}  // namespace tralvo::presentation
