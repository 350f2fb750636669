/*
 * Checks the ready-made example project that create_sample_project builds by calling the service's
 * ordinary operations. The first test compares the built project with the SAMPLE_ constants and
 * counts the saves, the second checks the calculated figures against fractions worked by hand, and
 * the third builds the sample twice. Changing the sample's ratings means reworking the fractions;
 * changing its number of entries also means a new save count.
 */
#include "tralvo/application/sample_data.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/domain.hpp"

#include "service_fixture.hpp"

namespace tralvo::application {
namespace {

using domain::FactorCategory;

class SampleProjectTest : public ServiceTest {};

TEST_F(SampleProjectTest, IsBuiltThroughTheServiceWithOneSavePerStep) {
    // The store must be filled before start(), which builds the service over the store as it is
    // then. An older project is active at first, so the test also shows that the sample takes its
    // place.
    preload(stored_projects({"lama"}));
    ProjectService& s = start("lama");

    const auto project = create_sample_project(s);

    // One save for the project, 12 for the factors, 2 for the experts, 2 * 12 = 24 for the
    // assessments and 4 * 2 = 8 for the strategy texts: 47 in total.
    EXPECT_EQ(saves(), 47u);
    EXPECT_EQ(s.active_project(), project);
    EXPECT_EQ(project->name, SAMPLE_NAME);
    EXPECT_EQ(project->name, "Contoh \u2014 Analisis SWOT (Data Contoh)");
    EXPECT_EQ(project->description, SAMPLE_DESCRIPTION);
    EXPECT_EQ(project->rating_scale, domain::RatingScale::SKALA_1_4);
    EXPECT_EQ(project->aggregation_method, domain::AggregationMethod::ARITMATIK);
    EXPECT_EQ(project->weight_input_mode, domain::WeightInputMode::RELATIF);
    // The stored copy must equal the live project after the last step, so nothing is left unsaved.
    EXPECT_TRUE(*store->stored(project->id) == *project);

    // Twelve factors in creation order, numbered 0, 1, 2 within each category.
    ASSERT_EQ(project->factors.size(), 12u);
    // Runs on through the whole factor list, while order starts again at 0 in each category.
    std::size_t i = 0;
    for (const SampleCategory& group : SAMPLE_FACTORS) {
        for (std::int64_t order = 0; order < 3; ++order, ++i) {
            const domain::Factor& f = project->factors[i];
            EXPECT_EQ(f.category, group.category);
            EXPECT_EQ(f.name, group.factors[order].name);
            EXPECT_EQ(f.action, group.factors[order].action);
            EXPECT_EQ(f.order, order);
        }
    }

    ASSERT_EQ(project->experts.size(), 2u);
    for (std::size_t e = 0; e < 2; ++e) {
        const domain::Expert& expert = project->experts[e];
        EXPECT_EQ(expert.name, SAMPLE_EXPERTS[e].name);
        ASSERT_EQ(expert.assessments.size(), 12u);
        for (std::size_t f = 0; f < 12; ++f) {
            // Ratings are matched by position: entry f of an expert's sample ratings belongs to
            // the f-th factor created.
            const auto a = expert.assessment_for(project->factors[f].id);
            ASSERT_TRUE(a.has_value());
            // Equal weights throughout give each of the six factors on a side a final weight of
            // 1/6.
            EXPECT_EQ(a->weight(), 1.0);
            EXPECT_EQ(a->rating(), SAMPLE_EXPERTS[e].ratings[f]);
        }
    }

    std::vector<std::string> cells;
    for (const auto& [code, texts] : project->strategies) {
        cells.push_back(code);
        EXPECT_EQ(texts.size(), 2u) << code;
    }
    EXPECT_EQ(cells, (std::vector<std::string>{"SO", "WO", "ST", "WT"}));
    EXPECT_EQ(project->strategies.find("WO")->at(1),
              "Rapikan pembukuan agar pengajuan kemitraan lebih meyakinkan.");
}

// The worked example of the method: relative weights and the arithmetic
// mean; the manual mode gives the same on this data.
TEST_F(SampleProjectTest, GivesTheWorkedTotalsInBothWeightModes) {
    ProjectService& s = start();
    const auto project = create_sample_project(s);
    // Each score is 1/6 of the two experts' mean rating: a mean of 3.5 gives 7/12, a mean of 4
    // gives 2/3. The values follow the factor list, so the first three add up to the strength
    // total, 19/12.
    const double scores[] = {7.0 / 12, 7.0 / 12, 5.0 / 12, 5.0 / 12, 1.0 / 4,  1.0 / 4,
                             2.0 / 3,  7.0 / 12, 1.0 / 2,  5.0 / 12, 5.0 / 12, 1.0 / 3};
    // Sixths and twelfths have no exact binary form, so the sums may differ in their last bits.
    constexpr double kTolerance = 1e-12;

    for (auto mode : {domain::WeightInputMode::RELATIF, domain::WeightInputMode::MANUAL}) {
        SCOPED_TRACE(std::string(domain::code(mode)));
        // Only the weight mode changes. Relative mode turns each expert's 1 into 1/6 before
        // averaging; manual mode averages the ones to 1 and then divides by the side's sum of 6.
        s.update_project({.name = project->name,
                          .description = project->description,
                          .rating_scale = project->rating_scale,
                          .aggregation_method = project->aggregation_method,
                          .weight_input_mode = mode});
        const SwotResultDTO r = s.result().value();
        ASSERT_EQ(r.scores.size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_NEAR(r.scores[i].weight, 1.0 / 6, kTolerance) << i;
            EXPECT_NEAR(r.scores[i].score, scores[i], kTolerance) << i;
        }
        EXPECT_NEAR(r.total_strength, 19.0 / 12, kTolerance);
        EXPECT_NEAR(r.total_weakness, 11.0 / 12, kTolerance);
        EXPECT_NEAR(r.total_opportunity, 7.0 / 4, kTolerance);
        EXPECT_NEAR(r.total_threat, 7.0 / 6, kTolerance);
        EXPECT_NEAR(r.ifas, 5.0 / 2, kTolerance);
        EXPECT_NEAR(r.efas, 35.0 / 12, kTolerance);
        // 19/12 - 11/12 = 2/3 on the internal axis and 21/12 - 14/12 = 7/12 on the external one,
        // both positive.
        EXPECT_NEAR(r.x, 2.0 / 3, kTolerance);
        EXPECT_NEAR(r.y, 7.0 / 12, kTolerance);
        EXPECT_EQ(r.quadrant, "I");
        EXPECT_EQ(r.quadrant_label, "Agresif (SO)");
        EXPECT_EQ(r.strategy, "SO");
    }
}

TEST_F(SampleProjectTest, EachCallBuildsAnotherProject) {
    ProjectService& s = start();
    const auto first = create_sample_project(s);
    const auto second = create_sample_project(s);
    // Names may repeat; identity rests on the id alone, and the project built last is the active
    // one.
    EXPECT_NE(first->id, second->id);
    EXPECT_EQ(first->name, second->name);
    EXPECT_EQ(s.list_projects().size(), 2u);
    EXPECT_EQ(s.active_project_id(), second->id);
}

}  // namespace
}  // namespace tralvo::application
