// The form dialog: its fields and their initial texts, what a confirm
// answers for each kind, the number reading, the two validation messages
// and the form afterwards, and every way of cancelling.

#include "tralvo/presentation/dialogs/form_dialog.hpp"

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

using namespace std::chrono_literals;
using gui::click;
using gui::option;
using gui::run_modal;

using gui::Shown;

// Opens live form dialogs, works them like a user and checks the values they answer. A form blocks
// its opener while it waits, so run_modal() gets two callbacks: the first opens the window and
// returns only once it has closed, the second drives it meanwhile. run_form() wraps this for most
// tests and hands the FormDialog to the driver, which has to end by closing the form. Where a
// confirm is refused, confirm_refused() nests a second modal run for the error dialog. The last
// two tests call open_form() instead, to cover the parent's destruction and the placement.
class FormDialogTest : public gui::GuiTest {
  protected:
    // Opens the form; `drive` gets the dialog object while the form waits.
    std::optional<FormValues> run_form(std::vector<FieldSpec> fields,
                                       const std::function<void(FormDialog&)>& drive,
                                       const std::string& parent = ".") {
        std::optional<FormValues> answer;
        // Held out here so that the driver can reach the object, and so that result() can still be
        // read once the window is gone: wait_window() returns when the form's window has been
        // destroyed.
        std::shared_ptr<FormDialog> form;
        EXPECT_TRUE(run_modal(
            [&] {
                form = tk::create<FormDialog>(parent, theme_, "Formulir", std::move(fields));
                tk::wait_window(form->path());
                answer = form->result();
            },
            [&](const std::string&) { drive(*form); }));
        return answer;
    }

    // Clicks the confirm button and expects an error dialog over the form;
    // closes it with its button and returns what it showed.
    static Shown confirm_refused(FormDialog& form) {
        Shown shown;
        // The click runs the confirm handler, which opens the error and waits for it, so the click
        // returns only after the driver has closed that dialog. The form stays open throughout. If
        // no error appeared, both texts in shown would stay empty and fail the caller's
        // comparison.
        EXPECT_TRUE(run_modal([&] { click(form.confirm_button()->path()); },
                              [&](const std::string& error) {
                                  EXPECT_EQ(tk::call("winfo", "parent", error).str(), form.path());
                                  shown = gui::shown(error);
                                  click(gui::message_dialog(error)->buttons().front()->path());
                              }));
        return shown;
    }

    static void set_entry(const FormDialog& form, const std::string& key, const std::string& text) {
        // Typing inserts into the entry, so the initial text is removed first; without this a
        // weight of 1.0 set to 2,5 would hold both texts.
        gui::clear_text(form.widget(key));
        gui::type(form.widget(key), text);
    }

    Theme theme_{"."};
};

TEST_F(FormDialogTest, EveryFieldKindWithItsInitialText) {
    // Each option pairs the value a form answers with the label the user sees. A combo given 1-5
    // therefore shows the label with Likert in it, and one given 1-7, which matches no option,
    // shows an empty text.
    const std::vector<FieldOption> scales{
        {"1-4", "1\u20134 (baku IFAS/EFAS)"}, {"1-5", "1\u20135 (Likert)"}, {"1-10", "1\u201310"}};
    // The number fields pin down how an initial double is written, which agrees with Python's
    // repr: whole numbers keep .0, as in 1.0, and large ones switch to an exponent at 1e16, so
    // 1e15 is still written out with its 15 zeros. Small values such as 1e-05 get an exponent of
    // two digits.
    const std::vector<FieldSpec> fields{
        {.key = "name", .label = "Nama", .value = "Ahli A"},
        {.key = "scale",
         .label = "Skala",
         .kind = FieldKind::Combo,
         .value = "1-5",
         .options = scales},
        {.key = "lost",
         .label = "Hilang",
         .kind = FieldKind::Combo,
         .value = "1-7",
         .options = scales},
        {.key = "notes",
         .label = "Catatan",
         .kind = FieldKind::Multiline,
         .value = "baris 1\nbaris 2"},
        {.key = "one",
         .label = "Satu",
         .kind = FieldKind::Number,
         .value = 1.0,
         .hint = "Petunjuk"},
        {.key = "half", .label = "Setengah", .kind = FieldKind::Number, .value = 2.5},
        {.key = "tiny", .label = "Kecil", .kind = FieldKind::Number, .value = 1e-05},
        {.key = "huge", .label = "Besar", .kind = FieldKind::Number, .value = 1e16},
        {.key = "plain", .label = "Biasa", .kind = FieldKind::Number, .value = 1e15},
    };
    run_form(fields, [&](FormDialog& form) {
        const auto text_of = [&](const char* key) {
            return tk::call(form.widget(key), "get").str();
        };
        EXPECT_EQ(tk::call("winfo", "class", form.widget("name")).str(), "TEntry");
        EXPECT_EQ(text_of("name"), "Ahli A");
        EXPECT_EQ(tk::call("winfo", "class", form.widget("scale")).str(), "TCombobox");
        EXPECT_EQ(option(form.widget("scale"), "-state"), "readonly");
        EXPECT_EQ(tk::call(form.widget("scale"), "cget", "-values").strings(),
                  (std::vector<std::string>{"1\u20134 (baku IFAS/EFAS)", "1\u20135 (Likert)",
                                            "1\u201310"}));
        EXPECT_EQ(text_of("scale"), "1\u20135 (Likert)");
        EXPECT_EQ(text_of("lost"), "");
        EXPECT_EQ(tk::call("winfo", "class", form.widget("notes")).str(), "Text");
        EXPECT_EQ(option(form.widget("notes"), "-wrap"), "word");
        EXPECT_EQ(option(form.widget("notes"), "-height"), "4");
        // Tk's text widget keeps a newline of its own after the last character; end-1c leaves it
        // out.
        EXPECT_EQ(tk::call(form.widget("notes"), "get", "1.0", "end-1c").str(), "baris 1\nbaris 2");
        EXPECT_EQ(text_of("one"), "1.0");
        EXPECT_EQ(text_of("half"), "2.5");
        EXPECT_EQ(text_of("tiny"), "1e-05");
        EXPECT_EQ(text_of("huge"), "1e+16");
        EXPECT_EQ(text_of("plain"), "1000000000000000.0");
        EXPECT_EQ(tk::call("winfo", "class", form.widget("one")).str(), "TEntry");
        EXPECT_THROW((void)form.widget("odd"), std::out_of_range);

        // A hint line only under the field that has one.
        ASSERT_TRUE(form.hint_label("one"));
        const std::string hint = *form.hint_label("one");
        EXPECT_EQ(tk::call("winfo", "parent", hint).str(),
                  tk::call("winfo", "parent", form.widget("one")).str());
        EXPECT_EQ(option(hint, "-text"), "Petunjuk");
        EXPECT_EQ(option(hint, "-wraplength"), std::to_string(FORM_WRAP));
        EXPECT_EQ(option(hint, "-fg"), theme_.colors().muted);
        EXPECT_FALSE(form.hint_label("half"));

        EXPECT_EQ(tk::call("wm", "resizable", form.path()).str(), "0 0");
        EXPECT_EQ(tk::grab_current(), form.path());
        EXPECT_EQ(gui::button_text(*form.cancel_button()), "Batal");
        EXPECT_EQ(gui::button_text(*form.confirm_button()), "Simpan");
        gui::key(form.path(), "Escape");
    });
}

TEST_F(FormDialogTest, ConfirmAnswersEveryKind) {
    const std::vector<FieldSpec> fields{
        {.key = "name", .label = "Nama", .required = true},
        {.key = "category",
         .label = "Kategori",
         .kind = FieldKind::Combo,
         .value = "S",
         .options = {{"S", "Kekuatan"}, {"W", "Kelemahan"}, {"X", "Kelemahan"}}},
        {.key = "free",
         .label = "Bebas",
         .kind = FieldKind::Combo,
         .value = "?",
         .options = {{"a", "A"}}},
        {.key = "notes", .label = "Catatan", .kind = FieldKind::Multiline},
        {.key = "weight", .label = "Bobot", .kind = FieldKind::Number, .value = 1.0},
    };
    const std::optional<FormValues> values = run_form(fields, [&](FormDialog& form) {
        // Outer whitespace is stripped, the no-break space at the end included, while the tab
        // between the words stays, so the answer is Ahli, a tab and A.
        set_entry(form, "name", "  Ahli\tA \u00a0");
        // Two options share a label: choosing it gives the later one's value.
        tk::call(form.widget("category"), "current", 1);
        // Stripping works on the whole text and not line by line: the newline and indent before
        // baris 1 and the blanks after baris 2 go, the empty line between them remains.
        tk::call(form.widget("notes"), "insert", "1.0", "\n  baris 1\n\nbaris 2  \n\n");
        set_entry(form, "weight", "2,5");
        click(form.confirm_button()->path());
    });
    ASSERT_TRUE(values);
    EXPECT_EQ(values->size(), 5u);
    EXPECT_EQ(std::vector<std::string>({values->begin()->first, (values->begin() + 4)->first}),
              (std::vector<std::string>{"name", "weight"}))
        << "values in field order";
    EXPECT_EQ(values->text("name"), "Ahli\tA");
    EXPECT_EQ(values->text("category"), "X");
    EXPECT_EQ(values->text("free"), "") << "an optional combo that matched nothing";
    EXPECT_EQ(values->text("notes"), "baris 1\n\nbaris 2");
    EXPECT_EQ(values->number("weight"), 2.5);

    // A form without fields still answers on confirm: the optional holds an empty set of values,
    // which a caller can tell from the empty optional of a cancel.
    const std::optional<FormValues> empty = run_form({}, [&](FormDialog& form) {
        EXPECT_TRUE(tk::call("winfo", "children", form.field_rows()).strings().empty());
        click(form.confirm_button()->path());
    });
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST_F(FormDialogTest, NumberFieldsReadDecimalCommasAndPythonFloats) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* typed;
        std::optional<double> expected;  // none: refused
    };
    // A comma is read as the decimal point and not as a thousands separator, so 1,000 gives 1.0
    // and 1.234,5 is refused for having two points. The rest follows Python's float(): blanks
    // around the number, underscores between digits, a missing leading zero and inf are accepted,
    // hexadecimal is not. The empty text is the exception, as float() would refuse it and the form
    // reads 0.
    const std::vector<Case> cases{
        {"", 0.0},    {"1,5", 1.5},      {" 2 ", 2.0},      {"1,000", 1.0},
        {"abc", {}},  {"1_000", 1000.0}, {".5", 0.5},       {"inf", inf},
        {"0x10", {}}, {"1.234,5", {}},   {"-1e3", -1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed '") + c.typed + "'");
        // Required has no effect on a number field: empty still reads as 0.
        const std::vector<FieldSpec> fields{{.key = "weight",
                                             .label = "Bobot keahlian",
                                             .kind = FieldKind::Number,
                                             .required = true}};
        // Set only after the error dialog has been handled, so it shows that the refusal path ran
        // and that the missing values do not merely come from the form being closed.
        bool refused = false;
        const std::optional<FormValues> values = run_form(fields, [&](FormDialog& form) {
            set_entry(form, "weight", c.typed);
            if (c.expected) {
                click(form.confirm_button()->path());
                return;
            }
            const Shown shown = confirm_refused(form);
            refused = true;
            EXPECT_EQ(shown.title, "Nilai tidak valid");
            EXPECT_EQ(shown.message, "Isian 'Bobot keahlian' harus berupa angka.");
            EXPECT_EQ(tk::call(form.widget("weight"), "get").str(), c.typed) << "text kept";
            click(form.cancel_button()->path());
        });
        if (c.expected) {
            ASSERT_TRUE(values);
            EXPECT_EQ(values->number("weight"), *c.expected);
        } else {
            EXPECT_TRUE(refused);
            EXPECT_FALSE(values) << "an error, then Batal, answers nothing";
        }
    }
}

TEST_F(FormDialogTest, RequiredFieldsRefuseBlanksAndTheFormStaysModal) {
    // All three fields fail at the first confirm and the driver mends them one at a time from the
    // top. The errors therefore come in field order: name with blanks, then kind, whose initial zz
    // matches no option, then weight with abc. The fourth confirm succeeds.
    const std::vector<FieldSpec> fields{
        {.key = "name", .label = "Nama proyek", .required = true},
        {.key = "kind",
         .label = "Jenis",
         .kind = FieldKind::Combo,
         .value = "zz",
         .options = {{"a", "A"}},
         .required = true},
        {.key = "weight", .label = "Bobot", .kind = FieldKind::Number},
    };
    std::vector<Shown> errors;
    std::vector<std::string> grabs;
    const std::optional<FormValues> values = run_form(fields, [&](FormDialog& form) {
        // Blanks only, and a bad number further down: only the first failing
        // field is reported.
        set_entry(form, "name", " \t ");
        set_entry(form, "weight", "abc");
        errors.push_back(confirm_refused(form));
        // The form may take the grab back a moment after the error has closed, so the test waits
        // up to a second for some window to hold it. The paths are compared later, outside the
        // driver.
        gui::wait_until([] { return !tk::grab_current().empty(); }, 1s);
        grabs.push_back(tk::grab_current());

        set_entry(form, "name", "Proyek A");
        errors.push_back(confirm_refused(form));  // the untouched combo matches no option
        tk::call(form.widget("kind"), "current", 0);
        errors.push_back(confirm_refused(form));
        gui::wait_until([] { return !tk::grab_current().empty(); }, 1s);
        grabs.push_back(tk::grab_current());

        set_entry(form, "weight", "3");
        click(form.confirm_button()->path());
    });
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].title, "Isian kosong");
    EXPECT_EQ(errors[0].message, "Isian 'Nama proyek' belum diisi.");
    EXPECT_EQ(errors[1].title, "Isian kosong");
    EXPECT_EQ(errors[1].message, "Isian 'Jenis' belum diisi.");
    EXPECT_EQ(errors[2].title, "Nilai tidak valid");
    EXPECT_EQ(errors[2].message, "Isian 'Bobot' harus berupa angka.");
    ASSERT_EQ(grabs.size(), 2u);
    EXPECT_NE(grabs[0], "");
    EXPECT_EQ(grabs[0], grabs[1]) << "the form holds the grab again after each error";
    ASSERT_TRUE(values);
    EXPECT_EQ(values->text("name"), "Proyek A");
    EXPECT_EQ(values->text("kind"), "a");
    EXPECT_EQ(values->number("weight"), 3.0);
}

TEST_F(FormDialogTest, ReturnNeverConfirmsAndEveryCancelAnswersNothing) {
    enum class Way { Batal, Escape, Close };
    for (const Way way : {Way::Batal, Way::Escape, Way::Close}) {
        const std::vector<FieldSpec> fields{{.key = "name", .label = "Nama", .value = "A"}};
        const std::optional<FormValues> values = run_form(fields, [&](FormDialog& form) {
            // Return in a text field must leave the form open and unanswered; the way of closing
            // is tried only after it, on the same form.
            gui::key(form.widget("name"), "Return");
            EXPECT_TRUE(form.exists()) << "Return does not confirm";
            EXPECT_FALSE(form.result());
            switch (way) {
                case Way::Batal:
                    click(form.cancel_button()->path());
                    break;
                case Way::Escape:
                    gui::key(form.widget("name"), "Escape");
                    break;
                case Way::Close:
                    gui::close_request(form.path());
                    break;
            }
        });
        EXPECT_FALSE(values);
    }
}

TEST_F(FormDialogTest, ParentDestroyedWhileTheFormOrItsErrorWaits) {
    for (const bool during_error : {false, true}) {
        SCOPED_TRACE(during_error ? "while the error shows" : "while the form shows");
        // A new parent for each round, since the round before destroyed its page. The form is a
        // child of the page, so Tk destroys it together with it.
        const std::string page = gui::mapped_frame(".", 400, 300);
        const std::vector<FieldSpec> fields{{.key = "name", .label = "Nama", .required = true}};
        bool returned = false;
        std::optional<FormValues> values;
        EXPECT_TRUE(run_modal(
            [&] {
                // open_form() has to come back with nothing when its window disappears under it;
                // returned tells that apart from values that were simply never assigned.
                values = open_form(page, theme_, "Ahli Baru", fields);
                returned = true;
            },
            [&](const std::string& form) {
                if (!during_error) {
                    tk::call("destroy", page);
                    return;
                }
                // The error is shown from within the confirm handler, so destroying the page takes
                // away the form and the error while that handler is still waiting. It must then
                // unwind without an answer, and both modal runs have to finish.
                EXPECT_TRUE(run_modal(
                    [&] { click(tk::widget_at<FormDialog>(form)->confirm_button()->path()); },
                    [&](const std::string&) { tk::call("destroy", page); }));
            }));
        EXPECT_TRUE(returned);
        EXPECT_FALSE(values);
        EXPECT_TRUE(gui::open_toplevels().empty());
    }
}

TEST_F(FormDialogTest, StandsOverItsParentWithTheGivenConfirmText) {
    // The same position and size go to placement_over() below for the expected place, so the two
    // sets of numbers have to be changed together.
    const std::string page = gui::placed_frame(100, 50, 800, 600);
    gui::Placement placed;
    std::string confirm;
    EXPECT_TRUE(run_modal(
        [&] {
            open_form(page, theme_, "Ubah", {{"name", "Nama"}}, "Terapkan");
        },
        [&](const std::string& form) {
            placed = gui::placement_over(form, 100, 50, 800, 600);
            EXPECT_EQ(tk::call("wm", "title", form).str(), "Ubah");
            confirm = gui::button_text(*tk::widget_at<FormDialog>(form)->confirm_button());
            gui::close_request(form);
        }));
    EXPECT_EQ(placed.actual, placed.expected);
    EXPECT_EQ(confirm, "Terapkan");
}

}  // namespace
}  // namespace tralvo::presentation
