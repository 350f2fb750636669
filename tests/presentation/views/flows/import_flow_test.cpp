// The import flow on the test page: the open dialog's request, the reader's
// and the service's errors under their titles, and the order of reload,
// change report and confirmation.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "presentation/views/flow_test_page.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using gui::DialogKind;
using gui::Shown;
using ::testing::HasSubstr;

// Runs a page's import from the chosen path to the confirmation, with scripted dialogs in place of
// real ones. Each test queues the open dialog's answer first, then calls on_import and compares
// its FlowEnd with the dialogs shown, the table's rows, the stored names and the number of changes
// reported. The export folder, the read, the service and the page's own lifetime fail in turn, two
// of them from inside the open dialog.
constexpr const char* kFiveRows =
    "kode,faktor\n"
    "S,Lokasi strategis\n"
    "W,\n"
    "O,Pasar baru\n"
    ",\n"
    "T,Pesaing baru\n";

class ImportFlowTest : public FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        // Without an active project on_import ends as Stopped before it asks for a file, so no
        // test here would get as far as the dialog.
        create_project();
    }

    test_support::TempDir in_;
};

TEST_F(ImportFlowTest, TheOpenDialogStartsInTheExportFolderAndACancelChangesNothing) {
    auto page = open_page();
    // Counted after the page has opened, so refreshes made during opening do not matter.
    const int refreshes = page->refreshes;
    dialogs_->answer_open_file("");
    EXPECT_EQ(page->on_import(), FlowEnd::Cancelled);
    ASSERT_EQ(dialogs_->calls().size(), 1u);
    EXPECT_EQ(dialogs_->calls()[0].open_file,
              (tk::OpenFileRequest{.parent = page->path(),
                                   .title = "Pilih berkas CSV faktor",
                                   .initial_dir = export_dir().string(),
                                   .file_types = {{"Berkas CSV", "*.csv"}}}));
    // The folder is made before the dialog opens, so it is there even after a cancel.
    EXPECT_TRUE(fs::is_directory(export_dir()));
    EXPECT_EQ(page->refreshes, refreshes);
    EXPECT_EQ(changes_, 0);
}

TEST_F(ImportFlowTest, ASuccessReloadsAndReportsBeforeItsConfirmation) {
    auto page = open_page();
    dialogs_->answer_open_file(in_.write("faktor.csv", kFiveRows).string());
    EXPECT_EQ(page->on_import(), FlowEnd::Done);

    // Of the five data rows, W has no factor name and the fourth is blank, so S, O and T remain in
    // file order: 3 added and 2 skipped.
    const std::vector<std::string> imported{"Lokasi strategis", "Pasar baru", "Pesaing baru"};
    EXPECT_EQ(rows(*page), imported);
    EXPECT_EQ(stored_names(), imported);
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Impor selesai", "3 faktor ditambahkan, 2 baris dilewati."}}));
    EXPECT_EQ(changes_, 1);
    // Taken at the moment the change was reported; a count of 2 would mean the confirmation came
    // first.
    EXPECT_EQ(dialogs_at_change_, 1u) << "only the open dialog had been shown";
    EXPECT_EQ(rows_at_change_, imported) << "the rows were reloaded first";
}

TEST_F(ImportFlowTest, APagesOwnReloadTakesThePlaceOfItsRefresh) {
    auto page = open_page();
    const int refreshes = page->refreshes;
    int reloads = 0;
    dialogs_->answer_open_file(in_.write("faktor.csv", kFiveRows).string());
    // The callable runs instead of the page's refresh, not in addition to it, so the refresh count
    // below stays put.
    EXPECT_EQ(page->on_import([&reloads] { ++reloads; }), FlowEnd::Done);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(page->refreshes, refreshes);
    EXPECT_EQ(changes_, 1);
}

TEST_F(ImportFlowTest, AFileTheReaderRejectsShowsGagalMembacaBerkas) {
    // A factor from before the import shows that a rejected file neither adds rows nor removes
    // existing ones.
    add_factor("Ada");
    auto page = open_page();
    dialogs_->answer_open_file(in_.write("salah.csv", "kode,keterangan\nS,x\n").string());
    EXPECT_EQ(page->on_import(), FlowEnd::Failed);
    // This path is never written, so the read itself fails, whereas the first file opens but lacks
    // the factor column.
    dialogs_->answer_open_file((in_.path() / "tidak-ada.csv").string());
    EXPECT_EQ(page->on_import(), FlowEnd::Failed);

    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], (Shown{"Gagal membaca berkas",
                                "berkas: kolom 'Faktor' tidak ditemukan pada berkas CSV"}));
    EXPECT_EQ(errors[1].title, "Gagal membaca berkas");
    EXPECT_THAT(errors[1].message, HasSubstr("berkas: gagal membaca berkas: "));
    EXPECT_EQ(rows(*page), std::vector<std::string>{"Ada"});
    EXPECT_EQ(stored_names(), std::vector<std::string>{"Ada"});
    EXPECT_EQ(changes_, 0);
}

TEST_F(ImportFlowTest, ASaveThatFailsShowsGagalMengimporWithTheSystemsText) {
    add_factor("Ada");
    auto page = open_page();
    const int refreshes = page->refreshes;
    dialogs_->answer_open_file(in_.write("faktor.csv", kFiveRows).string());
    // Broken only now, because adding the factor and opening the page need a working store.
    break_store();
    EXPECT_EQ(page->on_import(), FlowEnd::Failed);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal mengimpor");
    EXPECT_THAT(errors[0].message, HasSubstr("Not a directory"));
    EXPECT_TRUE(dialogs_->infos().empty());
    // The page refreshes even though the save failed, since the service's memory has already
    // changed and the table has to match it.
    EXPECT_EQ(page->refreshes, refreshes + 1);
    EXPECT_EQ(rows(*page).size(), 1u + 3u) << "the rows whose save failed are in memory";
    EXPECT_EQ(changes_, 0);
}

TEST_F(ImportFlowTest, AnImportTheServiceRefusesShowsGagalMengimpor) {
    auto page = open_page();
    dialogs_->answer_open_file(in_.write("faktor.csv", kFiveRows).string());
    // Runs while the open dialog is up: the project passes the guard at the start of the flow and
    // is gone when the service is asked to import. The file reads without error, so the title is
    // the import's, not the reader's.
    dialogs_->during_next_call([this] { service_.delete_project(*service_.active_project_id()); });
    EXPECT_EQ(page->on_import(), FlowEnd::Failed);
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{
                  {"Gagal mengimpor", "Belum ada proyek aktif. Buat proyek terlebih dahulu."}}));
    EXPECT_EQ(changes_, 0);
}

TEST_F(ImportFlowTest, AnExportFolderThatCannotBeCreatedIsReportedBeforeTheDialog) {
    // An ordinary file takes the folder's path, so creating the folder fails.
    test_support::TempHome::write(export_dir(), "bukan folder");
    auto page = open_page();
    EXPECT_EQ(page->on_import(), FlowEnd::Failed);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal membaca berkas");
    EXPECT_THAT(errors[0].message, HasSubstr("Not a directory"));
    EXPECT_TRUE(dialogs_->calls(DialogKind::OpenFile).empty());
}

TEST_F(ImportFlowTest, APageDestroyedWhileTheOpenDialogWaitsImportsNothing) {
    auto page = open_page();
    dialogs_->answer_open_file(in_.write("faktor.csv", kFiveRows).string());
    // The dialog still returns a valid path after this, so the flow has to notice by itself that
    // the page is gone.
    dialogs_->during_next_call([&page] { page->destroy(); });
    EXPECT_EQ(page->on_import(), FlowEnd::Stopped);
    EXPECT_TRUE(service_.list_factors().empty());
    // Only the open dialog: neither an error nor a confirmation follows for a page that no longer
    // exists.
    EXPECT_EQ(dialogs_->calls().size(), 1u);
    EXPECT_EQ(changes_, 0);
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
