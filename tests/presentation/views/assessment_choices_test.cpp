// The assessment page's plain rules: the selector's position after a
// refresh, the expert an index stands for, the rating-range hint and the
// texts of a stored pair.

#include "tralvo/presentation/views/assessment_choices.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::presentation {
namespace {

TEST(AssessmentChoices, ARefreshKeepsThePositionWhileTheListStillHasIt) {
    const struct {
        std::int64_t previous;
        std::size_t count;
        std::int64_t chosen;
    } cases[] = {
        {-1, 3, 0},  // the first refresh with experts: nothing chosen yet
        {0, 3, 0},  {1, 3, 1},
        {2, 3, 2},  {1, 2, 1},  // B chosen, A deleted: position 1 now names C
        {2, 2, 0},              // C chosen, one deleted: the first expert
        {5, 1, 0},  {-7, 4, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(selector_index_after_refresh(c.previous, c.count), c.chosen)
            << c.previous << " of " << c.count;
}

TEST(AssessmentChoices, AnIndexNamesTheIdentityAtItsPositionOnly) {
    const std::vector<std::string> ids{"a1", "b2", "a1x"};
    EXPECT_EQ(expert_at(0, ids), "a1");
    EXPECT_EQ(expert_at(2, ids), "a1x");
    EXPECT_EQ(expert_at(-1, ids), std::nullopt) << "a text that matches no entry";
    EXPECT_EQ(expert_at(3, ids), std::nullopt);
    EXPECT_EQ(expert_at(0, {}), std::nullopt) << "an empty selector";
}

TEST(AssessmentChoices, TheHintShowsTheScalesBoundsInTheGeneralForm) {
    const struct {
        double min;
        double max;
        const char* hint;
    } cases[] = {
        {1.0, 4.0, "Rentang rating 1\u20134"},
        {1.0, 5.0, "Rentang rating 1\u20135"},
        {1.0, 10.0, "Rentang rating 1\u201310"},
        {0.5, 1234567.0, "Rentang rating 0.5\u20131.23457e+06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rating_range_hint(c.min, c.max), c.hint);
}

TEST(AssessmentChoices, AStoredPairShowsInTheGeneralFormAndNoneAsEmpty) {
    const struct {
        double weight;
        double rating;
        AssessmentTexts texts;
    } cases[] = {
        {1.0, 4.0, {"1", "4"}},
        {0.125, 2.5, {"0.125", "2.5"}},
        {10.0, 1.0 / 3.0, {"10", "0.333333"}},
        {1234567.0, 0.00001, {"1.23457e+06", "1e-05"}},
        {0.0, 1.0, {"0", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(assessment_texts(domain::Assessment(c.weight, c.rating)), c.texts)
            << c.weight << ", " << c.rating;
    EXPECT_EQ(assessment_texts(std::nullopt), (AssessmentTexts{"", ""}));
}

}  // namespace
}  // namespace tralvo::presentation
