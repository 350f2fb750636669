// The file name that an export proposes for a record's name.

#include "tralvo/presentation/views/flows/file_name_rule.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::presentation {
namespace {

TEST(FileNameRule, KeepsLettersNumbersHyphensUnderscoresAndBlanksOnly) {
    struct Case {
        std::string name;
        std::string stem;
    };
    const std::vector<Case> cases{
        {"Proyek A/B 2024", "Proyek A-B 2024"},
        {"  Analisis: Q1?  ", "Analisis- Q1-"},
        {"Caf\u00e9", "Caf\u00e9"},             // é as one code point
        {"Cafe\u0301", "Cafe-"},                // e and a combining acute accent
        {"***", "---"},                         // not empty: no fallback
        {"Toko A/B: 2024", "Toko A-B- 2024"},   //
        {"Dr. Ani", "Dr- Ani"},                 //
        {"Budi_01", "Budi_01"},                 //
        {"a--b  c", "a--b  c"},                 // runs and inner blanks stay
        {"MiXeD Case", "MiXeD Case"},           //
        {"x\u00b2", "x\u00b2"},                 // ², numeric type digit
        {"Bab \u216b", "Bab \u216b"},           // Ⅻ, a letter number
        {"\u00bd porsi", "\u00bd porsi"},       // ½, numeric
        {"\u0663\u0664", "\u0663\u0664"},       // Arabic-Indic digits
        {"\u6771\u4eac", "\u6771\u4eac"},       // CJK letters
        {"Kafe \U0001F600", "Kafe -"},          // an emoji is one code point
        {"\U0001F469\u200D\U0001F4BB", "---"},  // a ZWJ sequence: three code points
        {"a\tb\nc", "a-b-c"},                   // control characters
        {"..\\..", "-----"},                    // dots and back slashes
        {"\u00a0nbsp\u00a0", "-nbsp-"},         // other white space is replaced, not stripped
        {"\u3000x", "-x"},                      //
        {"  \t  ", "-"},                        // the tab stays as a hyphen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(file_name_stem(c.name, "proyek"), c.stem);
    }
}

TEST(FileNameRule, AnEmptyStemGivesTheFallbackWord) {
    EXPECT_EQ(file_name_stem("", "proyek"), "proyek");
    EXPECT_EQ(file_name_stem("    ", "proyek"), "proyek");
    EXPECT_EQ(export_file_name("faktor-", "   ", "proyek"), "faktor-proyek.csv");
    EXPECT_EQ(export_file_name("faktor-", "***", "proyek"), "faktor----.csv");
    EXPECT_EQ(export_file_name("faktor-", "Analisis SWOT Kafe", "proyek"),
              "faktor-Analisis SWOT Kafe.csv");
    EXPECT_EQ(export_file_name("perbandingan-", "Toko Kue/Roti: 2024", "proyek"),
              "perbandingan-Toko Kue-Roti- 2024.csv");
    EXPECT_EQ(export_file_name("penilaian-", "Dr. Ani", "ahli"), "penilaian-Dr- Ani.csv");
}

TEST(FileNameRule, BytesThatAreNotUtf8BecomeHyphens) {
    EXPECT_EQ(file_name_stem("a\xff"
                             "b",
                             "proyek"),
              "a-b");
}

}  // namespace
}  // namespace tralvo::presentation
