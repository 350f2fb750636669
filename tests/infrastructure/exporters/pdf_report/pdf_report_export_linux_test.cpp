// Where the report goes when the chosen path is a symbolic link, and a
// report that the user may not write: what only POSIX can stage here.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <system_error>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_exporter.hpp"

#include "report_fixture.hpp"
#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::exporters::testing {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

using ::tralvo::test_support::names_in;

// A file that cannot be read gives a marker text instead of stopping the test, so the comparison
// that follows fails and shows it.
std::string read(const fs::path& file) {
    return test_support::TempHome::read(file).value_or("<unreadable>");
}

TEST(ReportExport, ALinkIsFollowedAndTheFileItNamesReplaced) {
    const TempDir dir;
    const domain::Project project = project_of(2);
    const domain::SwotResult result = calculate(project);
    fs::create_directories(dir.path() / "asli");
    fs::create_directories(dir.path() / "pintasan");
    const fs::path real = dir.path() / "asli" / "laporan.pdf";
    const fs::path link = dir.path() / "pintasan" / "laporan.pdf";
    std::ofstream(real) << "laporan lama";
    // A relative link target is resolved from the folder that holds the link, so "../asli" leads
    // from "pintasan" to its sibling, whatever the working directory is.
    fs::create_symlink("../asli/laporan.pdf", link);

    // The caller gets back the path it chose, not the one the link leads to. The link must also
    // survive: renaming a finished file onto the link itself would replace the link and leave the
    // old report in "asli".
    EXPECT_EQ(export_report_pdf(link, project, result, fixed_now), link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(read(real).starts_with("%PDF-"));
    // One name in each folder shows that no temporary file stays behind, neither beside the real
    // report nor beside the link.
    EXPECT_EQ(names_in(dir.path() / "asli"), std::set<std::string>{"laporan.pdf"});
    EXPECT_EQ(names_in(dir.path() / "pintasan"), std::set<std::string>{"laporan.pdf"});

    // A link to a report not written yet: the report appears where it
    // points.
    const fs::path ahead = dir.path() / "pintasan" / "baru.pdf";
    // This target is absolute and does not exist yet, so the exporter has to follow a link whose
    // end cannot be looked up as a file.
    fs::create_symlink(dir.path() / "asli" / "baru.pdf", ahead);
    export_report_pdf(ahead, project, result, fixed_now);
    EXPECT_TRUE(fs::is_symlink(ahead));
    EXPECT_TRUE(read(dir.path() / "asli" / "baru.pdf").starts_with("%PDF-"));
}

TEST(ReportExport, AReportTheUserMayNotWriteIsRefusedBeforeAnythingIsWritten) {
    const TempDir dir;
    const domain::Project project = project_of(2);
    const domain::SwotResult result = calculate(project);
    // A folder everyone may write, holding a report of another user that
    // only its owner may write, and a CSV export of the same kind.
    const fs::path folder = dir.path() / "bersama";
    fs::create_directories(folder);
    // Passing through a folder needs its execute bit, so without this the child's other user could
    // not reach "bersama" at all, and the refusal would say nothing about the report's own
    // permissions.
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec,
                    fs::perm_options::add);
    // Renaming over a file needs write permission on the folder, not on the file. In this folder a
    // rename would succeed even for a read-only report, so the refusal has to come from a look at
    // the report itself.
    fs::permissions(folder, fs::perms::all);
    const fs::path report = folder / "laporan.pdf";
    const fs::path csv = folder / "faktor.csv";
    std::ofstream(report) << "laporan orang lain";
    std::ofstream(csv) << "ekspor orang lain";
    fs::permissions(report, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                fs::perms::others_read);
    fs::permissions(csv, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                             fs::perms::others_read);
    struct stat before {};
    ASSERT_EQ(::stat(report.c_str(), &before), 0);

    // Turns the outcome into a value: the code of a filesystem_error, or an empty code when the
    // export went through. Exceptions of other kinds pass on to the caller.
    const auto code_of = [](const std::function<void()>& export_file) {
        try {
            export_file();
        } catch (const fs::filesystem_error& e) {
            return e.code();
        }
        return std::error_code();
    };
    const int status = test_support::in_child([&] {
        // The group is changed first, because after setuid has given up root the process may no
        // longer change it. Result 3 tells a failed switch apart from 1, an export that was not
        // refused as expected.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 3;
        const std::error_code pdf =
            code_of([&] { export_report_pdf(report, project, result, fixed_now); });
        const std::error_code from_csv = code_of([&] { export_factors_csv(csv, project); });
        // Comparing with std::errc goes through the portable error condition, so a system code
        // such as EACCES matches too.
        return pdf == std::errc::permission_denied && from_csv == std::errc::permission_denied ? 0
                                                                                               : 1;
    });
    EXPECT_EQ(status, 0);
    struct stat after {};
    ASSERT_EQ(::stat(report.c_str(), &after), 0);
    EXPECT_EQ(read(report), "laporan orang lain");
    EXPECT_EQ(after.st_uid, before.st_uid);
    // The same inode means the file was not swapped for a new one with equal text; the owner check
    // above would also notice a copy made by the other user.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(names_in(folder), (std::set<std::string>{"faktor.csv", "laporan.pdf"}));
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters::testing
