/*
 * Reads back what the widgets show and where they are, as plain strings and numbers that a test
 * can compare. The helpers that change something, such as focus_on, placed_frame and select_row,
 * run the event loop before returning. Plain queries do not, so after other changes the caller
 * must update first to get current geometry. Texts and dialogs are gathered by walking the widget
 * tree from a given window, each parent before its children.
 */
#include "support/gui/probes.hpp"

#include <algorithm>
#include <stdexcept>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/modal_runner.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::test_support::gui {
namespace {

namespace tk = presentation::tk;

void collect_dialogs(const std::string& window, std::vector<std::string>& out) {
    for (const std::string& child : tk::call("winfo", "children", window).strings()) {
        // Goes by widget class, so hidden dialogs are found too, but not a toplevel created with a
        // class of its own. The walk goes on below each hit, to find nested dialogs.
        if (class_of(child) == "Toplevel") out.push_back(child);
        collect_dialogs(child, out);
    }
}

void collect_texts(const std::string& window, std::vector<std::string>& out) {
    const std::string kind = class_of(window);
    // Ends the walk for this whole branch, so the texts of a dialog do not mix with those of the
    // window that owns it. It also applies to the starting window: one of class "Toplevel" gives
    // an empty list.
    if (kind == "Toplevel" || kind == "Menu") return;
    if (kind == "Treeview") {
        std::string headings = "headings:";
        // The -columns option gives column identifiers, so each shown heading is looked up by its
        // own. Columns headed "A" and "B" give "headings: [A] [B]". The tree column #0 is not part
        // of -columns and is left out.
        for (const std::string& column : tk::call(window, "cget", "-columns").strings())
            headings += " [" + tk::call(window, "heading", column, "-text").str() + "]";
        out.push_back(headings);
        const std::vector<std::string> items = tk::call(window, "children", "").strings();
        for (const std::vector<std::string>& row : table_rows(window)) {
            std::string line = "row:";
            for (const std::string& cell : row)
                line += " [" + cell + "]";
            out.push_back(line);
        }
        for (const std::string& selected : tk::call(window, "selection").strings()) {
            // Reports the position and not the item id, counted from 0 among the top-level items:
            // selecting the second row gives "selected row 1".
            const auto at = std::find(items.begin(), items.end(), selected);
            out.push_back("selected row " + std::to_string(at - items.begin()));
        }
    } else if (kind == "Canvas") {
        // "find all" lists items from the lowest to the topmost in stacking order, so the texts
        // come in that order, not by position.
        for (const std::string& item : tk::call(window, "find", "all").strings())
            if (tk::call(window, "type", item).str() == "text")
                out.push_back("canvas: " + tk::call(window, "itemcget", item, "-text").str());
    } else if (kind == "TCombobox") {
        out.push_back("choice: " + tk::call(window, "get").str());
    } else if (kind == "Label" || kind == "TLabel" || kind == "Button" || kind == "TButton") {
        const std::string text = text_of(window);
        // Labels without text, such as those that show only an image, add no line.
        if (!text.empty()) out.push_back(text);
    }
    for (const std::string& child : tk::call("winfo", "children", window).strings())
        collect_texts(child, out);
}

}  // namespace

void update() {
    tk::Runtime::current().update();
}

std::string option(const std::string& window, const char* name) {
    return tk::call(window, "cget", name).str();
}

std::string text_of(const std::string& window) {
    return option(window, "-text");
}

std::string button_text(const presentation::IconButton& button) {
    // The button must have a text label, because the result of text_label() is dereferenced.
    return text_of(*button.text_label());
}

std::string class_of(const std::string& window) {
    return tk::call("winfo", "class", window).str();
}

std::string title_of(const std::string& toplevel) {
    return tk::call("wm", "title", toplevel).str();
}

bool exists(const std::string& window) {
    return tk::call("winfo", "exists", window).to_bool();
}

int winfo(const char* what, const std::string& window) {
    return static_cast<int>(tk::call("winfo", what, window).to_int());
}

std::string font_of(const std::string& window) {
    const std::string font = option(window, "-font");
    // Gives family, size and weight, in the form "Arial 10 bold". Family and weight are what Tk
    // resolved the font to, while the size comes from requested_point_size.
    return tk::call("font", "actual", font, "-family").str() + " " +
           std::to_string(requested_point_size(font)) + " " +
           tk::call("font", "actual", font, "-weight").str();
}

void focus_on(const std::string& window) {
    tk::call("focus", "-force", window);
    update();
}

std::string placement(const char* manager, const std::string& window, const char* name) {
    const std::vector<std::string> info = tk::call(manager, "info", window).strings();
    // The manager answers with a flat list of names and values, so the loop goes in steps of two.
    // From "-x 5 -y 7" the name "-y" gives "7"; a name that is not in the list gives "".
    for (std::size_t i = 0; i + 1 < info.size(); i += 2)
        if (info[i] == name) return info[i + 1];
    return {};
}

std::map<std::string, std::string> pack_info(const std::string& window) {
    const std::vector<std::string> info = tk::call("pack", "info", window).strings();
    std::map<std::string, std::string> options;
    for (std::size_t i = 0; i + 1 < info.size(); i += 2)
        if (info[i] != "-in") options[info[i]] = info[i + 1];
    return options;
}

std::vector<std::string> packed(const std::string& container) {
    return tk::call("pack", "slaves", container).strings();
}

std::vector<std::string> left_to_right(const std::string& bar) {
    // Tk lists slaves in packing order, which for -side right runs against the order on the
    // screen. Sorting by x gives what the user sees, but only once the bar has been laid out.
    std::vector<std::string> slaves = packed(bar);
    std::sort(slaves.begin(), slaves.end(), [](const std::string& a, const std::string& b) {
        return winfo("x", a) < winfo("x", b);
    });
    return slaves;
}

std::string placed_frame(int x, int y, int width, int height) {
    // The frame is a child of ".", so GuiTest::TearDown destroys it and the caller need not.
    const std::string frame = tk::new_path(".");
    tk::call("frame", frame);
    tk::call("place", frame, "-x", x, "-y", y, "-width", width, "-height", height);
    update();
    return frame;
}

Placement placement_over(const std::string& dialog, int x, int y, int width, int height) {
    // Until the pending layout has run, the dialog's width and height are not its final ones, and
    // the expected position would be wrong.
    update();
    // Centred across the area, with a third of the free height above. With "." at (0, 0), an area
    // at (100, 50) of 600 by 400 and a dialog of 200 by 100, this is x = 100 + 400 / 2 = 300 and y
    // = 50 + 300 / 3 = 150.
    const std::pair<int, int> expected{
        winfo("rootx", ".") + x + (width - winfo("width", dialog)) / 2,
        winfo("rooty", ".") + y + (height - winfo("height", dialog)) / 3};
    return {expected, frame_position(dialog)};
}

std::vector<std::string> row_ids(const presentation::DataTable& table) {
    return tk::call(table.tree(), "children", "").strings();
}

std::vector<std::string> column(const presentation::DataTable& table, const std::string& key) {
    std::vector<std::string> cells;
    for (const std::string& iid : row_ids(table))
        cells.push_back(tk::call(table.tree(), "set", iid, key).str());
    return cells;
}

std::vector<std::string> row(const presentation::DataTable& table, const std::string& iid) {
    return tk::call(table.tree(), "item", iid, "-values").strings();
}

std::vector<std::string> headings(const presentation::DataTable& table) {
    std::vector<std::string> texts;
    for (const std::string& key : tk::call(table.tree(), "cget", "-columns").strings())
        texts.push_back(tk::call(table.tree(), "heading", key, "-text").str());
    return texts;
}

void select_row(const presentation::DataTable& table, const std::string& iid) {
    // Replaces the earlier selection instead of adding to it. The update then delivers
    // <<TreeviewSelect>>, so its handlers have run on return.
    tk::call(table.tree(), "selection", "set", iid);
    update();
}

std::vector<std::vector<std::string>> table_rows(const std::string& tree) {
    std::vector<std::vector<std::string>> rows;
    // Only top-level items are read, in display order; rows nested below another item are not
    // included.
    for (const std::string& item : tk::call(tree, "children", "").strings())
        rows.push_back(tk::call(tree, "item", item, "-values").strings());
    return rows;
}

std::shared_ptr<presentation::MessageDialogBase> message_dialog(const std::string& dialog) {
    auto found = tk::widget_at<presentation::MessageDialogBase>(dialog);
    // Throws for a path that holds another kind of widget, so that shown() fails with a clear
    // message and never reads through a null pointer.
    if (!found) throw std::logic_error("no message dialog at " + dialog);
    return found;
}

Shown shown(const std::string& dialog) {
    return {title_of(dialog), text_of(message_dialog(dialog)->message_label())};
}

std::vector<std::string> dialogs_below(const std::string& window) {
    std::vector<std::string> out;
    collect_dialogs(window, out);
    return out;
}

std::vector<std::string> dialogs_titled(const std::string& window, std::string_view title) {
    std::vector<std::string> found;
    for (const std::string& dialog : dialogs_below(window))
        if (title_of(dialog) == title) found.push_back(dialog);
    return found;
}

std::vector<std::string> shown_dialog_titles(const std::string& except) {
    std::vector<std::string> titles;
    for (const std::string& top : open_toplevels())
        if (top != except && tk::call("winfo", "ismapped", top).to_bool())
            titles.push_back(title_of(top));
    return titles;
}

std::vector<std::string> seen_texts(const std::string& window) {
    std::vector<std::string> out;
    collect_texts(window, out);
    return out;
}

}  // namespace tralvo::test_support::gui
