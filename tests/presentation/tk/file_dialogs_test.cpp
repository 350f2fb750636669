// File dialogs: Tk's own, driven like a user would, and the test fake.

#include <filesystem>

#include <gtest/gtest.h>

#include "tralvo/presentation/tk/tk.hpp"

#include "support/gui/fake_file_dialogs.hpp"
#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::tk {
namespace {

using FileDialogTest = gui_test::GuiTest;

const std::vector<FileType> kCsv = {{"Berkas CSV", "*.csv"}};

std::string export_dir() {
    const auto dir = std::filesystem::path(testing::TempDir()) / "ekspor dir [x]";
    std::filesystem::create_directories(dir);
    return dir.string();
}

TEST_F(FileDialogTest, TkSaveDialogGetsEveryOptionAndAnswersThePath) {
    const std::string dir = export_dir();
    std::string answer = "-";
    std::string title;
    const bool ok = gui_test::run_modal(
        [&] {
            answer = file_dialogs().ask_save(
                {".", "Simpan faktor CSV", dir, "faktor-{Proyek} $1.csv", ".csv", kCsv});
        },
        [&](const std::string& dialog) {
            title = call("wm", "title", dialog).str();
            gui_test::key(dialog + ".contents.f2.ent", "Return");
        });
    EXPECT_TRUE(ok);
    EXPECT_EQ(title, "Simpan faktor CSV");
    EXPECT_EQ(answer, (std::filesystem::path(dir) / "faktor-{Proyek} $1.csv").string());
}

TEST_F(FileDialogTest, TkDialogsAnswerNothingWhenCancelled) {
    std::string saved = "-";
    std::string opened = "-";
    EXPECT_TRUE(gui_test::run_modal(
        [&] {
            saved = file_dialogs().ask_save({".", "Simpan", export_dir(), "a.csv", ".csv", kCsv});
        },
        [](const std::string& dialog) { gui_test::key(dialog, "Escape"); }));
    EXPECT_TRUE(gui_test::run_modal(
        [&] {
            opened = file_dialogs().ask_open({".", "Pilih berkas CSV faktor", export_dir(), kCsv});
        },
        [](const std::string& dialog) { gui_test::key(dialog, "Escape"); }));
    EXPECT_EQ(saved, "");
    EXPECT_EQ(opened, "");
}

TEST_F(FileDialogTest, FakeRecordsRequestsAndAnswersInOrder) {
    {
        gui_test::FakeFileDialogs fake;
        fake.answer_save("/tmp/one.csv");
        fake.answer_open("/tmp/in.csv");
        EXPECT_EQ(file_dialogs().ask_save({".", "Simpan", "/tmp", "x.csv", ".csv", kCsv}),
                  "/tmp/one.csv");
        EXPECT_EQ(file_dialogs().ask_save({".", "Lagi", "/tmp", "", "", {}}),
                  "");  // no answer left
        EXPECT_EQ(file_dialogs().ask_open({".", "Pilih", "/tmp", kCsv}), "/tmp/in.csv");
        ASSERT_EQ(fake.save_requests.size(), 2u);
        EXPECT_EQ(fake.save_requests[0].initial_file, "x.csv");
        EXPECT_EQ(fake.save_requests[1].title, "Lagi");
        ASSERT_EQ(fake.open_requests.size(), 1u);
        EXPECT_EQ(fake.open_requests[0].file_types[0].pattern, "*.csv");
    }
    EXPECT_NE(dynamic_cast<TkFileDialogs*>(&file_dialogs()), nullptr);
}

}  // namespace
}  // namespace tralvo::presentation::tk
