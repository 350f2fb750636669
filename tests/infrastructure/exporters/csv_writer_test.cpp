/*
 * Checks the layer below the exporters: how cells become CSV bytes and how those bytes reach a
 * file. append_csv_row is tested on its own with a table of rows, while write_rows collects rows
 * in a CsvFile and writes them in one call. The file tests cover the suffix, missing folders,
 * replacement and failures.
 */
#include "tralvo/infrastructure/exporters/csv_writer.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/environment.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::exporters {
namespace {

namespace fs = std::filesystem;
using test_support::TempHome;

fs::path write_rows(const fs::path& path, const std::vector<CsvRow>& rows) {
    CsvFile file;
    for (const CsvRow& row : rows)
        file.row(row);
    return file.write(path);
}

TEST(CsvWriter, QuotesOnlyWhatNeedsQuotes) {
    // A row without cells is a bare CR LF, so a row with one empty cell is written as a pair of
    // quotes to stay distinct from it. Two empty cells need no quotes, since the comma already
    // shows them. Semicolons, tabs and outer blanks do not cause quoting either.
    const struct {
        CsvRow row;
        std::string_view bytes;
    } cases[] = {
        {{}, "\r\n"},
        {{""}, "\"\"\r\n"},
        {{"", ""}, ",\r\n"},
        {{"kode", "kategori"}, "kode,kategori\r\n"},
        {{"a,b"}, "\"a,b\"\r\n"},
        {{"x\"y"}, "\"x\"\"y\"\r\n"},
        {{"two\nlines", "z"}, "\"two\nlines\",z\r\n"},  // the inner LF stays a lone LF
        {{"cr\r"}, "\"cr\r\"\r\n"},
        {{" lead ", "a;b", "tab\t"}, " lead ,a;b,tab\t\r\n"},
        {{"0,2500"}, "\"0,2500\"\r\n"},
        // Cells that a spreadsheet could take for formulas are written as they are.
        {{"=1+2", "+3", "-4", "@x"}, "=1+2,+3,-4,@x\r\n"},
        {{"SO \xE2\x80\x94 Agresif", "\xCE\xA3"}, "SO \xE2\x80\x94 Agresif,\xCE\xA3\r\n"},
    };
    for (const auto& c : cases) {
        std::string out;
        append_csv_row(out, c.row);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(CsvWriter, WritesAByteOrderMarkAndReturnsThePathWithItsSuffix) {
    TempHome home;
    const fs::path written = write_rows(home.path() / "faktor-proyek", {{"kode", "faktor"}});
    EXPECT_EQ(written, home.path() / "faktor-proyek.csv");
    EXPECT_EQ(TempHome::read(written),
              "\xEF\xBB\xBF"
              "kode,faktor\r\n");
    // The suffix belongs to the file that is created, so nothing may appear under the bare name.
    EXPECT_FALSE(fs::exists(home.path() / "faktor-proyek"));

    // Without any rows the file is still written and holds just the mark.
    const fs::path upper = write_rows(home.path() / "HASIL.CSV", {});
    EXPECT_EQ(upper, home.path() / "HASIL.CSV");
    EXPECT_EQ(TempHome::read(upper), "\xEF\xBB\xBF");
}

TEST(CsvWriter, CreatesMissingFoldersAndReplacesAnEarlierFile) {
    TempHome home;
    const fs::path target = home.path() / "ekspor" / "2026" / "juni" / "hasil.csv";
    // The first version is longer than the second, so bytes left over from it would show in the
    // comparison.
    write_rows(target, {{"a long first version"}, {"with two rows"}});
    write_rows(target, {{"b"}});
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_EQ(TempHome::read(target),
              "\xEF\xBB\xBF"
              "b\r\n");
}

TEST(CsvWriter, PassesFileSystemFailuresOnAndLeavesNoFile) {
    TempHome home;
    // Two obstacles: a folder that already has the name of the target, and a plain file where a
    // parent folder would be needed.
    fs::create_directories(home.path() / "folder.csv");
    TempHome::write(home.path() / "berkas", "not a folder");

    const struct {
        fs::path path;
        std::error_condition code;
    } cases[] = {
        {home.path() / "folder.csv",
         test_support::folder_as_file_system_error().default_error_condition()},
        {home.path() / "berkas" / "hasil.csv", std::errc::not_a_directory},
        {home.path() / "baru" / "", std::errc::invalid_argument},
    };
    for (const auto& c : cases) {
        try {
            write_rows(c.path, {{"x"}});
            ADD_FAILURE() << c.path;
        } catch (const fs::filesystem_error& e) {
            // Comparing conditions instead of raw codes keeps the check independent of the
            // platform's own error numbers.
            EXPECT_EQ(e.code().default_error_condition(), c.code) << c.path << ": " << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(home.path() / "baru"));  // nothing made for a path without a name
    EXPECT_TRUE(fs::is_directory(home.path() / "folder.csv"));
    // The two obstacles are all that may remain, so a failed write leaves no temporary file beside
    // them.
    EXPECT_EQ(test_support::names_in(home.path()), (std::set<std::string>{"berkas", "folder.csv"}));
}

}  // namespace
}  // namespace tralvo::infrastructure::exporters
