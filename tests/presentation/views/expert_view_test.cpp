// The expert page: its bar and table, the weight in the general number
// form, the expert form (once through the real dialog), the service's
// refusal of a negative weight, experts of one name, and the delete
// question, over projects.json in a temporary home.

#include "tralvo/presentation/views/expert_view.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/form_dialog.hpp"

#include "presentation/views/page_test.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"

namespace tralvo::presentation::page_test {
namespace {

using gui::DialogKind;
using gui::placement;
using gui::Shown;

// The fixture leans on PageTest for its shared state: service_ holds the data, dialogs_ scripts
// the answers and records each call, changes_ counts the page's reports, and stored() reads the
// projects back. A test usually creates a project, seeds it, and only then opens the page, so the
// first load already has the rows.
class ExpertViewTest : public PageTest<ExpertView> {
  protected:
    // Goes straight to the service, so it opens no form and leaves changes_ alone. It needs an
    // active project, hence create_project() comes first. The id it returns is also the id of the
    // table row.
    std::string add(const std::string& name, double weight = 1.0) {
        return service_.add_expert({.name = name, .weight = weight}).id;
    }
};

// The whole field list the page should pass to the form. It is compared in one piece, so a changed
// key, order, label, kind or hint fails the test, not just a changed value.
std::vector<FieldSpec> expert_form(const std::string& name, double weight,
                                   const std::string& phone = "", const std::string& email = "",
                                   const std::string& notes = "") {
    // The weight stays a double here. The text "1.0" arises in the form's widget, and the tests
    // with the real dialog check it there.
    return {
        {.key = "name", .label = "Nama ahli", .value = name, .required = true},
        {.key = "weight",
         .label = "Bobot keahlian",
         .kind = FieldKind::Number,
         .value = weight,
         .hint = "Dipakai pada metode agregasi terbobot keahlian."},
        {.key = "phone", .label = "Nomor HP", .value = phone},
        {.key = "email", .label = "Email", .value = email},
        {.key = "notes", .label = "Catatan", .kind = FieldKind::Multiline, .value = notes},
    };
}

// Keys must match those in expert_form(). The weight goes in as a number and skips the form's text
// parsing, which is how later tests can hand over -1.0 or NaN.
FormValues answers(const std::string& name, double weight, const std::string& phone = "",
                   const std::string& email = "", const std::string& notes = "") {
    return {
        {"name", name}, {"weight", weight}, {"phone", phone}, {"email", email}, {"notes", notes}};
}

TEST_F(ExpertViewTest, TheBarAndTheTableReadAsTheUserExpects) {
    auto page = open_view();
    // The bar is reached as the Tk parent of one of its buttons.
    const std::string bar = tk::call("winfo", "parent", page->add_button().path()).str();
    EXPECT_EQ(placement("grid", bar, "-row"), "1");
    // Tk reads the pair as 14 pixels above the bar and 8 below.
    EXPECT_EQ(placement("grid", bar, "-pady"), "14 8");
    EXPECT_EQ(placement("grid", page->table().path(), "-row"), "2");
    // A weight of 1 gives the table's row the spare height when the window grows.
    EXPECT_EQ(tk::call("grid", "rowconfigure", page->path(), 2, "-weight").to_int(), 1);

    // The paths are checked first and the captions after, which ties each caption to its place.
    // The size is asserted because the lines below index into the list.
    const std::vector<std::string> parts = left_to_right(bar);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(text_of(parts[0]), "Daftar Ahli");
    EXPECT_EQ(parts[1], page->delete_button().path());
    EXPECT_EQ(parts[2], page->edit_button().path());
    EXPECT_EQ(parts[3], page->add_button().path());
    EXPECT_EQ(gui::button_text(page->delete_button()), "Hapus");
    EXPECT_EQ(gui::button_text(page->edit_button()), "Ubah");
    EXPECT_EQ(gui::button_text(page->add_button()), "Tambah");

    EXPECT_EQ(headings(page->table()),
              (std::vector<std::string>{"Nama ahli", "Bobot keahlian", "Penilaian terisi", "HP",
                                        "Email", "Catatan"}));
    EXPECT_EQ(tk::call("grid", "slaves", page->table().path(), "-row", 1).strings().size(), 1u)
        << "a horizontal scrollbar under the tree";
    EXPECT_EQ(text_of(page->header_title()), "Ahli");
}

TEST_F(ExpertViewTest, WithoutAProjectTheTableIsEmptyAndEveryActionIsAnswered) {
    auto page = open_view();
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(note(*page), "Belum ada proyek aktif \u2014 buat proyek di Dasbor");
    gui::click(page->add_button().path());
    gui::click(page->edit_button().path());
    gui::click(page->delete_button().path());
    // Adding is stopped by the missing project, but editing and deleting ask for a selection
    // first, so their messages are the same with or without a project.
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Belum ada proyek", "Buat proyek dahulu di Dasbor."},
                                  {"Belum dipilih", "Pilih ahli yang akan diubah."},
                                  {"Belum dipilih", "Pilih ahli yang akan dihapus."}}));

    // The page is already open, so it needs refresh() to pick up the new project.
    create_project();
    page->refresh();
    EXPECT_EQ(note(*page), "0 ahli terdaftar");
    gui::click(page->edit_button().path());
    EXPECT_EQ(dialogs_->errors().back(), (Shown{"Belum dipilih", "Pilih ahli yang akan diubah."}));
    // An action that is refused must not be reported as a change.
    EXPECT_EQ(changes_, 0);
}

// Through the real form: a name alone keeps the weight field's 1.0.
TEST_F(ExpertViewTest, ANameAloneGivesWeightOneAndTheRowOneAndZero) {
    create_project();
    auto page = open_view();
    // Swaps the scripted dialogs for the real ones, so the click opens a FormDialog. Nothing may
    // be queued in dialogs_ from here on, as the page no longer asks it.
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    // The click does not return while the form is open. The second function therefore drives the
    // form from inside, and its confirming click ends the form and lets the first click finish.
    EXPECT_TRUE(gui::run_modal([&] { gui::click(page->add_button().path()); },
                               [&](const std::string& window) {
                                   auto form = tk::widget_at<FormDialog>(window);
                                   // A failed ASSERT leaves only this lambda, not the whole test.
                                   ASSERT_TRUE(form);
                                   EXPECT_EQ(tk::call("wm", "title", window).str(), "Ahli Baru");
                                   EXPECT_EQ(tk::call(form->widget("weight"), "get").str(), "1.0");
                                   ASSERT_TRUE(form->hint_label("weight"));
                                   EXPECT_EQ(text_of(*form->hint_label("weight")),
                                             "Dipakai pada metode agregasi terbobot keahlian.");
                                   // The outer blanks are typed on purpose: the row and the stored
                                   // expert below must both show the name without them.
                                   gui::type(form->widget("name"), "  Pemilik Usaha ");
                                   gui::click(form->confirm_button()->path());
                               }));

    const std::vector<std::string> ids = row_ids(page->table());
    ASSERT_EQ(ids.size(), 1u);
    // The same weight reads "1" here and "1.0" in the form. The third cell counts the expert's
    // assessments, none so far.
    EXPECT_EQ(row(page->table(), ids[0]),
              (std::vector<std::string>{"Pemilik Usaha", "1", "0", "", "", ""}));
    EXPECT_EQ(note(*page), "1 ahli terdaftar");
    const domain::Expert expert = stored().at(0).experts.at(0);
    EXPECT_EQ(expert.name, "Pemilik Usaha");
    EXPECT_EQ(expert.weight, 1.0);
    EXPECT_EQ(expert.phone, "");
    EXPECT_EQ(expert.notes, "");
    EXPECT_EQ(changes_, 1);
}

// Through the real form: an existing weight of 2 opens as 2.0.
TEST_F(ExpertViewTest, AWeightOfTwoShowsAsTwoPointZeroInTheFormAndTwoInTheTable) {
    create_project();
    const std::string id = add("Konsultan", 2.0);
    auto page = open_view();
    EXPECT_EQ(row(page->table(), id)[1], "2");
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    // The double-click stands in for the edit button and must open the same edit form, with the
    // row's values.
    EXPECT_TRUE(gui::run_modal([&] { gui::double_click_row(page->table().tree(), id); },
                               [&](const std::string& window) {
                                   auto form = tk::widget_at<FormDialog>(window);
                                   ASSERT_TRUE(form);
                                   EXPECT_EQ(tk::call("wm", "title", window).str(), "Ubah Ahli");
                                   EXPECT_EQ(tk::call(form->widget("weight"), "get").str(), "2.0");
                                   // The field already holds "2.0", so without clearing it the
                                   // typed text would join the old value.
                                   gui::clear_text(form->widget("weight"));
                                   // A decimal comma is accepted: "0,5" ends up as the number 0.5
                                   // and is shown with a point in the table.
                                   gui::type(form->widget("weight"), "0,5");
                                   gui::click(form->confirm_button()->path());
                               }));
    EXPECT_EQ(row(page->table(), id)[1], "0.5");
    // 0.5 has an exact binary form, so comparing the doubles for equality is sound.
    EXPECT_EQ(stored().at(0).experts.at(0).weight, 0.5);
    EXPECT_EQ(changes_, 1);
}

TEST_F(ExpertViewTest, TheTableShowsEveryWeightInTheGeneralNumberForm) {
    create_project();
    struct Case {
        double weight;
        std::string shown;
    };
    // The values sit where the six-digit general form changes its look. 1234567 has seven digits
    // and rounds to 1.23457e+06, 1e6 is the first power of ten written with an exponent, and
    // 0.0001 is the last one kept plain before 1e-05.
    const std::vector<Case> cases{{1.0, "1"},         {0.5, "0.5"},
                                  {2.25, "2.25"},     {1.0 / 3, "0.333333"},
                                  {1e6, "1e+06"},     {1234567.0, "1.23457e+06"},
                                  {0.00001, "1e-05"}, {0.0001, "0.0001"},
                                  {0.0, "0"}};
    // The experts share one name, so the check below can tell them apart by order alone.
    for (const Case& c : cases)
        add("Ahli", c.weight);
    // No weight is given, so this expert shows the default, the extra "1" added to the expected
    // column.
    const std::string with_notes =
        service_
            .add_expert(
                {.name = "Budi", .phone = "0812", .email = "b@x.id", .notes = "Dinas\nPariwisata"})
            .id;
    // An assessment needs a factor to refer to. The one set below turns this expert's count from 0
    // to 1.
    const std::string factor =
        service_.add_factor({.category = domain::FactorCategory::STRENGTH, .name = "Lokasi"}).id;
    service_.set_assessment(with_notes, factor, 1.0, 3.0);
    auto page = open_view();

    std::vector<std::string> expected;
    for (const Case& c : cases)
        expected.push_back(c.shown);
    expected.push_back("1");
    // Comparing the full column also checks that rows stay in the order the experts were added.
    EXPECT_EQ(column(page->table(), "weight"), expected);
    // The line break in the notes reaches the cell unchanged.
    EXPECT_EQ(row(page->table(), with_notes),
              (std::vector<std::string>{"Budi", "1", "1", "0812", "b@x.id", "Dinas\nPariwisata"}));
    // Nine cases and Budi make "10 ahli terdaftar".
    EXPECT_EQ(note(*page), std::to_string(cases.size() + 1) + " ahli terdaftar");
}

TEST_F(ExpertViewTest, TheFormIsFilledForAddingAndEditing) {
    create_project();
    const std::string id = service_
                               .add_expert({.name = "Budi",
                                            .weight = 2.5,
                                            .phone = "0812",
                                            .email = "b@x.id",
                                            .notes = "Dinas"})
                               .id;
    auto page = open_view();

    // Answers are queued before the click, because the click runs the whole action. A weight of
    // 0.0 is the lowest value allowed and must be saved.
    dialogs_->answer_form(answers("Ani", 0.0, "0813", "a@x.id", "Baris 1\nBaris 2"));
    gui::click(page->add_button().path());
    // Selected after the add, since the reload that follows a change drops the selection.
    select_row(page->table(), id);
    // Empty answers must clear the stored phone, email and notes, not keep the old ones.
    dialogs_->answer_form(answers("Budi S.", 3.0, "", "", ""));
    gui::click(page->edit_button().path());

    // The recorded calls hold what the page offered, before any answer: a blank form with weight
    // 1.0, then Budi's old values.
    const std::vector<gui::DialogCall> forms = dialogs_->calls(DialogKind::Form);
    ASSERT_EQ(forms.size(), 2u);
    EXPECT_EQ(forms[0].title, "Ahli Baru");
    EXPECT_EQ(forms[0].fields, expert_form("", 1.0));
    EXPECT_EQ(forms[1].title, "Ubah Ahli");
    EXPECT_EQ(forms[1].fields, expert_form("Budi", 2.5, "0812", "b@x.id", "Dinas"));

    const std::vector<domain::Project> projects = stored();
    // A reference into projects, which therefore has to stay a named variable.
    const std::vector<domain::Expert>& experts = projects.at(0).experts;
    ASSERT_EQ(experts.size(), 2u);
    EXPECT_EQ(experts[0].name, "Budi S.");
    EXPECT_EQ(experts[0].weight, 3.0);
    EXPECT_EQ(experts[0].email, "");
    EXPECT_EQ(experts[1].name, "Ani");
    EXPECT_EQ(experts[1].weight, 0.0);
    EXPECT_EQ(experts[1].notes, "Baris 1\nBaris 2");
    // Editing keeps the expert's place; the renamed one is still first.
    EXPECT_EQ(column(page->table(), "name"), (std::vector<std::string>{"Budi S.", "Ani"}));
    EXPECT_EQ(column(page->table(), "weight"), (std::vector<std::string>{"3", "0"}));
    EXPECT_EQ(changes_, 2);
    EXPECT_FALSE(page->table().selected_id()) << "no selection survives a change";
}

TEST_F(ExpertViewTest, ANegativeWeightIsRefusedOnAddingAndOnEditing) {
    create_project();
    const std::string id = add("Budi");
    auto page = open_view();
    // The file's full text is kept, so the comparison at the end catches a write of any kind, not
    // just a changed expert.
    const std::string before = test_support::TempHome::read(store_file_).value_or("");

    dialogs_->answer_form(answers("Ani", -1.0));
    gui::click(page->add_button().path());
    select_row(page->table(), id);
    dialogs_->answer_form(answers("Budi", -1.0));
    gui::click(page->edit_button().path());
    // Selected again, so this step does not depend on what the refused edit did to the selection.
    select_row(page->table(), id);
    // NaN compares false with everything, so a plain test for less than zero would let it through.
    // It has to meet a check of its own.
    dialogs_->answer_form(answers("Budi", std::nan("")));
    gui::click(page->edit_button().path());

    const Shown negative{"Gagal menyimpan", "weight: tidak boleh negatif"};
    // One error for each attempt, in order. The text before the colon is the key of the refused
    // field.
    EXPECT_EQ(
        dialogs_->errors(),
        (std::vector<Shown>{
            negative, negative, {"Gagal menyimpan", "weight: harus berupa bilangan berhingga"}}));
    EXPECT_EQ(column(page->table(), "name"), std::vector<std::string>{"Budi"});
    EXPECT_EQ(column(page->table(), "weight"), std::vector<std::string>{"1"});
    EXPECT_EQ(test_support::TempHome::read(store_file_), before);
    EXPECT_EQ(changes_, 0);
}

TEST_F(ExpertViewTest, ExpertsOfOneNameKeepTheirOwnRowsAndTheDeleteQuestionNamesThem) {
    create_project();
    const std::string first = add("Budi", 1.0);
    const std::string second = add("Budi", 2.0);
    // Everything below relies on this: with equal names, the id is what tells the rows apart.
    ASSERT_NE(first, second);
    const std::string factor =
        service_.add_factor({.category = domain::FactorCategory::STRENGTH, .name = "Lokasi"}).id;
    // Gives the first expert an assessment, so the one to be deleted has data attached, as the
    // question's wording says.
    service_.set_assessment(first, factor, 1.0, 3.0);
    auto page = open_view();
    EXPECT_EQ(row_ids(page->table()), (std::vector<std::string>{first, second}));

    select_row(page->table(), second);
    dialogs_->answer_form(answers("Budi", 4.0));
    gui::click(page->edit_button().path());
    // Only the second row changed. An edit that looked the expert up by name could have hit the
    // first.
    EXPECT_EQ(column(page->table(), "weight"), (std::vector<std::string>{"1", "4"}));

    select_row(page->table(), first);
    dialogs_->answer_confirm(false);
    gui::click(page->delete_button().path());
    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::Confirm);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Hapus ahli");
    EXPECT_EQ(asked[0].message, "Hapus ahli 'Budi' beserta penilaiannya?");
    EXPECT_TRUE(asked[0].confirm.danger);
    // After a "no" both experts are still stored, and the one change counted is the earlier edit.
    EXPECT_EQ(stored().at(0).experts.size(), 2u);
    EXPECT_EQ(changes_, 1);

    select_row(page->table(), first);
    dialogs_->answer_confirm(true);
    gui::click(page->delete_button().path());
    EXPECT_EQ(row_ids(page->table()), std::vector<std::string>{second});
    EXPECT_EQ(note(*page), "1 ahli terdaftar");
    const std::vector<domain::Project> projects = stored();
    ASSERT_EQ(projects.at(0).experts.size(), 1u);
    // The name could not show which expert is left, so the id and the edited weight do.
    EXPECT_EQ(projects.at(0).experts[0].id, second);
    EXPECT_EQ(projects.at(0).experts[0].weight, 4.0);
    EXPECT_EQ(changes_, 2);
}

TEST_F(ExpertViewTest, TheSampleProjectInBothThemes) {
    // The fixture's helper does the work; the name sets this page's run apart from the factor
    // page's.
    shoot_both_themes("expert-view");
}

}  // namespace
}  // namespace tralvo::presentation::page_test
