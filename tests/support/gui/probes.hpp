#pragma once

// What the GUI tests read back from Tk: options and placements, the rows of
// a table, what a message dialog tells, the open dialogs and everything a
// window shows as text. Every page, dialog, chrome and journey test reads
// the widgets through these.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

#include "support/gui/scripted_dialogs.hpp"

namespace tralvo::test_support::gui {

// Runs Tk's pending events and idle work.
void update();

// --- One window ---------------------------------------------------------------

std::string option(const std::string& window, const char* name);
// The caption of a label or button ("-text").
std::string text_of(const std::string& window);
// The caption of an IconButton.
std::string button_text(const presentation::IconButton& button);
// Tk's class of a window ("TCombobox", "Toplevel", ...).
std::string class_of(const std::string& window);
// The window title of a toplevel.
std::string title_of(const std::string& toplevel);
bool exists(const std::string& window);
int winfo(const char* what, const std::string& window);
// The family, requested point size and weight of a window's font
// ("DejaVu Sans 10 bold").
std::string font_of(const std::string& window);
// The focus moved for real (so that <FocusIn> and <FocusOut> run).
void focus_on(const std::string& window);

// --- Placement ------------------------------------------------------------------

// The value of one option of a window's pack or grid placement ("" when the
// window is not placed that way).
std::string placement(const char* manager, const std::string& window, const char* name);
// The options of a window's pack placement ("-side" -> "left", ...), "-in"
// left out.
std::map<std::string, std::string> pack_info(const std::string& window);
// The windows packed in `container`, in packing order.
std::vector<std::string> packed(const std::string& container);
// The windows packed into `bar`, left to right on the screen.
std::vector<std::string> left_to_right(const std::string& bar);

// A frame placed in "." at (x, y) with that size, laid out.
std::string placed_frame(int x, int y, int width, int height);
// Where the placement rule puts `dialog` over a frame made by placed_frame,
// and where its outer frame is (after the idle work that moves it).
struct Placement {
    std::pair<int, int> expected;
    std::pair<int, int> actual;
};
Placement placement_over(const std::string& dialog, int x, int y, int width, int height);

// --- Tables -------------------------------------------------------------------

// The item ids of the table's rows, top to bottom.
std::vector<std::string> row_ids(const presentation::DataTable& table);
// The cells of one column, top to bottom.
std::vector<std::string> column(const presentation::DataTable& table, const std::string& key);
// The cells of one row, in column order.
std::vector<std::string> row(const presentation::DataTable& table, const std::string& iid);
std::vector<std::string> headings(const presentation::DataTable& table);
void select_row(const presentation::DataTable& table, const std::string& iid);
// The rows of a treeview, each as its cells.
std::vector<std::vector<std::string>> table_rows(const std::string& tree);

// --- Dialogs --------------------------------------------------------------------

// The message dialog shown at `dialog`, whatever it answers; std::logic_error
// when there is none.
std::shared_ptr<presentation::MessageDialogBase> message_dialog(const std::string& dialog);
// What a shown message dialog tells the user.
Shown shown(const std::string& dialog);
// The toplevel windows (dialogs) anywhere below `window`, in tree order.
std::vector<std::string> dialogs_below(const std::string& window);
// The open dialogs below `window` with that title.
std::vector<std::string> dialogs_titled(const std::string& window, std::string_view title);
// The shown toplevels other than `except`, by window title.
std::vector<std::string> shown_dialog_titles(const std::string& except);

// Everything `window` and its descendants show as text, in tree order: the
// texts of labels and buttons, each treeview's headings, rows and selected
// row, the canvases' text items and the drop-down lists' choices. What an
// entry holds is left out (typing is not yet data), and so are dialogs.
std::vector<std::string> seen_texts(const std::string& window);

}  // namespace tralvo::test_support::gui
