/*
 * Checks how force_suffix gives the last part of a path the wanted ending. The text from the last
 * dot on is replaced, unless it already equals the ending in either letter case. The folder part
 * stays as given, and a path without a last part is refused with an exception.
 */
#include "tralvo/infrastructure/exporters/file_names.hpp"

#include <filesystem>

#include <gtest/gtest.h>

namespace tralvo::infrastructure::exporters {
namespace {

namespace fs = std::filesystem;

TEST(ForceSuffix, RenamesByTheLastDotIgnoringLeadingDots) {
    const struct {
        const char* given;
        const char* suffix;
        const char* written;
    } cases[] = {
        {"faktor-proyek", ".csv", "faktor-proyek.csv"},
        {"faktor-proyek.csv", ".csv", "faktor-proyek.csv"},
        {"faktor-proyek.CSV", ".csv", "faktor-proyek.CSV"},
        {"faktor-proyek.Csv", ".csv", "faktor-proyek.Csv"},
        {"faktor-proyek.txt", ".csv", "faktor-proyek.csv"},
        {"hasil.csv.txt", ".csv", "hasil.csv.csv"},
        {"hasil revisi.2", ".csv", "hasil revisi.csv"},
        {"hasil.", ".csv", "hasil.csv"},
        {".csv", ".csv", ".csv.csv"},
        {"..hasil", ".csv", "..hasil.csv"},
        {"..a.b", ".csv", "..a.csv"},
        {"a..b", ".csv", "a..csv"},
        {"...", ".csv", "....csv"},
        {"laporan 2024.01 (pdf)", ".pdf", "laporan 2024.pdf"},
        {"laporan.PDF", ".pdf", "laporan.PDF"},
        {"laporan.csv", ".pdf", "laporan.pdf"},
        {"Ringkasan \xCE\xA3.xlsx", ".csv", "Ringkasan \xCE\xA3.csv"},
    };
    for (const auto& c : cases) {
        // Dots at the very start do not begin a suffix: "..hasil" has none and gains ".csv", while
        // "..a.b" is cut at its last dot to "..a" and becomes "..a.csv".
        EXPECT_EQ(force_suffix(fs::path(c.given), c.suffix), fs::path(c.written)) << c.given;
    }
}

TEST(ForceSuffix, KeepsTheFolderPart) {
    EXPECT_EQ(force_suffix("/tmp/ekspor.d/hasil", ".csv"), fs::path("/tmp/ekspor.d/hasil.csv"));
    // The dot in the folder ".csv" must not count; only "data.txt" is cut.
    EXPECT_EQ(force_suffix("ekspor/.csv/data.txt", ".csv"), fs::path("ekspor/.csv/data.csv"));
}

TEST(ForceSuffix, RefusesAPathWithoutAFileName) {
    for (const char* given : {"", "/", "ekspor/"}) {
        try {
            force_suffix(given, ".csv");
            ADD_FAILURE() << "accepted '" << given << "'";
        } catch (const fs::filesystem_error& e) {
            // Two error codes are equal only if category and number both match, so the exception
            // must carry invalid_argument in the generic category.
            EXPECT_EQ(e.code(), std::make_error_code(std::errc::invalid_argument)) << given;
        }
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters
