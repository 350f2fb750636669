// The delete flow on the test page.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "presentation/views/flow_test_page.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using gui::DialogKind;

using DeleteFlowTest = FlowTest;

// Drives the page's on_delete() with prepared dialog answers and checks the FlowEnd it returns,
// the rows shown, the names in the project file and the count in changes_. The tests share one
// order: create a project, add factors, open the page, select a row, and only then call
// on_delete(), which works on that selection. The first three take their answers from dialogs_,
// queued before the call; the last one gives the page TkDialogs and answers a real window from a
// callback.
TEST_F(DeleteFlowTest, AskWithTheNameThenDeleteRefreshAndReport) {
    create_project();
    const std::string keep = add_factor("Lokasi strategis");
    const std::string gone = add_factor("Harga mahal", domain::FactorCategory::WEAKNESS);
    auto page = open_page();
    select(*page, gone);

    dialogs_->answer_confirm(false);
    EXPECT_EQ(page->on_delete(), FlowEnd::Cancelled);
    EXPECT_EQ(service_.list_factors().size(), 2u);
    EXPECT_EQ(changes_, 0);

    // The row is still selected after the refused question, so this second call asks about the
    // same factor without a new select().
    dialogs_->answer_confirm(true);
    EXPECT_EQ(page->on_delete(), FlowEnd::Done);
    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::Confirm);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].parent, page->path());
    EXPECT_EQ(asked[0].title, "Hapus faktor");
    EXPECT_EQ(asked[0].message, "Hapus faktor 'Harga mahal' beserta penilaiannya?");
    EXPECT_TRUE(asked[0].confirm.danger);
    EXPECT_EQ(asked[0].confirm.yes_text, "Ya");
    EXPECT_EQ(asked[0].confirm.no_text, "Tidak");

    EXPECT_EQ(rows(*page), std::vector<std::string>{"Lokasi strategis"});
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Lokasi strategis"});
    EXPECT_EQ(changes_, 1);
    // rows_at_change_ holds the rows as they stood when the change was reported. The deleted name
    // is already missing there, so the refresh came before the report.
    EXPECT_EQ(rows_at_change_, std::vector<std::string>{"Lokasi strategis"});
    EXPECT_EQ(dialogs_->calls().size(), 2u) << "no message after the delete";
    EXPECT_EQ(service_.list_factors().at(0).id, keep);
}

TEST_F(DeleteFlowTest, AVanishedRecordIsNamedByItsIdentityAndItsDeleteErrorIsNotCaught) {
    create_project();
    const std::string id = add_factor("Lokasi strategis");
    auto page = open_page();
    select(*page, id);
    service_.delete_factor(id);  // gone from the service, still shown
    const int refreshes = page->refreshes;
    dialogs_->answer_confirm(true);
    // The question is still asked and answered yes; the error comes from the delete behind it and
    // leaves on_delete() as an exception, not as a FlowEnd.
    EXPECT_THROW(page->on_delete(), domain::NotFoundError);
    // With no record left to give a name, the question falls back to the id.
    EXPECT_EQ(dialogs_->calls(DialogKind::Confirm).at(0).message,
              "Hapus faktor '" + id + "' beserta penilaiannya?");
    EXPECT_TRUE(dialogs_->errors().empty()) << "the delete's error has no dialog of the flow";
    EXPECT_EQ(page->refreshes, refreshes + 1) << "before the error leaves the flow";
    EXPECT_TRUE(rows(*page).empty()) << "what memory holds";
    EXPECT_EQ(changes_, 0);
}

TEST_F(DeleteFlowTest, APageDestroyedWhileTheQuestionWaitsDeletesNothing) {
    create_project();
    const std::string id = add_factor("Lokasi strategis");
    auto page = open_page();
    select(*page, id);
    dialogs_->answer_confirm(true);
    // The page is gone by the time the queued yes comes back, so a yes alone must not be enough to
    // delete.
    dialogs_->during_next_call([&page] { page->destroy(); });
    EXPECT_EQ(page->on_delete(), FlowEnd::Stopped);
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Lokasi strategis"});
    EXPECT_EQ(changes_, 0);
}

TEST_F(DeleteFlowTest, TheRealQuestion) {
    create_project();
    const std::string id = add_factor("Lokasi strategis");
    auto page = open_page();
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    select(*page, id);
    // The first callback stays inside on_delete() until the second has answered the window, so the
    // checks after run_modal() see the finished flow.
    EXPECT_TRUE(gui::run_modal([&] { EXPECT_EQ(page->on_delete(), FlowEnd::Done); },
                               [&](const std::string& window) {
                                   auto dialog = tk::widget_at<MessageDialogBase>(window);
                                   ASSERT_TRUE(dialog);
                                   EXPECT_EQ(gui::option(dialog->message_label(), "-text"),
                                             "Hapus faktor 'Lokasi strategis' beserta "
                                             "penilaiannya?");
                                   ASSERT_EQ(dialog->buttons().size(), 2u);
                                   EXPECT_EQ(gui::button_text(*dialog->buttons().back()), "Ya");
                                   gui::key(window, "Return");  // Return answers yes
                               }));
    EXPECT_TRUE(rows(*page).empty());
    EXPECT_TRUE(stored_names().empty());
    EXPECT_EQ(changes_, 1);
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
