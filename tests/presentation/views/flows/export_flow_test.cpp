// The export flow on the test page: the save dialog's request, the file
// written, the overwrite question for a name the suffix rule changes, and
// the errors it shows or leaves.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "presentation/views/flow_test_page.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using gui::DialogKind;
using gui::Shown;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Takes exports from the save dialog's answer to the file on disk, through the page's on_export()
// and through export_file() directly. The fixture stores a project whose name holds a slash and
// one factor, whose name identifies a written CSV, and keeps out_ as a scratch folder for chosen
// paths. A test queues the save path, and a yes or no where an overwrite question is due, before
// it starts the flow. It then compares the end value, the dialogs recorded and the files left
// behind.
class ExportFlowTest : public FlowTest {
  protected:
    void SetUp() override {
        // create_project() and add_factor() work on what the base fixture holds, so its setup has
        // to run before them.
        FlowTest::SetUp();
        create_project("Proyek A/B 2024");
        add_factor("Lokasi strategis");
    }

    std::string read(const fs::path& file) const {
        return test_support::TempHome::read(file).value_or("<none>");
    }

    test_support::TempDir out_;
};

TEST_F(ExportFlowTest, TheSaveDialogStartsInTheExportFolderWithTheSanitisedName) {
    auto page = open_page();
    // An empty path is how the save dialog reports a cancel.
    dialogs_->answer_save_file("");
    // Checked before the flow runs, so that the folder found afterwards is known to come from
    // on_export() and not from the fixture or from opening the page.
    EXPECT_FALSE(fs::exists(export_dir()));
    EXPECT_EQ(page->on_export(), FlowEnd::Cancelled);

    ASSERT_EQ(dialogs_->calls().size(), 1u) << "a cancel shows nothing";
    const tk::SaveFileRequest& request = dialogs_->calls()[0].save_file;
    // The proposed name is built from the project's name, where the slash cannot stay: "Proyek A/B
    // 2024" gives "faktor-Proyek A-B 2024.csv".
    EXPECT_EQ(request, (tk::SaveFileRequest{.parent = page->path(),
                                            .title = "Simpan faktor CSV",
                                            .initial_dir = export_dir().string(),
                                            .initial_file = "faktor-Proyek A-B 2024.csv",
                                            .default_extension = ".csv",
                                            .file_types = {{"Berkas CSV", "*.csv"}}}));
    EXPECT_TRUE(fs::is_directory(export_dir())) << "created for the dialog";
    EXPECT_TRUE(fs::is_empty(export_dir()));
    EXPECT_EQ(changes_, 0);
}

TEST_F(ExportFlowTest, WritesThePathTheExporterChoseAndSaysWhere) {
    auto page = open_page();
    const int refreshes = page->refreshes;
    // The typed suffix is not kept: data.txt is written as data.csv, and the message has to name
    // the path that was written, not the one that was typed.
    dialogs_->answer_save_file((out_.path() / "data.txt").string());
    EXPECT_EQ(page->on_export(), FlowEnd::Done);

    const fs::path written = out_.path() / "data.csv";
    EXPECT_THAT(read(written), HasSubstr("Lokasi strategis"));
    EXPECT_FALSE(fs::exists(out_.path() / "data.txt"));
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Ekspor selesai", "Berkas disimpan di:\n" + written.string()}}));
    EXPECT_TRUE(dialogs_->calls(DialogKind::Confirm).empty()) << "nothing to overwrite";
    EXPECT_EQ(page->refreshes, refreshes) << "an export changes no data";
    EXPECT_EQ(changes_, 0);
}

TEST_F(ExportFlowTest, AFileThatTheSuffixRuleWouldReplaceIsOnlyOverwrittenAfterAYes) {
    // The file that exists is data.csv but the name typed is data.txt, so the save dialog had no
    // reason to ask about a replacement. The flow has to ask by itself once it knows the final
    // name.
    test_support::TempHome::write(out_.path() / "data.csv", "lama");
    auto page = open_page();
    const std::string typed = (out_.path() / "data.txt").string();

    dialogs_->answer_save_file(typed);
    dialogs_->answer_confirm(false);
    EXPECT_EQ(page->on_export(), FlowEnd::Cancelled);
    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::Confirm);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].parent, page->path());
    EXPECT_EQ(asked[0].title, "Timpa berkas?");
    EXPECT_EQ(asked[0].message,
              "Berkas sudah ada:\n" + (out_.path() / "data.csv").string() + "\nTimpa berkas ini?");
    // The old content is still there, so the question came before the write and the no prevented
    // it.
    EXPECT_EQ(read(out_.path() / "data.csv"), "lama");
    EXPECT_TRUE(dialogs_->infos().empty());

    dialogs_->answer_save_file(typed);
    dialogs_->answer_confirm(true);
    EXPECT_EQ(page->on_export(), FlowEnd::Done);
    EXPECT_THAT(read(out_.path() / "data.csv"), HasSubstr("Lokasi strategis"));
    EXPECT_EQ(dialogs_->infos().size(), 1u);

    // The confirmed name itself: the save dialog has asked already.
    dialogs_->answer_save_file((out_.path() / "data.csv").string());
    EXPECT_EQ(page->on_export(), FlowEnd::Done);
    // The count stays at two, one question answered no and one answered yes, because the typed
    // name already equals the final one. Only the number of success messages rises, from 1 to 2.
    EXPECT_EQ(dialogs_->calls(DialogKind::Confirm).size(), 2u);
    EXPECT_EQ(dialogs_->infos().size(), 2u);
}

TEST_F(ExportFlowTest, AWriteThatFailsShowsGagalMengeksporWithTheSystemsText) {
    // An ordinary file stands where the path needs a folder, so opening anything below it fails
    // with "Not a directory". Unlike missing write permission, this also fails for a privileged
    // user.
    test_support::TempHome::write(out_.path() / "blok", "bukan folder");
    auto page = open_page();
    dialogs_->answer_save_file((out_.path() / "blok" / "data.csv").string());
    EXPECT_EQ(page->on_export(), FlowEnd::Failed);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal mengekspor");
    EXPECT_THAT(errors[0].message, HasSubstr("Not a directory"));
    EXPECT_TRUE(dialogs_->infos().empty());
}

TEST_F(ExportFlowTest, AnExportFolderThatCannotBeCreatedIsReportedBeforeTheDialog) {
    // A file takes the place of the export folder, so creating the folder fails. No save answer is
    // queued, because the flow must end before it opens that dialog.
    test_support::TempHome::write(export_dir(), "bukan folder");
    auto page = open_page();
    EXPECT_EQ(page->on_export(), FlowEnd::Failed);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal mengekspor");
    EXPECT_THAT(errors[0].message, HasSubstr("Not a directory"));
    EXPECT_TRUE(dialogs_->calls(DialogKind::SaveFile).empty());
}

TEST_F(ExportFlowTest, APageDestroyedWhileTheSaveDialogWaitsWritesNothing) {
    auto page = open_page();
    dialogs_->answer_save_file((out_.path() / "data.csv").string());
    // The answer is a usable path, but the page disappears while the dialog is open. The flow has
    // to notice this before it writes, and the single recorded call shows that no message follows
    // either.
    dialogs_->during_next_call([&page] { page->destroy(); });
    EXPECT_EQ(page->on_export(), FlowEnd::Stopped);
    EXPECT_FALSE(fs::exists(out_.path() / "data.csv"));
    EXPECT_EQ(dialogs_->calls().size(), 1u);
}

// The flow as the result page uses it: a fixed name, the PDF file type, and
// AppError shown as well; the CSV exports leave it to the handler.
TEST_F(ExportFlowTest, TheCaughtFamiliesAndTheFileKindAreThePagesChoice) {
    auto page = open_page();
    // The body only throws, so without the stated return type the lambda would be deduced to
    // return void instead of a path.
    const auto failing = [](const fs::path&) -> fs::path {
        throw domain::AppError("Pustaka PDF tidak dapat dimuat");
    };
    dialogs_->answer_save_file((out_.path() / "laporan").string());
    // FileSystemAndAppError makes the flow turn the writer's AppError into a dialog and a Failed
    // end, with the exception's text as the message.
    EXPECT_EQ(export_file(*page, {.title = "Simpan laporan PDF",
                                  .initial_file = "laporan-swot.pdf",
                                  .write = failing,
                                  .kind = ExportKind::Pdf,
                                  .catches = ExportCatches::FileSystemAndAppError}),
              FlowEnd::Failed);
    const tk::SaveFileRequest& request = dialogs_->calls().at(0).save_file;
    EXPECT_EQ(request.initial_file, "laporan-swot.pdf");
    EXPECT_EQ(request.default_extension, ".pdf");
    EXPECT_EQ(request.file_types, (std::vector<tk::FileType>{{"Berkas PDF", "*.pdf"}}));
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Gagal mengekspor", "Pustaka PDF tidak dapat dimuat"}}));

    dialogs_->answer_save_file((out_.path() / "hasil.csv").string());
    // With .kind and .catches left out, the defaults apply and the same AppError leaves
    // export_file(). The error count after it stays at one, which is the dialog of the first call.
    EXPECT_THROW((void)export_file(*page, {.title = "Simpan berkas CSV",
                                           .initial_file = "hasil-swot.csv",
                                           .write = failing}),
                 domain::AppError);
    EXPECT_EQ(dialogs_->errors().size(), 1u);
}

TEST_F(ExportFlowTest, ThePdfSuffixRuleAsksBeforeReplacingAnotherFile) {
    test_support::TempHome::write(out_.path() / "laporan.pdf", "lama");
    auto page = open_page();
    bool wrote = false;
    // The name has no suffix, and the PDF kind makes it laporan.pdf, which exists already. The
    // question therefore names that path and not the typed one.
    dialogs_->answer_save_file((out_.path() / "laporan").string());
    dialogs_->answer_confirm(false);
    EXPECT_EQ(export_file(*page, {.title = "Simpan laporan PDF",
                                  .initial_file = "laporan-swot.pdf",
                                  .write =
                                      [&](const fs::path& path) {
                                          wrote = true;
                                          return path;
                                      },
                                  .kind = ExportKind::Pdf}),
              FlowEnd::Cancelled);
    // The flag is set only inside the writer, so false here means that the question was settled
    // before the writer was called.
    EXPECT_FALSE(wrote);
    EXPECT_THAT(dialogs_->calls(DialogKind::Confirm).at(0).message,
                StartsWith("Berkas sudah ada:\n" + (out_.path() / "laporan.pdf").string()));
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
