// The no-project note and the two guards, on the test page.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/views/flow_test_page.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using gui::DialogKind;
using gui::Shown;

using PageGuards = FlowTest;

// Checks what a page does when something it needs is absent: the project, the selection or a
// looked-up record. PageGuards is the plain fixture, so a test starts without a project and
// creates one only where it needs it. Changes made directly through the service reach the table
// only with a refresh, which the tests call themselves. The note is written on the page, while the
// guards answer with an error dialog and end the flow as Stopped.
TEST_F(PageGuards, WithoutAProjectTheTableEmptiesAndTheNoteSaysSo) {
    auto page = open_page();
    EXPECT_EQ(note(*page), "Belum ada proyek aktif \u2014 buat proyek di Dasbor");
    EXPECT_TRUE(rows(*page).empty());

    create_project();
    add_factor("Lokasi strategis");
    page->refresh();
    EXPECT_EQ(note(*page), "1 faktor");

    // The project goes: the rows of the last refresh go with it.
    service_.delete_project(*service_.active_project_id());
    bool also_emptied = false;
    // Called directly, without a refresh, so the old row is still in the table. The true result
    // says that there is no project, and the callback lets a page clear its other parts.
    EXPECT_TRUE(no_project_note(*page, page->table(), [&] { also_emptied = true; }));
    EXPECT_TRUE(rows(*page).empty());
    EXPECT_TRUE(also_emptied);
    EXPECT_EQ(note(*page), "Belum ada proyek aktif \u2014 buat proyek di Dasbor");
    EXPECT_TRUE(dialogs_->calls().empty());
}

TEST_F(PageGuards, WithoutAProjectAddImportAndExportAnswerWithTheNoProjectGuard) {
    auto page = open_page();
    EXPECT_EQ(page->on_add(), FlowEnd::Stopped);
    EXPECT_EQ(page->on_import(), FlowEnd::Stopped);
    EXPECT_EQ(page->on_export(), FlowEnd::Stopped);
    const Shown guard{"Belum ada proyek", "Buat proyek dahulu di Dasbor."};
    EXPECT_EQ(dialogs_->errors(), (std::vector<Shown>{guard, guard, guard}));
    // As many calls as errors, so the handlers opened nothing besides the guards.
    EXPECT_EQ(dialogs_->calls().size(), 3u) << "no form, no file dialog";
    for (const gui::DialogCall& call : dialogs_->calls())
        EXPECT_EQ(call.parent, page->path());
    EXPECT_EQ(changes_, 0);
}

TEST_F(PageGuards, WithoutASelectionEditAndDeleteAnswerWithTheSelectionGuard) {
    auto page = open_page();  // no project: the empty table has no selection
    // Edit looks at the selection, not the project: even without a project the message is about
    // the missing selection.
    EXPECT_EQ(page->on_edit(), FlowEnd::Stopped);
    create_project();
    add_factor("Lokasi strategis");
    page->refresh();
    // Now a row exists, but the refresh selects none.
    EXPECT_EQ(page->on_delete(), FlowEnd::Stopped);
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Belum dipilih", "Pilih faktor yang akan diubah."},
                                  {"Belum dipilih", "Pilih faktor yang akan dihapus."}}));
    EXPECT_TRUE(dialogs_->calls(DialogKind::Form).empty());
    EXPECT_TRUE(dialogs_->calls(DialogKind::Confirm).empty());
    EXPECT_EQ(service_.list_factors().size(), 1u);
}

TEST_F(PageGuards, TheRecordLookupTakesTheFirstMatchOrNone) {
    struct Record {
        std::string id;
        std::string name;
    };
    // The id "b" occurs twice, so the lookup has to return "Dua" and not "Dua lagi".
    const std::vector<Record> records{{"a", "Satu"}, {"b", "Dua"}, {"b", "Dua lagi"}};
    // Asserted because the next line dereferences the result.
    ASSERT_TRUE(find_record(records, "b"));
    EXPECT_EQ(find_record(records, "b")->name, "Dua");
    EXPECT_FALSE(find_record(records, "c"));
    EXPECT_FALSE(find_record(std::vector<Record>{}, "a"));
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
