// The factor page's category filter and search, as pure functions.

#include "tralvo/presentation/views/factor_filter.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::presentation {
namespace {

using application::FactorDTO;
using domain::FactorCategory;

// The id repeats the name and the category is fixed, as the search tests vary the texts alone. The
// name is used twice and so is copied, while the other two can be moved.
FactorDTO factor(std::string name, std::string description = "", std::string action = "") {
    return {.id = name,
            .category = "S",
            .category_label = "Kekuatan",
            .name = name,
            .description = std::move(description),
            .action = std::move(action),
            .order = 0};
}

TEST(FactorFilter, EntriesAndTheirCategories) {
    EXPECT_EQ(category_filter_entries(),
              (std::vector<std::string>{"Semua kategori", "Kekuatan", "Kelemahan", "Peluang",
                                        "Ancaman"}));
    // No entry, "Semua kategori" and an index past the end all give nullopt, which means no
    // restriction. Entries 1 to 4 follow the order of the labels above.
    EXPECT_EQ(filter_category(-1), std::nullopt) << "no entry current";
    EXPECT_EQ(filter_category(0), std::nullopt);
    EXPECT_EQ(filter_category(1), FactorCategory::STRENGTH);
    EXPECT_EQ(filter_category(2), FactorCategory::WEAKNESS);
    EXPECT_EQ(filter_category(3), FactorCategory::OPPORTUNITY);
    EXPECT_EQ(filter_category(4), FactorCategory::THREAT);
    EXPECT_EQ(filter_category(5), std::nullopt);
}

TEST(FactorFilter, TheSearchKeyIsStrippedAndFullyCaseFolded) {
    struct Case {
        std::string query;
        std::string key;
    };
    // Folding goes further than lower case: ß becomes two letters, so the key can be longer than
    // the query. Only the outer white space is removed.
    const std::vector<Case> cases{
        {"  KOPI ", "kopi"},
        {"STRASSE", "strasse"},
        {"Stra\u00dfe", "strasse"},          // ß folds to "ss"
        {"\uFB01lter", "filter"},            // the ligature ﬁ
        {"\u00a0\u3000Kopi\t\n", "kopi"},    // no-break and ideographic blanks
        {"\u200bKopi", "\u200bkopi"},        // a zero-width space is not white space
        {"Kopi  Arabika", "kopi  arabika"},  // inner blanks stay
        {"   ", ""},                         //
        {"\u0130", "i\u0307"},               // İ: i and a combining dot
        {"Caf\u00e9", "caf\u00e9"},          // no normalisation
    };
    for (const Case& c : cases) {
        // Names the query in a failure message, as all cases share one expectation.
        SCOPED_TRACE(c.query);
        EXPECT_EQ(search_key(c.query), c.key);
    }
}

TEST(FactorFilter, TheSearchLooksAtNameAndDescriptionButNotAtTheAction) {
    // "kopi" stands once in a name, once in a description and once in an action, so one query
    // tests all three fields.
    const std::vector<FactorDTO> factors{
        factor("Kopi arabika"),
        factor("Harga", "Harga kopi naik"),
        factor("Pasar", "", "Jual kopi"),
        factor("Stra\u00dfe"),
        factor("Teh", "", ""),
    };
    struct Case {
        std::string query;
        std::vector<std::string> shown;
    };
    // Matches keep the order of the input. The query is looked up as one piece: "kopi arabika
    // naik" finds nothing, although its words occur across two factors.
    const std::vector<Case> cases{
        {"  KOPI ", {"Kopi arabika", "Harga"}},
        {"STRASSE", {"Stra\u00dfe"}},
        {"harga", {"Harga"}},             // name and description match: shown once
        {"jual", {}},                     // the action only
        {"S", {"Pasar", "Stra\u00dfe"}},  // either case, in the name
        {"", {"Kopi arabika", "Harga", "Pasar", "Stra\u00dfe", "Teh"}},
        {" \t ", {"Kopi arabika", "Harga", "Pasar", "Stra\u00dfe", "Teh"}},
        {"kopi arabika naik", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::vector<std::string> shown;
        for (const FactorDTO& f : search_factors(factors, c.query))
            shown.push_back(f.name);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
}  // namespace tralvo::presentation
