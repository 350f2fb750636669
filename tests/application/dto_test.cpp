/*
 * Builds the plain data records with some fields left out and checks the defaults and the
 * comparison operators.
 */
#include "tralvo/application/dto.hpp"

#include <gtest/gtest.h>

namespace tralvo::application {
namespace {

using domain::FactorCategory;

// The readers build records from the required fields alone; what they leave
// out takes the documented defaults, and equality sees every field.
TEST(RecordsTest, OptionalFieldsDefaultAndEqualityComparesEverything) {
    const ExpertDTO expert{.id = "e", .name = "N", .weight = 1.0, .assessment_count = 0};
    // The joined text is empty only if each of the three fields is, so one check covers them all.
    EXPECT_EQ(expert.phone + expert.email + expert.notes, "");
    const FactorInput row{.category = FactorCategory::WEAKNESS, .name = "N"};
    EXPECT_EQ(row.description + row.action, "");
    EXPECT_EQ(FactorImportResult{.rows = {row}}.skipped, 0);
    // Without field names the values go by declaration order; reordering the record's fields would
    // break this comparison.
    const AssessmentInput positional{"Faktor", 2.0, 3.0};
    EXPECT_EQ(positional, (AssessmentInput{.factor_name = "Faktor", .weight = 2.0, .rating = 3.0}));
    EXPECT_EQ(AssessmentImportResult{.rows = {positional}}.skipped, 0);

    const ComparisonRowDTO base{.factor_id = "f",
                                .factor_name = "F",
                                .category = "S",
                                .category_label = "Kekuatan",
                                .expert_values = {{"e", "E", 1.0, 2.0}},
                                .weight = 0.5,
                                .rating = 2.0,
                                .score = 1.0};
    ComparisonRowDTO other = base;
    EXPECT_EQ(other, base);
    // Changes a value inside the nested list, from 2.0 to 2.5, to show that equality looks into
    // the elements too.
    other.expert_values[0].rating = 2.5;
    EXPECT_NE(other, base);
}

}  // namespace
}  // namespace tralvo::application
