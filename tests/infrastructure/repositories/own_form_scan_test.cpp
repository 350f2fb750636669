/*
 * Checks scan_own_form against the real writer: it must accept a text when that text is byte for
 * byte what the writer makes of the same records, and decline it otherwise. The first test parses
 * each text with read_project_records, writes the records again and compares, so the table's
 * expected answers are themselves checked. Where the scan accepts, its identities must equal those
 * taken from the parsed records, and StoredRecords must give the writer's text in both cases. The
 * second test looks at repeated keys in an object with many members.
 */
#include "tralvo/infrastructure/repositories/own_form_scan.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/project.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

using Json = nlohmann::ordered_json;

// A document in the writer's layout holding one record whose last member
// "v" has the value text `value`.
std::string with_value(std::string_view value) {
    return "{\r\n  \"version\": 1,\r\n  \"projects\": [\r\n    {\r\n      \"id\": \"a\",\r\n"
           "      \"v\": " +
           std::string(value) + "\r\n    }\r\n  ]\r\n}";
}

// The ordered JSON type keeps members in insertion order, so "version" comes out ahead of
// "projects", the same layout with_value spells by hand.
std::string writers_document(const Json::array_t& records) {
    const Json document = {{"version", 1}, {"projects", records}};
    return utils::write_json(document, utils::JsonStyle::pretty);
}

// Mixes fractions (2.5 and 0.1), a whole float (3.0) and a weighting list, so the "written
// project" case scans what the mapper really produces, not a hand-made record.
domain::Project written_project() {
    domain::Expert expert("e1", "Ahli", 2.5, "0812");
    expert.set_assessment("f1", 0.1, 3.0);
    return domain::Project("p", "Proyek", "Uraian", domain::RatingScale::SKALA_1_5,
                           domain::AggregationMethod::GEOMETRIS, domain::WeightInputMode::MANUAL,
                           {domain::Factor("f1", domain::FactorCategory::THREAT, "Faktor")},
                           {expert}, {{"SO", {"a", "b"}}});
}

TEST(OwnFormScanTest, RecognisesExactlyTheWritersDocumentAndRewritesEitherKindTheSame) {
    // A case with own false must still be readable: the loop parses the content before scanning
    // it, and an exception there would fail the test.
    struct Case {
        std::string label;
        std::string content;
        bool own;
    };
    const std::string one_record = with_value("1");
    // Floats are written in their shortest form, so 2.50 becomes 2.5; they are fixed from 1e-4 up
    // to below 1e16, else have a signed exponent of two digits or more, as in 1e-05. An integer
    // beyond the 64-bit ranges is read as a float and so comes back changed, and -0 comes back as
    // 0. Strings escape only quotes, backslashes and control characters, with lower-case hex.
    // Erasing one character at index 1 removes the first carriage return and leaves a lone line
    // feed.
    const std::vector<Case> cases = {
        {"short decimal", with_value("0.1"), true},
        {"whole float", with_value("1.0"), true},
        {"seventeen digits", with_value("0.30000000000000004"), true},
        {"smallest fixed", with_value("0.0001"), true},
        {"small exponent", with_value("1e-05"), true},
        {"large exponent", with_value("2.5e+16"), true},
        {"exponent of one", with_value("1e+16"), true},
        {"largest fixed", with_value("1000000000000000.0"), true},
        {"zero", with_value("0.0"), true},
        {"negative zero", with_value("-0.0"), true},
        {"trailing zero", with_value("2.50"), false},
        {"two zeros", with_value("0.00"), false},
        {"fixed below 1e-4", with_value("0.00001"), false},
        {"fixed from 1e16", with_value("10000000000000000.0"), false},
        {"exponent without sign", with_value("1e16"), false},
        {"capital exponent", with_value("2.5E+16"), false},
        {"integer", with_value("-5"), true},
        {"largest unsigned", with_value("18446744073709551615"), true},
        {"beyond unsigned", with_value("18446744073709551616"), false},
        {"smallest signed", with_value("-9223372036854775808"), true},
        {"below signed", with_value("-9223372036854775809"), false},
        {"minus zero integer", with_value("-0"), false},
        {"literals", with_value("[\r\n        true,\r\n        false,\r\n        null\r\n      ]"),
         true},
        {"empty containers", with_value("[\r\n        [],\r\n        {}\r\n      ]"), true},
        {"compact array", with_value("[1]"), false},
        {"blank in empty array", with_value("[ ]"), false},
        {"letters as they are", with_value("\"é “x” \x7F\""), true},
        {"short escapes", with_value(R"("\" \\ \b \f \n \r \t")"), true},
        {"control escape", with_value(R"("a\u0001b\u001f")"), true},
        {"escaped letter", with_value(R"("\u00e9")"), false},
        {"escaped slash", with_value(R"("\/")"), false},
        {"long form of a short escape", with_value(R"("\u0008")"), false},
        {"upper-case escape", with_value(R"("\u001F")"), false},
        {"no records", "{\r\n  \"version\": 1,\r\n  \"projects\": []\r\n}", true},
        {"identity absent", "{\r\n  \"version\": 1,\r\n  \"projects\": [\r\n    {}\r\n  ]\r\n}",
         true},
        {"compact document", R"({"version": 1, "projects": [{"id": 5}]})", false},
        {"identity with escape", writers_document({Json{{"id", "a\"b"}}, Json{{"id", 5}}}), true},
        {"written project", writers_document({project_to_dict(written_project())}), true},
        {"a line feed alone", with_value("1").erase(1, 1), false},
        {"final line break", one_record + "\r\n", false},
        {"tab indentation", "{\r\n\t\"version\": 1,\r\n\t\"projects\": []\r\n}", false},
        {"other version", "{\r\n  \"version\": 2,\r\n  \"projects\": []\r\n}", false},
        {"further member", "{\r\n  \"version\": 1,\r\n  \"projects\": [],\r\n  \"x\": 1\r\n}",
         false},
        {"item not an object", "{\r\n  \"version\": 1,\r\n  \"projects\": [\r\n    1\r\n  ]\r\n}",
         false},
        {"key twice",
         "{\r\n  \"version\": 1,\r\n  \"projects\": [\r\n    {\r\n      \"id\": \"a\",\r\n"
         "      \"id\": \"b\"\r\n    }\r\n  ]\r\n}",
         false},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Json::array_t records = read_project_records(c.content, "projects.json");
        const std::string expected = writers_document(records);
        const auto own = scan_own_form(c.content);
        EXPECT_EQ(own.has_value(), c.own);
        // Tests the table row, not the scan: a wrongly marked case fails here whatever
        // scan_own_form answers.
        EXPECT_EQ(c.content == expected, c.own);
        if (own) {
            // Must stop the test on a mismatch, because the loop below indexes own by the number
            // of parsed records.
            ASSERT_EQ(own->size(), records.size());
            for (std::size_t i = 0; i < records.size(); ++i)
                EXPECT_EQ((*own)[i].identity, record_identity(records[i]));
        }
        // Run for declined texts too: a text such as 2.50 must come out as 2.5, while an accepted
        // one must come out unchanged.
        EXPECT_EQ(StoredRecords(c.content, "projects.json").document(), expected);
    }
}

TEST(OwnFormScanTest, KeysAreComparedWholeInLargeObjects) {
    Json record = {{"id", "a"}};
    Json many = Json::object();
    // Many names begin alike, such as f3 and f30 to f39, so comparing only a prefix would report a
    // repeat where there is none.
    for (int i = 0; i < 40; ++i)
        many["f" + std::to_string(i)] = i;
    record["assessments"] = many;
    const std::string own = writers_document({record});
    // Shows the undamaged text is accepted, so the later refusal can only come from the changed
    // key.
    ASSERT_TRUE(scan_own_form(own).has_value());

    // The same key again, far from its first place.
    std::string doubled = own;
    // The search includes both quotes, five characters in all, so it hits the key f39 itself.
    // Afterwards f3 stands both fourth and last among the forty members, with the layout otherwise
    // untouched.
    doubled.replace(doubled.find("\"f39\""), 5, "\"f3\"");
    EXPECT_FALSE(scan_own_form(doubled).has_value());
}

}  // namespace
}  // namespace tralvo::infrastructure::repositories
