// attempt: which errors a page action shows, under which title, and which
// ones leave the handler.

#include "tralvo/presentation/views/flows/page_action.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"

#include "support/gui/scripted_dialogs.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using gui::Shown;

// Checks attempt, which runs a body and turns the error families named as its template arguments
// into an error dialog with the given title and parent. A body that finishes hands its result
// back, a caught error gives an empty result, and other errors travel on to the caller. A bare
// ScriptedDialogs records what was shown, so no page or window is needed and the parents are plain
// strings.
const std::filesystem::filesystem_error kDiskFull(
    "tidak dapat menulis", "/tmp/x.csv", std::make_error_code(std::errc::no_space_on_device));

TEST(Attempt, AFinishedBodyShowsNothing) {
    gui::ScriptedDialogs dialogs;
    int runs = 0;
    // A body without a result gives true; the one below, which returns a string, gives that string
    // back.
    EXPECT_TRUE(attempt<std::exception>(dialogs, ".p", "Gagal menyimpan", [&] { ++runs; }));
    EXPECT_EQ(attempt<FileSystemError>(dialogs, ".p", "Gagal mengekspor",
                                       [] { return std::string("/tmp/a.csv"); }),
              "/tmp/a.csv");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(Attempt, ShowsAnErrorOfTheNamedFamiliesWithItsOwnText) {
    struct Case {
        const char* name;
        std::function<void()> fail;
        std::string text;
    };
    // The texts of the two standard errors are taken from what() because their wording belongs to
    // the library. The domain errors have fixed texts: the field "name" and "wajib diisi" become
    // "name: wajib diisi".
    const std::vector<Case> cases{
        {"validation error", [] { throw domain::ValidationError("name", "wajib diisi"); },
         "name: wajib diisi"},
        {"not found", [] { throw domain::NotFoundError("Ahli 'x' tidak ditemukan"); },
         "Ahli 'x' tidak ditemukan"},
        {"file system", [] { throw kDiskFull; }, kDiskFull.what()},
        {"system error",
         [] {
             // A plain system_error, not a filesystem_error, has to count as a FileSystemError
             // too.
             throw std::system_error(std::make_error_code(std::errc::permission_denied), "buka");
         },
         std::system_error(std::make_error_code(std::errc::permission_denied), "buka").what()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so that the list of errors holds this case's error alone.
        gui::ScriptedDialogs dialogs;
        // The CSV import's reader step.
        const std::optional<int> rows = attempt<FileSystemError, domain::AppError>(
            dialogs, ".page", "Gagal membaca berkas", [&] {
                // Each case throws here, so the 3 is never returned; it only makes the body one
                // with an int result.
                c.fail();
                return 3;
            });
        EXPECT_FALSE(rows);
        EXPECT_EQ(dialogs.errors(), (std::vector<Shown>{{"Gagal membaca berkas", c.text}}));
        EXPECT_EQ(dialogs.calls().at(0).parent, ".page");
    }

    // The form flow: every error.
    gui::ScriptedDialogs dialogs;
    // invalid_argument is outside the domain and file-system families and is caught only because
    // std::exception is named.
    EXPECT_FALSE(attempt<std::exception>(dialogs, ".p", "Gagal menyimpan", [] {
        throw std::invalid_argument("kode tidak dikenal");
    }));
    EXPECT_EQ(dialogs.errors(), (std::vector<Shown>{{"Gagal menyimpan", "kode tidak dikenal"}}));
}

TEST(Attempt, OtherErrorsLeaveUnshown) {
    gui::ScriptedDialogs dialogs;
    // CSV export catches file-system errors only.
    EXPECT_THROW(
        (void)attempt<FileSystemError>(dialogs, ".p", "Gagal mengekspor",
                                       [] { throw domain::AppError("Belum ada proyek aktif."); }),
        domain::AppError);
    // The service import catches AppError and file-system errors, not a
    // reader's decoding error or a Tcl error.
    const auto import_step = [&dialogs](const std::function<void()>& fail) {
        // Passes the body through unchanged, so both checks below run with the same two families.
        return attempt<domain::AppError, FileSystemError>(dialogs, ".p", "Gagal mengimpor", fail);
    };
    // std::system_error derives from runtime_error, not the other way round, so naming the
    // file-system family does not catch a plain runtime_error.
    EXPECT_THROW(import_step([] { throw std::runtime_error("bukan UTF-8"); }), std::runtime_error);
    EXPECT_THROW(import_step([] { throw tk::TclError("bad window path name"); }), tk::TclError);
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST(Attempt, TheErrorDialogOpensOutsideTheCatch) {
    gui::ScriptedDialogs dialogs;
    // The dialog itself throws while it is being shown. That error also derives from
    // std::exception, the family attempt is asked to catch, yet it must reach the caller.
    dialogs.during_next_call([] { throw std::runtime_error("dialog gagal"); });
    try {
        (void)attempt<std::exception>(dialogs, ".p", "Gagal menyimpan",
                                      [] { throw std::runtime_error("disk penuh"); });
        ADD_FAILURE() << "the dialog's own error was caught";
    } catch (const std::runtime_error& error) {
        // The two errors have different texts, which tells the dialog's error from the body's.
        EXPECT_STREQ(error.what(), "dialog gagal");
    }
    // The call was recorded before the dialog threw, so the body's error can still be read.
    ASSERT_EQ(dialogs.errors().size(), 1u);
    EXPECT_EQ(dialogs.errors()[0].message, "disk penuh");
}

}  // namespace
}  // namespace tralvo::presentation
