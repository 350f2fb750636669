#include "tralvo/infrastructure/importers/csv_sniffer.hpp"

#include <gtest/gtest.h>

namespace tralvo::infrastructure::importers {
namespace {

TEST(DetectDelimiter, AnswersAsTheSniffingHeuristicDoes) {
    const struct {
        std::string_view line;
        std::optional<char> delimiter;
    } cases[] = {
        {"Faktor;Kategori;Deskripsi", ';'},
        {"faktor\tbobot\trating", '\t'},
        {"Faktor;Kategori,Jenis", ','},
        {"a|b;c", ';'},
        {"a|b\tc", '\t'},
        {"a;b\tc", '\t'},
        {"a|b|c", '|'},
        {"a|b,c;d\te", ','},
        // Quoted fields decide before mere presence.
        {"\"Faktor\";\"Bobot\"", ';'},
        {"\"Faktor\";\"Bobot\",x", ';'},
        {"\"a\"|\"b\";c", '|'},
        {"x,\"a\";\"b\";c", ';'},
        {"x;\"a\",\"b\",\"c\";y", ';'},      // a run reaches the first quote before its separator
        {"p,\"a\",q;\"b\";r;\"c\";s", ';'},  // the most frequent separator: two against one
        {"x,'a','b';y", ','},                // single quotes count too
        {"x; \"a\";y", ';'},                 // a blank may follow the separator
        {"x|\"a\"", '|'},                    // a quoted run ending the line
        {"a \"b\" c;d", ';'},                // the blank encloses, but is no candidate
        {"Jum'at;x'", ';'},
        {"\"Faktor\"", std::nullopt},
        {"Faktor", std::nullopt},
        {"a b", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detect_delimiter(c.line), c.delimiter) << c.line;
    }
}

TEST(DetectDelimiter, TreatsLettersOfEveryScriptAsFieldText) {
    // Letters and digits of any script never separate, other symbols may.
    EXPECT_EQ(detect_delimiter("\xC3\xA9\"a\"\xC3\xA9;b"), ';');  // é"a"é
    EXPECT_EQ(detect_delimiter("x\xE2\x80\x94\"a\"\xE2\x80\x94|"
                               ",\"b\""),
              ',');  // —"a"— encloses first but is no candidate; ,"b" ends the line
}

}  // namespace
}  // namespace tralvo::infrastructure::importers
