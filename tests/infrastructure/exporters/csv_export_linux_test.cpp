// What only POSIX can stage for a CSV export over an earlier file: a write
// that the file-size limit stops part-way, and a file reached through a
// symbolic link.

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/child_process.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

namespace fs = std::filesystem;
using test_support::names_in;
using test_support::TempDir;

// Three columns and one row, so it cannot be mistaken for a new export, whose header has five
// columns.
constexpr std::string_view kEarlier = "\xEF\xBB\xBFkode,kategori,faktor\r\nS,Kekuatan,Lama\r\n";

// A project whose factor export is some 40 KB long.
domain::Project long_project() {
    std::vector<domain::Factor> factors;
    // The last row takes 91 bytes: 28 up to the description, 60 for it, then a comma and CR LF.
    // 500 such rows go far beyond the 4096 bytes that the first test allows.
    for (int i = 0; i < 500; ++i) {
        factors.emplace_back("f" + std::to_string(i), domain::FactorCategory::STRENGTH,
                             "Faktor nomor " + std::to_string(i), std::string(60, 'd'), "", i);
    }
    return domain::Project("p", "Proyek", "", domain::RatingScale::SKALA_1_4,
                           domain::AggregationMethod::ARITMATIK, domain::WeightInputMode::RELATIF,
                           std::move(factors));
}

std::string read(const fs::path& file) {
    return test_support::TempHome::read(file).value_or("<unreadable>");
}

TEST(CsvExportFailure, AWriteStoppedPartWayLeavesTheEarlierFileWholeAndNoPartialFile) {
    utils::setup_logging();
    const TempDir dir;
    const fs::path file = dir.write("faktor.csv", kEarlier);
    const domain::Project project = long_project();

    // The limit and the ignored signal stay in the child process, so the test itself can still
    // write the full export further down.
    const int status = test_support::in_child([&] {
        // By default SIGXFSZ ends the process. When it is ignored, the write beyond the limit
        // fails with EFBIG instead, and the export can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
        try {
            export_factors_csv(file, project);
        } catch (const fs::filesystem_error& e) {
            // 0 stands for the expected error, 1 for another file-system error, 2 for an export
            // that went through and 3 for a limit that could not be set.
            return e.code() == std::errc::file_too_large ? 0 : 1;
        }
        return 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read(file), kEarlier);
    // A temporary file left behind would show up here as a second name.
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"faktor.csv"});

    // Without the limit the export replaces it whole.
    export_factors_csv(file, project);
    EXPECT_TRUE(read(file).ends_with("Faktor nomor 499," + std::string(60, 'd') + ",\r\n"));
}

TEST(CsvExportFailure, ALinkIsFollowedAndTheFileItNamesReplaced) {
    utils::setup_logging();
    const TempDir dir;
    fs::create_directories(dir.path() / "asli");
    const fs::path real = dir.write("asli/faktor.csv", kEarlier);
    const fs::path link = dir.path() / "faktor.csv";
    // The target is relative, so it is resolved from the folder of the link and not from the
    // working directory.
    fs::create_symlink("asli/faktor.csv", link);

    // The result is the path the caller gave, not the one the link leads to.
    EXPECT_EQ(export_factors_csv(link, long_project()), link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(read(real).starts_with("\xEF\xBB\xBFkode,kategori,faktor,deskripsi,tindakan\r\n"));
    EXPECT_EQ(names_in(dir.path() / "asli"), std::set<std::string>{"faktor.csv"});
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters
