/*
 * Checks how an expert record cleans and validates its fields, stores assessments per factor and
 * gets a new identity. Refusals are compared by their full message, which also shows which check
 * came first when several values are wrong.
 */
#include "tralvo/domain/expert.hpp"

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "domain_test_helpers.hpp"
#include "support/identity_source.hpp"

namespace tralvo::domain {
namespace {

using testing_helpers::error_text;
using testing_helpers::is_identity;

// Returns the factor ids in the map's iteration order, so the tests can compare order as well as
// content.
std::vector<std::string> keys(const Expert& e) {
    std::vector<std::string> out;
    for (const auto& [factor_id, _] : e.assessments)
        out.push_back(factor_id);
    return out;
}

TEST(Expert, CleansItsFieldsAndChecksTheWeight) {
    // Tabs and line breaks are trimmed like blanks, and a text of nothing else becomes empty.
    const Expert e("e1", " Budi ", 2, " 0812 ", "\tbudi@contoh.id ", "\n");
    EXPECT_EQ(e.name, "Budi");
    EXPECT_EQ(e.weight, 2.0);
    EXPECT_EQ(e.phone, "0812");
    EXPECT_EQ(e.email, "budi@contoh.id");
    EXPECT_EQ(e.notes, "");
    EXPECT_TRUE(e.assessments.empty());
    EXPECT_EQ(Expert("e2", "Sari").weight, 1.0);
    // Zero is the lowest weight accepted; only values below it are refused as negative.
    EXPECT_EQ(Expert("e3", "Sari", 0).weight, 0.0);

    EXPECT_EQ(error_text<ValidationError>([] { Expert("e", "Budi", -1); }),
              "weight: tidak boleh negatif");
    EXPECT_EQ(error_text<ValidationError>(
                  [] { Expert("e", "Budi", std::numeric_limits<double>::infinity()); }),
              "weight: harus berupa bilangan berhingga");
    // Both the name and the weight are bad here, so the expected text shows that the name is
    // checked first.
    EXPECT_EQ(error_text<ValidationError>([] { Expert("e", "  ", -1); }), "name: wajib diisi");
}

TEST(Expert, KeepsTheGivenAssessments) {
    // Given with "f2" ahead of "f1" so that sorting by key would be noticed.
    const Expert e("e1", "Budi", 1.0, "", "", "",
                   AssessmentMap{{"f2", Assessment(1, 2)}, {"f1", Assessment(3, 4)}});
    EXPECT_EQ(keys(e), (std::vector<std::string>{"f2", "f1"}));
    EXPECT_EQ(e.assessment_for("f1"), Assessment(3, 4));
}

TEST(Expert, SetAssessmentReplacesInPlaceAndRefusedPairsStoreNothing) {
    Expert e("e1", "Budi");
    e.set_assessment("f1", 1, 2);
    e.set_assessment("f2", 2, 3);
    // The second write to "f1" must change its pair without moving it behind "f2".
    e.set_assessment("f1", 3, 4);
    EXPECT_EQ(keys(e), (std::vector<std::string>{"f1", "f2"}));
    EXPECT_EQ(e.assessment_for("f1"), Assessment(3, 4));

    // Both numbers are negative and the weight is the one reported.
    EXPECT_EQ(error_text<ValidationError>([&] { e.set_assessment("f1", -1, -1); }),
              "weight: tidak boleh negatif");
    EXPECT_EQ(error_text<ValidationError>([&] { e.set_assessment("f3", 1, -1); }),
              "rating: tidak boleh negatif");
    // A refused pair neither overwrites the stored one nor leaves an entry for a new factor: "f1"
    // still has 3 and 4, and "f3" is absent.
    EXPECT_EQ(e.assessments.size(), 2u);
    EXPECT_EQ(e.assessment_for("f1"), Assessment(3, 4));
    EXPECT_EQ(e.assessment_for("f3"), std::nullopt);
}

// Fields passed to create go through the same cleaning as in the constructor, as the trimmed name
// shows.
TEST(Expert, CreateGivesANewIdentityAndNoAssessments) {
    const Expert a =
        Expert::create({}, test_support::identity_source(), " Sari ", 0.5, "", "sari@contoh.id");
    const Expert b = Expert::create({}, test_support::identity_source(), "Sari");
    EXPECT_TRUE(is_identity(a.id)) << a.id;
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.name, "Sari");
    EXPECT_EQ(a.weight, 0.5);
    EXPECT_EQ(a.email, "sari@contoh.id");
    EXPECT_TRUE(a.assessments.empty());
}

}  // namespace
}  // namespace tralvo::domain
