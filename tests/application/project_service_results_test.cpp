/*
 * Runs the calculating and reading half of ProjectService against the shared fixture's in-memory
 * store and counting calculator. A test starts a service, adds factors and experts through it,
 * stores assessments, then reads the outcome back as a result, as comparison rows or as a
 * snapshot. The result groups scores by factor, while the comparison puts the experts' own entries
 * beside the same figures, so the two must agree row by row. The last test covers the state before
 * a project is active: reads come back empty and changes throw.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/domain.hpp"

#include "service_fixture.hpp"

namespace tralvo::application {
namespace {

using domain::FactorCategory;
using domain::WeightInputMode;

class ProjectServiceResultsTest : public ServiceTest {
  protected:
    // Goes through the fixture's current service, so a test has to call start() or
    // start_with_project() first. Only the id is handed back, since assessments and expected rows
    // refer to factors by id.
    std::string add_factor(FactorCategory category, const std::string& name) {
        return service().add_factor({.category = category, .name = name}).id;
    }
};

TEST_F(ProjectServiceResultsTest, AProjectWithoutFactorsHasAnEmptyResult) {
    ProjectService& s = start_with_project();
    const SwotResultDTO result = s.result().value();
    // With no factors the totals are zero, and so are both axes. The point (0, 0) belongs to
    // quadrant I, so a project that is still empty already carries a label and a strategy rather
    // than blank strings.
    EXPECT_EQ(result, (SwotResultDTO{.scores = {},
                                     .total_strength = 0,
                                     .total_weakness = 0,
                                     .total_opportunity = 0,
                                     .total_threat = 0,
                                     .ifas = 0,
                                     .efas = 0,
                                     .x = 0,
                                     .y = 0,
                                     .quadrant = "I",
                                     .quadrant_label = "Agresif (SO)",
                                     .strategy = "SO"}));
    EXPECT_TRUE(s.comparison().empty());
}

TEST_F(ProjectServiceResultsTest, TheResultCarriesNamesCodesAndLabels) {
    ProjectService& s = start_with_project();
    // The threat is added before the weakness so that the positions below prove list order: sorted
    // by category, the weakness would come first.
    const std::string threat = add_factor(FactorCategory::THREAT, "Ancaman besar");
    const std::string weak = add_factor(FactorCategory::WEAKNESS, "Lemah");
    const std::string e = s.add_expert({.name = "E"}).id;
    // One expert and one factor on each side: whatever weight is entered, the factor ends up with
    // its side's full weight of 1, so score equals rating (1.0 * 4 = 4).
    s.set_assessment(e, threat, 1, 4);
    s.set_assessment(e, weak, 1, 2);

    const SwotResultDTO result = s.result().value();
    // Stops the test here on a wrong size, because the lines below index into the vector.
    ASSERT_EQ(result.scores.size(), 2u);
    EXPECT_EQ(result.scores[0], (FactorScoreDTO{.factor_id = threat,
                                                .name = "Ancaman besar",
                                                .category = "T",
                                                .category_label = "Ancaman",
                                                .weight = 1.0,
                                                .rating = 4.0,
                                                .score = 4.0}));
    EXPECT_EQ(result.scores[1].category_label, "Kelemahan");
    EXPECT_EQ(result.total_threat, 4.0);
    EXPECT_EQ(result.total_weakness, 2.0);
    // The axes are differences: x is strength minus weakness, 0 - 2 = -2, and y is opportunity
    // minus threat, 0 - 4 = -4. Both negative gives quadrant IV.
    EXPECT_EQ(result.x, -2.0);
    EXPECT_EQ(result.y, -4.0);
    EXPECT_EQ(result.quadrant, "IV");
    EXPECT_EQ(result.quadrant_label, "Defensif (WT)");
    EXPECT_EQ(result.strategy, "WT");
}

TEST_F(ProjectServiceResultsTest, ComparisonRowsSetEachExpertBesideTheResult) {
    ProjectService& s =
        start_with_project({.name = "P", .weight_input_mode = WeightInputMode::MANUAL});
    // The strength stands between the two opportunities, so the rows mix both sides and would show
    // any regrouping by category.
    const std::string f1 = add_factor(FactorCategory::OPPORTUNITY, "Satu");
    const std::string f2 = add_factor(FactorCategory::STRENGTH, "Dua");
    const std::string f3 = add_factor(FactorCategory::OPPORTUNITY, "Tiga");
    const std::string a = s.add_expert({.name = "A"}).id;
    const std::string b = s.add_expert({.name = "B"}).id;
    s.set_assessment(b, f1, 0.3, 2);  // stored before A's, listed after it
    s.set_assessment(a, f1, 0.1, 4);
    s.set_assessment(a, f3, 0.2, 1);
    s.move_factor(f3, -1);  // display order only; rows keep the list order

    const std::vector<ComparisonRowDTO> rows = s.comparison();
    const SwotResultDTO result = s.result().value();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].factor_id, f1);
    EXPECT_EQ(rows[0].factor_name, "Satu");
    EXPECT_EQ(rows[0].category, "O");
    EXPECT_EQ(rows[0].category_label, "Peluang");
    // Experts appear in the order they were added, A then B, with the weights and ratings they
    // typed, untouched by any scaling.
    EXPECT_EQ(rows[0].expert_values,
              (std::vector<ExpertAssessmentDTO>{
                  {.expert_id = a, .expert_name = "A", .weight = 0.1, .rating = 4},
                  {.expert_id = b, .expert_name = "B", .weight = 0.3, .rating = 2}}));
    EXPECT_TRUE(rows[1].expert_values.empty());  // nobody assessed it
    EXPECT_EQ(rows[1].weight, 0.0);
    EXPECT_EQ(rows[1].score, 0.0);
    EXPECT_EQ(rows[2].factor_id, f3);
    ASSERT_EQ(rows[2].expert_values.size(), 1u);
    EXPECT_EQ(rows[2].expert_values[0].weight, 0.2);  // as entered
    // The final columns must be identical to the result's, compared exactly: both come from the
    // same calculation on unchanged data, so no tolerance is needed.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].factor_id, result.scores[i].factor_id);
        EXPECT_EQ(rows[i].weight, result.scores[i].weight);  // renormalised per side
        EXPECT_EQ(rows[i].rating, result.scores[i].rating);
        EXPECT_EQ(rows[i].score, result.scores[i].score);
    }
    // Rows 0 and 2 are the two opportunities and make up the whole external side, so their final
    // weights share 1 between them.
    EXPECT_DOUBLE_EQ(rows[0].weight + rows[2].weight, 1.0);
}

TEST_F(ProjectServiceResultsTest, EverySnapshotIsCalculatedAfresh) {
    ProjectService& s = start_with_project();
    add_factor(FactorCategory::STRENGTH, "F");
    // Taken after the setup, so that only the calls made below are counted.
    const std::size_t calls = calculator->calls;
    const auto first = s.project_snapshot().value();
    const auto second = s.project_snapshot().value();
    EXPECT_EQ(first.project, s.active_project());  // the live project, not a copy
    EXPECT_EQ(first.project, second.project);
    EXPECT_TRUE(first.result == second.result);
    s.result();
    s.comparison();
    // Two snapshots, one result and one comparison make four calculations. A cached result would
    // leave the count lower, and a comparison that calculated twice would push it higher.
    EXPECT_EQ(calculator->calls, calls + 4);
}

TEST_F(ProjectServiceResultsTest, WithoutAnActiveProjectReadsAnswerEmptyAndChangesRefuse) {
    // Started without an initial project id on an empty store, so nothing is active.
    ProjectService& s = start();
    EXPECT_TRUE(s.list_factors().empty());
    EXPECT_TRUE(s.list_experts().empty());
    EXPECT_EQ(s.assessment("e", "f"), std::nullopt);
    EXPECT_EQ(s.strategies().size(), 0u);
    EXPECT_EQ(s.result(), std::nullopt);
    EXPECT_FALSE(s.project_snapshot().has_value());
    EXPECT_TRUE(s.comparison().empty());
    // The reads must notice the missing project before they ask for a calculation.
    EXPECT_EQ(calculator->calls, 0u);

    // One closure for each changing call. The ids "e" and "f" exist nowhere, yet the expected
    // error is the one about the missing project, so that check has to come before any lookup of a
    // factor or expert. A new changing method of the service belongs in this list too.
    const std::function<void()> changes[] = {
        [&] {
            s.update_project({.name = "P",
                              .description = "",
                              .rating_scale = domain::RatingScale::SKALA_1_4,
                              .aggregation_method = domain::AggregationMethod::ARITMATIK,
                              .weight_input_mode = WeightInputMode::RELATIF});
        },
        [&] { s.add_factor({.category = FactorCategory::STRENGTH, .name = "F"}); },
        [&] {
            s.update_factor("f", {.category = FactorCategory::STRENGTH,
                                  .name = "F",
                                  .description = "",
                                  .action = ""});
        },
        [&] { s.delete_factor("f"); },
        [&] { s.move_factor("f", 1); },
        [&] { s.import_factors({}); },
        [&] { s.add_expert({.name = "E"}); },
        [&] { s.update_expert("e", {.name = "E", .weight = 1}); },
        [&] { s.delete_expert("e"); },
        [&] { s.set_assessment("e", "f", 1, 1); },
        [&] { s.import_assessments("e", {}); },
        [&] { s.add_strategy("SO", ""); },  // refused before the text is looked at
        [&] { s.remove_strategy("SO", 0); },
    };
    for (const auto& change : changes) {
        EXPECT_ERROR(change(), domain::AppError,
                     "Belum ada proyek aktif. Buat proyek terlebih dahulu.");
    }
    // A refused change must not reach the store at all.
    EXPECT_EQ(store->save_calls(), 0u);
}

}  // namespace
}  // namespace tralvo::application
