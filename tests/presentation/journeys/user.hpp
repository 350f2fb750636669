#pragma once

// The user's hands in a journey: clicks, typing and choices made with
// generated events on the real widgets, the real dialogs filled in and
// closed from inside their own wait. What a window shows is read back with
// the GUI probes.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/gui/probes.hpp"
#include "support/gui/scripted_dialogs.hpp"

namespace tralvo::presentation::journey {

// A form's fields as the user fills them: the field's key and what is typed
// into its entry or text box, or the label chosen in its drop-down list.
using Typed = std::vector<std::pair<std::string, std::string>>;

// The title and message of a message dialog, and what windows show.
using test_support::gui::seen_texts;
using test_support::gui::Shown;
using test_support::gui::shown_dialog_titles;
using test_support::gui::table_rows;
using test_support::gui::text_of;

// Clicks `button`, expects the form titled `title`, fills `fields` in and
// clicks its "Simpan". Fails the test when no such form opens.
void through_form(const std::string& button, std::string_view title, const Typed& fields);

// Runs `act` (a click that ends in a message dialog), closes the dialog with
// its first button and returns what it showed.
Shown acknowledge(const std::function<void()>& act);
Shown click_and_acknowledge(const std::string& button);

// Picks the entry `label` of a read-only drop-down list, as its list does.
void choose(const std::string& combobox, std::string_view label);
// One click in the middle of the row, scrolled into view first.
void click_row(const std::string& tree, const std::string& iid);
// Invokes the entry `label` of the menu bar's menu `menu` (and of its
// submenu `submenu`, when given).
void invoke_menu(const std::string& menu_bar, std::string_view menu, std::string_view label,
                 std::optional<std::string_view> submenu = std::nullopt);

// Waits until a toplevel titled `title` shows; its path, or none after
// `timeout`.
std::optional<std::string> wait_for_dialog(std::string_view title,
                                           std::chrono::milliseconds timeout);

}  // namespace tralvo::presentation::journey
