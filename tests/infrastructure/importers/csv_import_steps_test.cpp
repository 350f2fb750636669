/*
 * Tests the single steps of a CSV import, from raw bytes to cell values. The steps build on each
 * other: read_import_text yields clean lines, open_reader picks the delimiter and reads the
 * header, header_map normalizes the header names, find_column resolves a list of accepted names to
 * a column, and value takes that column's cell from a record. Most tests run one step over a table
 * of cases and print the input on failure; the tests of file reading work in a temporary home.
 */
#include "tralvo/infrastructure/importers/csv_import_steps.hpp"

#include <cmath>
#include <filesystem>
#include <limits>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "support/environment.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::importers::detail {
namespace {

using domain::FactorCategory;

TEST(CsvImportSteps, NormalizeTrimsFoldsAndJoinsWhiteSpaceRuns) {
    // The third name is split into two literals because a hex escape swallows all hex digits after
    // it: \x9F directly before E would read as \x9FE. The blanks around it are U+00A0 and U+3000,
    // so trimming must go beyond ASCII, and ß must fold to "ss", which plain lower-casing would
    // not do.
    const struct {
        std::string_view name;
        std::string_view normalized;
    } cases[] = {
        {"  Nama   FAKTOR ", "nama faktor"},
        {"faktor\tbobot\trating", "faktor bobot rating"},
        {"\xC2\xA0STRA\xC3\x9F"
         "E\xE3\x80\x80",
         "strasse"},  // no-break spaces, ß
        {"Kode", "kode"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalize(c.name), c.normalized) << c.name;
}

TEST(CsvImportSteps, ParseNumberReadsADecimalCommaAndNothingElseNew) {
    const double inf = std::numeric_limits<double>::infinity();
    // A comma may open or close the number, as in ",5" and "5,". A single underscore between
    // digits is allowed, 1e400 overflows to infinity instead of being refused, and the last text
    // is 1,5 in Arabic-Indic digits.
    const struct {
        std::string_view text;
        double value;
    } accepted[] = {
        {"1,5", 1.5},  {",5", 0.5},    {"5,", 5.0},    {"-2", -2.0},
        {"1e3", 1000}, {"1_0", 10.0},  {"1e400", inf}, {" 0,25 ", 0.25},
        {"+3", 3.0},   {"-INF", -inf}, {"2.5", 2.5},   {"\xD9\xA1,\xD9\xA5", 1.5},
    };
    for (const auto& c : accepted) {
        const auto v = parse_number(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // Checked apart from the table because NaN is unequal to itself, so EXPECT_EQ could not
    // confirm it.
    const auto nan = parse_number("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));

    // A text with both a point and a comma is refused in either order, so neither mark is ever
    // taken for a thousands separator.
    for (std::string_view text :
         {"1.234,5", "1,234.5", "abc", "", "1 000", "1,,5", ",", "1__0", "0x10", "5%"}) {
        EXPECT_FALSE(parse_number(text).has_value()) << text;
    }
}

TEST(CsvImportSteps, ParseCategoryTakesACodeOrALabelInAnyCase) {
    // Only the whole cell counts: a code letter or an Indonesian label. "Strength" fails although
    // its first letter is a code, and "Kekuatan Utama" fails although it begins with a label.
    const struct {
        std::string_view text;
        std::optional<FactorCategory> category;
    } cases[] = {
        {" s ", FactorCategory::STRENGTH},
        {"w", FactorCategory::WEAKNESS},
        {"KELEMAHAN", FactorCategory::WEAKNESS},
        {"Peluang\t", FactorCategory::OPPORTUNITY},
        {"t", FactorCategory::THREAT},
        {"ancaman", FactorCategory::THREAT},
        {"Strength", std::nullopt},
        {"S/W", std::nullopt},
        {"S W", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"Kekuatan Utama", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_category(c.text), c.category) << c.text;
}

struct ReaderCase {
    std::string_view text;
    char delimiter;
    // nullopt stands for a text with no line at all, an empty list for a blank first line; the
    // cases below keep the two apart.
    std::optional<CsvFields> header;
};

TEST(CsvImportSteps, OpenReaderSniffsOnlyWithoutANameColumn) {
    // With one semicolon and one comma in the line, the comma stays and the semicolon remains
    // inside the first field. "Judul" offers no delimiter to sniff, so the comma is the fallback
    // there as well.
    const ReaderCase cases[] = {
        // The program's own exports keep the comma.
        {"kode,kategori,faktor\nS,Kekuatan,Mutu\n", ',', CsvFields{"kode", "kategori", "faktor"}},
        {"Faktor;Kategori;Deskripsi\n", ';', CsvFields{"Faktor", "Kategori", "Deskripsi"}},
        {"faktor\tbobot\trating\n", '\t', CsvFields{"faktor", "bobot", "rating"}},
        {"Faktor;Kategori,Jenis\n", ',', CsvFields{"Faktor;Kategori", "Jenis"}},
        {"Faktor|Bobot\n", '|', CsvFields{"Faktor", "Bobot"}},
        {"\"Faktor\";\"Bobot\"\n", ';', CsvFields{"Faktor", "Bobot"}},
        // A name column in the comma header keeps the comma whatever follows.
        {"Faktor\na;b;c\n", ',', CsvFields{"Faktor"}},
        {"Judul\n", ',', CsvFields{"Judul"}},
        {"", ',', std::nullopt},
        {"\nFaktor;Bobot\n", ',', CsvFields{}},
    };
    for (const auto& c : cases) {
        const CsvTableReader reader = open_reader(c.text);
        EXPECT_EQ(reader.delimiter(), c.delimiter) << c.text;
        // The header is compared as written in the file, case included; normalizing is left to
        // header_map.
        EXPECT_EQ(reader.header(), c.header) << c.text;
    }
}

TEST(CsvImportSteps, OpenReaderReadsTheDataWithTheChosenDelimiter) {
    // The quoted name contains the delimiter and the weight a decimal comma; both must come
    // through as one cell.
    const std::string_view text = "Faktor;Bobot;Rating\n\"Mutu; layanan\";0,25;3\n";
    CsvTableReader reader = open_reader(text);
    const HeaderMap map = header_map(reader.header());
    const CsvRecord* row = reader.next();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(value(*row, find_column(reader, map, kNameColumns)), "Mutu; layanan");
    EXPECT_EQ(value(*row, find_column(reader, map, kWeightColumns)), "0,25");
    EXPECT_EQ(reader.next(), nullptr);
}

TEST(CsvImportSteps, SniffDelimiterLooksAtTheFirstLineOnly) {
    // Counted over the whole text, the three commas would beat the one semicolon.
    EXPECT_EQ(sniff_delimiter("a;b\nc,d,e,f\n"), ';');
    // Split before "c" because that is a hex digit and would be read as part of the escape.
    EXPECT_EQ(sniff_delimiter("a;b\xE2\x80\xA8"
                              "c,d,e"),
              ';');  // U+2028 ends the line
    // A vertical tab ends the line too; otherwise two commas would stand against one semicolon.
    EXPECT_EQ(sniff_delimiter("a;b\vc,d,e"), ';');
    EXPECT_EQ(sniff_delimiter("Faktor\na;b"), std::nullopt);
    EXPECT_EQ(sniff_delimiter("\na;b"), std::nullopt);
    EXPECT_EQ(sniff_delimiter(""), std::nullopt);
}

TEST(CsvImportSteps, HeaderMapSkipsEmptyNamesAndKeepsTheLaterOfEqualForms) {
    const HeaderMap map = header_map(CsvFields{"Faktor", "", "  FAKTOR ", "Nama Faktor"});
    // Four names leave two entries: the empty one is dropped, and "Faktor" and "  FAKTOR " share
    // the key "faktor".
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("faktor"), "  FAKTOR ");
    EXPECT_TRUE(map.contains("nama faktor"));
    // Accepted names are compared whole: "NAMA" is one of them, "Nama Faktor" is not, although it
    // contains two.
    EXPECT_FALSE(has_any(header_map(CsvFields{"Nama Faktor", "kode"}), kNameColumns));
    EXPECT_TRUE(has_any(header_map(CsvFields{" NAMA "}), kNameColumns));
    EXPECT_TRUE(header_map(std::nullopt).empty());
}

TEST(CsvImportSteps, ValueTakesTheFirstPresentKeyWithoutFallingThrough) {
    // Two rules meet in this header: among different accepted names the preferred one wins, here
    // kode over kategori, while among equal names the last column wins.
    const std::string_view text = "kode,kategori,faktor,faktor\n,Peluang,a, b \nS\n";
    CsvTableReader reader(text, ',');
    const HeaderMap map = header_map(reader.header());
    const Column category = find_column(reader, map, kCategoryColumns);
    const Column name = find_column(reader, map, kNameColumns);
    EXPECT_EQ(category, 0u);  // "kode" is there, though its cells may be empty
    EXPECT_EQ(name, 3u);      // the later of two columns of that name
    EXPECT_EQ(find_column(reader, map, kWeightColumns), std::nullopt);

    const CsvRecord* full = reader.next();
    ASSERT_NE(full, nullptr);
    // The cell under kategori says Peluang but is not consulted, since the column was settled from
    // the header alone.
    EXPECT_EQ(value(*full, category), "");
    EXPECT_EQ(value(*full, name), "b");  // trimmed
    // An absent column reads like an empty cell, so callers need no separate check for optional
    // columns.
    EXPECT_EQ(value(*full, std::nullopt), "");

    const CsvRecord* short_row = reader.next();
    ASSERT_NE(short_row, nullptr);
    EXPECT_EQ(value(*short_row, category), "S");
    EXPECT_EQ(value(*short_row, name), "");  // beyond the record's end
}

TEST(CsvImportSteps, ReadImportTextDropsOneByteOrderMarkAndUnifiesLineEnds) {
    test_support::TempHome home;
    const auto file = home.path() / "data.csv";
    // Covers CRLF, a lone CR and a lone LF. The literal is split before "a", which would otherwise
    // extend the last hex escape.
    test_support::TempHome::write(file,
                                  "\xEF\xBB\xBF\xEF\xBB\xBF"
                                  "a\r\nb\rc\n\r\n");
    // The second mark counts as data and stays; the blank line at the end is kept too.
    EXPECT_EQ(read_import_text(file),
              "\xEF\xBB\xBF"
              "a\nb\nc\n\n");
}

TEST(CsvImportSteps, ReadImportTextReportsWhatCannotBeRead) {
    test_support::TempHome home;
    const auto invalid = home.path() / "latin1.csv";
    // \xE9 is é in Latin-1. In UTF-8 it opens a three-byte sequence, which the following "l"
    // cannot continue.
    test_support::TempHome::write(invalid, "Faktor\nKualitas \xE9lite\n");
    // Only the beginning is compared, because the rest of a file system message depends on the
    // platform.
    const struct {
        std::filesystem::path path;
        std::string_view message_start;
    } cases[] = {
        {invalid, "gagal membaca berkas: berkas bukan teks UTF-8"},
        {home.path() / "hilang.csv", "gagal membaca berkas: "},
        {home.path(), "gagal membaca berkas: "},
    };
    for (const auto& c : cases) {
        try {
            read_import_text(c.path);
            // ADD_FAILURE rather than FAIL, so the remaining paths are still tried.
            ADD_FAILURE() << c.path;
        } catch (const domain::ValidationError& e) {
            EXPECT_EQ(e.field(), "berkas");
            EXPECT_TRUE(e.message().starts_with(c.message_start)) << e.message();
        }
    }
}

TEST(CsvImportSteps, ReadImportTextKeepsTheFileSystemErrorAsItsCause) {
    test_support::TempHome home;
    // Errors are compared as portable conditions, since raw system codes differ between platforms.
    for (const auto& [path, code] :
         {std::pair{home.path() / "hilang.csv",
                    std::make_error_condition(std::errc::no_such_file_or_directory)},
          std::pair{home.path(),
                    test_support::folder_as_file_system_error().default_error_condition()}}) {
        try {
            read_import_text(path);
            ADD_FAILURE() << path;
        } catch (const domain::ValidationError& e) {
            try {
                // Throws only if a cause is attached; otherwise control falls through to the
                // failure on the next line.
                std::rethrow_if_nested(e);
                ADD_FAILURE() << "no cause attached";
            } catch (const std::filesystem::filesystem_error& cause) {
                EXPECT_EQ(cause.code().default_error_condition(), code) << cause.code();
                EXPECT_EQ(cause.path1(), path);
                EXPECT_EQ(e.message(), std::string("gagal membaca berkas: ") + cause.what());
            }
        }
    }
}

}  // namespace
}  // namespace tralvo::infrastructure::importers::detail
