/*
 * Plays the user against live Tk widgets: it clicks, types, picks list entries and answers
 * dialogs, reporting trouble as GoogleTest failures. A dialog is handled by passing run_modal two
 * callbacks, one that opens it and one that receives its path, fills or reads it and clicks the
 * button that ends it. Widgets are addressed by Tk path, and the runtime's update is run after
 * direct Tk commands so that their effects are handled before the next step.
 */
#include "user.hpp"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/form_dialog.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::journey {
namespace {

namespace gui = test_support::gui;
using gui::class_of;
using gui::title_of;

// What the user puts into one field of a form.
void fill_field(const FormDialog& form, const std::string& key, const std::string& value) {
    // The Tk class of the field's widget picks the input method, so callers pass only key and
    // text. A drop-down gets a label to choose; the others are cleared first, so typing replaces a
    // preset value.
    const std::string& widget = form.widget(key);
    const std::string kind = class_of(widget);
    if (kind == "TCombobox") {
        choose(widget, value);
    } else if (kind == "Text") {
        // Text widget positions are line.column with lines counted from 1, so "1.0" is the very
        // start.
        gui::clear_text(widget, "1.0");
        gui::type(widget, value);
    } else {
        gui::clear_text(widget);
        gui::type(widget, value);
    }
}

}  // namespace

void through_form(const std::string& button, std::string_view title, const Typed& fields) {
    SCOPED_TRACE(std::string(title));
    const bool ran = gui::run_modal([&] { gui::click(button); },
                                    [&](const std::string& dialog) {
                                        EXPECT_EQ(title_of(dialog), title);
                                        const auto form = tk::widget_at<FormDialog>(dialog);
                                        // ASSERT returns from this lambda only; through_form
                                        // itself carries on to the check of `ran`.
                                        ASSERT_TRUE(form) << "no form at " << dialog;
                                        for (const auto& [key, value] : fields)
                                            fill_field(*form, key, value);
                                        gui::click(form->confirm_button()->path());
                                    });
    EXPECT_TRUE(ran) << "the form \"" << title << "\"";
}

Shown acknowledge(const std::function<void()>& act) {
    Shown shown;
    // If the handler stops at its assertion, `shown` stays empty and is still returned.
    const bool ran = gui::run_modal(act, [&](const std::string& dialog) {
        const auto message = tk::widget_at<MessageDialogBase>(dialog);
        ASSERT_TRUE(message) << "no message dialog at " << dialog;
        // Read before the click, while the dialog's widgets still exist.
        shown = {title_of(dialog), text_of(message->message_label())};
        gui::click(message->buttons().front()->path());
    });
    EXPECT_TRUE(ran);
    return shown;
}

Shown click_and_acknowledge(const std::string& button) {
    return acknowledge([&] { gui::click(button); });
}

void choose(const std::string& combobox, std::string_view label) {
    const std::vector<std::string> values = tk::call(combobox, "cget", "-values").strings();
    const auto found = std::find(values.begin(), values.end(), label);
    ASSERT_NE(found, values.end()) << "no choice \"" << label << "\" in " << combobox;
    // Setting the index this way does not raise <<ComboboxSelected>>, so the next line generates
    // it for the bound handlers.
    tk::call(combobox, "current", static_cast<std::int64_t>(found - values.begin()));
    tk::call("event", "generate", combobox, "<<ComboboxSelected>>");
    tk::Runtime::current().update();
}

void click_row(const std::string& tree, const std::string& iid) {
    tk::call(tree, "see", iid);
    tk::Runtime::current().update();
    // Tk gives x, y, width and height, or an empty list for a row out of view. A box of 0 40 200
    // 20 is clicked at 100, 50.
    const std::vector<std::string> box = tk::call(tree, "bbox", iid).strings();
    ASSERT_EQ(box.size(), 4u) << "row " << iid << " is not visible";
    gui::click(tree, std::stoi(box[0]) + std::stoi(box[2]) / 2,
               std::stoi(box[1]) + std::stoi(box[3]) / 2);
}

void invoke_menu(const std::string& menu_bar, std::string_view menu, std::string_view label,
                 std::optional<std::string_view> submenu) {
    std::string target = tk::call(menu_bar, "entrycget", menu, "-menu").str();
    if (submenu) target = tk::call(target, "entrycget", *submenu, "-menu").str();
    tk::call(target, "invoke", label);
    tk::Runtime::current().update();
}

std::optional<std::string> wait_for_dialog(std::string_view title,
                                           std::chrono::milliseconds timeout) {
    std::optional<std::string> found;
    gui::wait_until(
        [&] {
            // Withdrawn toplevels are skipped; if several match, the last one listed wins.
            for (const std::string& top : gui::open_toplevels())
                if (tk::call("winfo", "ismapped", top).to_bool() && title_of(top) == title)
                    found = top;
            return found.has_value();
        },
        timeout);
    tk::Runtime::current().update();
    return found;
}

}  // namespace tralvo::presentation::journey
