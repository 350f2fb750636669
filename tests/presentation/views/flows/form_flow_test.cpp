// The form flow, add and edit, on the test page: what the form is asked,
// what reaches the service and projects.json, and what a cancel, a refusal,
// a failed save, a vanished record and a destroyed page leave.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/views/flow_test_page.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using gui::DialogKind;
using gui::Shown;
using ::testing::HasSubstr;

using FormFlowTest = FlowTest;

// Drives on_add() and on_edit() with a queued form answer or a cancel, and follows the values into
// the service, the project file and the page's rows. The refresh count and changes_ tell the
// outcomes apart: a saved form updates the rows and reports one change, a failed save refreshes
// without a report, and a cancel does neither. A project has to exist before the form opens. The
// last test shows that guard and then the form as real windows, answered from callbacks.
TEST_F(FormFlowTest, AnAddSavesRefreshesAndReportsTheChange) {
    create_project();
    auto page = open_page();
    // Opening the page may refresh it already, so later counts are compared with this value and
    // not with zero.
    const int refreshes = page->refreshes;
    dialogs_->answer_form({{"category", "O"}, {"name", "Pasar baru"}});
    EXPECT_EQ(page->on_add(), FlowEnd::Done);

    ASSERT_EQ(dialogs_->calls().size(), 1u);
    const gui::DialogCall& form = dialogs_->calls()[0];
    EXPECT_EQ(form.kind, DialogKind::Form);
    EXPECT_EQ(form.parent, page->path());
    EXPECT_EQ(form.title, "Faktor Baru");
    // An add hands over the fields just as factor_fields() gives them; only an edit fills in a
    // record's values.
    EXPECT_EQ(form.fields, factor_fields());

    EXPECT_EQ(rows(*page), std::vector<std::string>{"Pasar baru"});
    EXPECT_EQ(service_.list_factors().at(0).category, "O");
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Pasar baru"});
    EXPECT_EQ(page->refreshes, refreshes + 1);
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(rows_at_change_, std::vector<std::string>{"Pasar baru"}) << "refresh, then report";
}

TEST_F(FormFlowTest, ACancelledFormChangesNothing) {
    create_project();
    const std::string id = add_factor("Lokasi strategis");
    auto page = open_page();
    const int refreshes = page->refreshes;
    dialogs_->cancel_form();
    EXPECT_EQ(page->on_add(), FlowEnd::Cancelled);
    // The edit works on the selected row, so a selection is needed from here on; the add before it
    // ran without one.
    select(*page, id);
    dialogs_->cancel_form();
    EXPECT_EQ(page->on_edit(), FlowEnd::Cancelled);

    EXPECT_EQ(dialogs_->calls().size(), 2u);
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Lokasi strategis"});
    EXPECT_EQ(page->refreshes, refreshes);
    EXPECT_EQ(changes_, 0);
}

TEST_F(FormFlowTest, AnyErrorOfTheSaveIsShownUnderGagalMenyimpan) {
    create_project();
    add_factor("Lokasi strategis");
    auto page = open_page();
    const int refreshes = page->refreshes;

    // A refusal of the service, a code that names no category, and a
    // project file that cannot be written.
    dialogs_->answer_form({{"category", "S"}, {"name", "   "}});
    EXPECT_EQ(page->on_add(), FlowEnd::Failed);
    dialogs_->answer_form({{"category", "X"}, {"name", "Baru"}});
    EXPECT_EQ(page->on_add(), FlowEnd::Failed);
    // The store is broken only now, because the setup needed a working one and the first two
    // errors must come from the entered values, not from the file.
    break_store();
    dialogs_->answer_form({{"category", "S"}, {"name", "Baru"}});
    EXPECT_EQ(page->on_add(), FlowEnd::Failed);

    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 3u);
    for (const Shown& e : errors)
        EXPECT_EQ(e.title, "Gagal menyimpan");
    // A name of three blanks counts as missing, and the message starts with the field it concerns.
    EXPECT_EQ(errors[0].message, "name: wajib diisi");
    EXPECT_THAT(errors[1].message, HasSubstr("X"));
    EXPECT_THAT(errors[2].message, HasSubstr("Not a directory")) << "the system's own text";
    // A failed save refreshes the page too, since the service may have changed its data before the
    // error came.
    EXPECT_EQ(page->refreshes, refreshes + 3) << "after each error";
    // The third add reached memory before its write failed, so "Baru" is shown although no change
    // is reported. The blank name and the category X left nothing behind, which is why there are
    // two rows and not more.
    EXPECT_EQ(rows(*page), (std::vector<std::string>{"Lokasi strategis", "Baru"}))
        << "the factor whose save failed is in memory";
    EXPECT_EQ(changes_, 0);
}

TEST_F(FormFlowTest, AnEditShowsTheRecordAndSavesUnderItsIdentity) {
    create_project();
    add_factor("Lokasi strategis");
    const std::string id = add_factor("Harga mahal", domain::FactorCategory::WEAKNESS);
    auto page = open_page();
    select(*page, id);
    dialogs_->answer_form({{"category", "T"}, {"name", "Harga bahan naik"}});
    EXPECT_EQ(page->on_edit(), FlowEnd::Done);

    const gui::DialogCall& form = dialogs_->calls().at(0);
    EXPECT_EQ(form.title, "Ubah Faktor");
    ASSERT_EQ(form.fields.size(), 2u);
    // The form receives the category as its one-letter code, the same form in which the answer
    // gives it back.
    EXPECT_EQ(form.fields[0].value, FieldValue(std::string("W")));
    EXPECT_EQ(form.fields[1].value, FieldValue(std::string("Harga mahal")));
    EXPECT_EQ(rows(*page), (std::vector<std::string>{"Lokasi strategis", "Harga bahan naik"}));
    // The factor is now found among the threats under its old id, so the edit changed the same
    // record from W to T instead of adding a second one.
    EXPECT_EQ(service_.list_factors(domain::FactorCategory::THREAT).at(0).id, id);
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Lokasi strategis", "Harga bahan naik"}));
    EXPECT_EQ(changes_, 1);
}

TEST_F(FormFlowTest, EditingARecordThatVanishedEndsSilently) {
    create_project();
    const std::string id = add_factor("Lokasi strategis");
    auto page = open_page();
    select(*page, id);
    service_.delete_factor(id);  // gone from the service, still shown
    // The form would have to show the record's values, so without a record the flow stops before
    // any dialog. That is why no answer is queued here.
    EXPECT_EQ(page->on_edit(), FlowEnd::Stopped);
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(changes_, 0);
}

TEST_F(FormFlowTest, APageDestroyedWhileTheFormWaitsIsNotTouched) {
    create_project();
    auto page = open_page();
    const int refreshes = page->refreshes;
    dialogs_->answer_form({{"category", "S"}, {"name", "Baru"}});
    // The form's answer is valid and still arrives, but the page is gone by then. The flow must
    // drop the values: nothing is added, no error is shown, and neither a refresh nor a report
    // follows.
    dialogs_->during_next_call([&page] { page->destroy(); });
    EXPECT_EQ(page->on_add(), FlowEnd::Stopped);
    EXPECT_TRUE(service_.list_factors().empty());
    EXPECT_EQ(dialogs_->calls().size(), 1u);
    EXPECT_EQ(page->refreshes, refreshes);
    EXPECT_EQ(changes_, 0);
}

TEST_F(FormFlowTest, TheRealGuardDialogAndForm) {
    auto page = open_page();
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    // No project has been created yet, so on_add() shows the guard's message in place of the form
    // and ends as Stopped once that window is closed.
    EXPECT_TRUE(gui::run_modal([&] { EXPECT_EQ(page->on_add(), FlowEnd::Stopped); },
                               [&](const std::string& window) {
                                   auto dialog = tk::widget_at<MessageDialogBase>(window);
                                   ASSERT_TRUE(dialog);
                                   EXPECT_EQ(gui::option(dialog->title_label(), "-text"),
                                             "Belum ada proyek");
                                   EXPECT_EQ(gui::option(dialog->message_label(), "-text"),
                                             "Buat proyek dahulu di Dasbor.");
                                   gui::click(dialog->buttons().back()->path());
                               }));

    // The same page gets past the guard now, so the check for a project is made in each on_add()
    // call and not once when the page opens.
    create_project();
    EXPECT_TRUE(gui::run_modal([&] { EXPECT_EQ(page->on_add(), FlowEnd::Done); },
                               [&](const std::string& window) {
                                   auto form = tk::widget_at<FormDialog>(window);
                                   ASSERT_TRUE(form);
                                   EXPECT_EQ(tk::call("wm", "title", window).str(), "Faktor Baru");
                                   // Only the name is typed. The category keeps the value the form
                                   // opened with, and the save still succeeds.
                                   gui::type(form->widget("name"), "Pasar baru");
                                   gui::click(form->confirm_button()->path());
                               }));
    // Rows, file and change count are checked once for both runs: the guarded call added nothing,
    // so changes_ is 1 and not 2.
    EXPECT_EQ(rows(*page), std::vector<std::string>{"Pasar baru"});
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Pasar baru"});
    EXPECT_EQ(changes_, 1);
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
