#include "tralvo/presentation/widgets/data_table.hpp"

#include <algorithm>

#include "tralvo/presentation/builders/scrollbar.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

constexpr int kLeastColumnWidth = 60;
// The heading's border and separator, left and right together.
constexpr int kHeadingEdges = 4;

tk::List keys_of(const std::vector<ColumnDef>& columns) {
    tk::List keys;
    for (const ColumnDef& column : columns)
        keys.push_back(column.key);
    return keys;
}

}  // namespace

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
    : tk::Widget(tk::new_path(parent)), theme_(theme), tree_(tk::new_path(path())) {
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

void DataTable::configure_columns(const std::vector<ColumnDef>& columns) {
    for (const ColumnDef& column : columns) {
        const int least = std::max(kLeastColumnWidth, heading_width(tree_, column.label));
        tk::call(tree_, "heading", column.key, "-text", column.label);
        tk::call(tree_, "column", column.key, "-width", std::max(column.width, least), "-minwidth",
                 least, "-anchor", column.anchor, "-stretch", column.stretch ? 1 : 0);
    }
}

void DataTable::clear() {
    tk::call(tree_, "delete", tk::call(tree_, "children", ""));
}

void DataTable::set_columns(const std::vector<ColumnDef>& columns) {
    tk::call(tree_, "configure", "-columns", keys_of(columns));
    configure_columns(columns);
}

void DataTable::add(const std::string& iid, const std::vector<std::string>& values) {
    tk::call(tree_, "insert", "", "end", "-id", iid, "-values", tk::List::of(values));
}

void DataTable::add_unnamed(const std::vector<std::string>& values) {
    tk::call(tree_, "insert", "", "end", "-values", tk::List::of(values));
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
