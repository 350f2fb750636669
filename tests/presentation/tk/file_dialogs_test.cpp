// Tk's file dialogs, driven like a user would.

#include <filesystem>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::tk {
namespace {

namespace gui = test_support::gui;

using FileDialogTest = gui::GuiTest;

const std::vector<FileType> kCsv = {{"Berkas CSV", "*.csv"}};

std::string export_dir() {
    // The space and the brackets in the name would split a word or start a command if the path
    // were pasted into a script. Creating the directory again does no harm, so the tests can share
    // it.
    const auto dir = std::filesystem::path(testing::TempDir()) / "ekspor dir [x]";
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST_F(FileDialogTest, TkSaveDialogGetsEveryOptionAndAnswersThePath) {
    const std::string dir = export_dir();
    std::string answer = "-";
    std::string title;
    // The first function blocks while the dialog is open, so the second one, which gets the
    // dialog's path, has to do the user's part meanwhile.
    const bool ok = gui::run_modal(
        [&] {
            answer = ask_save_file(
                {".", "Simpan faktor CSV", dir, "faktor-{Proyek} $1.csv", ".csv", kCsv});
        },
        [&](const std::string& dialog) {
            // The title is read before Return closes the dialog and its window goes. The entry
            // path belongs to the inside of Tk's own scripted dialog, so this step depends on that
            // layout.
            title = call("wm", "title", dialog).str();
            gui::key(dialog + ".contents.f2.ent", "Return");
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(title, "Simpan faktor CSV");
    // The suggested name already ends in .csv, so the default extension must not be added a second
    // time.
    EXPECT_EQ(answer, (std::filesystem::path(dir) / "faktor-{Proyek} $1.csv").string());
}

TEST_F(FileDialogTest, TkDialogsAnswerNothingWhenCancelled) {
    // Cancelling answers an empty string, so the variables start as "-" to tell that answer from a
    // call that never assigned one.
    std::string saved = "-";
    std::string opened = "-";
    EXPECT_TRUE(gui::run_modal(
        [&] {
            saved = ask_save_file({".", "Simpan", export_dir(), "a.csv", ".csv", kCsv});
        },
        [](const std::string& dialog) { gui::key(dialog, "Escape"); }));
    EXPECT_TRUE(gui::run_modal(
        [&] {
            opened = ask_open_file({".", "Pilih berkas CSV faktor", export_dir(), kCsv});
        },
        [](const std::string& dialog) { gui::key(dialog, "Escape"); }));
    EXPECT_EQ(saved, "");
    EXPECT_EQ(opened, "");
}

}  // namespace
}  // namespace tralvo::presentation::tk
