#include "tralvo/presentation/widgets/data_table.hpp"

#include <algorithm>

#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/scrollbar.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {
namespace {

constexpr int kLeastColumnWidth = 60;
// The heading's border and separator, left and right together.
constexpr int kHeadingEdges = 4;

// A row's values as its cells show them (shown_text): the treeview lays out
// a cell's whole text on every redraw.
tk::List shown_values(const std::vector<std::string>& values) {
    tk::List shown;
    for (const std::string& value : values)
        shown.push_back(value.size() <= LABEL_TEXT_LIMIT ? tk::Obj(value)
                                                         : tk::Obj(shown_text(value)));
    return shown;
}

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
        const std::string heading = shown_text(column.label);
        const int least = std::max(kLeastColumnWidth, heading_width(tree_, heading));
        tk::call(tree_, "heading", column.key, "-text", heading);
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
    tk::call(tree_, "insert", "", "end", "-id", iid, "-values", shown_values(values));
}

void DataTable::add(const std::vector<std::string>& values) {
    tk::call(tree_, "insert", "", "end", "-values", shown_values(values));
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
