/*
 * Checks the SWOT calculation in two ways: against figures worked by hand, and against a plain
 * second implementation that must agree bit for bit. make_project turns short tables of
 * categories, experts and marks into a Project for the hand-worked cases, while the randomised
 * tests assemble their own with repeated ids, shuffled entries or extreme numbers.
 * reference_calculate runs the steps in order: scale each expert's weights in relative mode,
 * aggregate over experts, normalise each side, multiply by the rating and total. Any intended
 * change to the arithmetic or its order has to be made there too.
 */
#include "tralvo/application/services/swot_service.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/domain.hpp"
#include "tralvo/domain/neumaier_sum.hpp"

namespace tralvo::application {
namespace {

using domain::AggregationMethod;
using domain::Expert;
using domain::Factor;
using domain::FactorCategory;
using domain::Project;
using domain::Quadrant;
using domain::WeightInputMode;

// Short names for the tables below. S and W form the internal side, O and T the external one, and
// weights are normalised per side, not per category.
constexpr FactorCategory S = FactorCategory::STRENGTH;
constexpr FactorCategory W = FactorCategory::WEAKNESS;
constexpr FactorCategory O = FactorCategory::OPPORTUNITY;
constexpr FactorCategory T = FactorCategory::THREAT;

// Every category and every method, for the cases drawn at random.
constexpr FactorCategory kCategories[] = {S, W, O, T};
// The random tests index this array with pick(0, 2) and the categories with pick(0, 3), so a new
// entry is drawn only once those bounds are widened.
constexpr AggregationMethod kMethods[] = {
    AggregationMethod::ARITMATIK, AggregationMethod::GEOMETRIS, AggregationMethod::TERBOBOT};

// One expert's assessment of one factor. The id is free text and may name a factor the project
// does not have, as "ghost" does in one case.
struct Mark {
    std::string factor_id;
    double weight;
    double rating;
};

// An expert's own weight matters only to the TERBOBOT method. Expertise 0 and 2 leave just the
// second expert's values; if the expertise is zero for all, the plain mean is used.
struct Panelist {
    double expertise;
    std::vector<Mark> marks;
};

// Factors "f0", "f1", ... of the given categories and experts "e0", "e1", ...
Project make_project(const std::vector<FactorCategory>& categories,
                     const std::vector<Panelist>& panel, WeightInputMode mode,
                     AggregationMethod method = AggregationMethod::ARITMATIK) {
    std::vector<Factor> factors;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        factors.emplace_back("f" + std::to_string(i), categories[i], "Faktor " + std::to_string(i));
    }
    std::vector<Expert> experts;
    for (std::size_t i = 0; i < panel.size(); ++i) {
        Expert expert("e" + std::to_string(i), "Ahli " + std::to_string(i), panel[i].expertise);
        for (const Mark& mark : panel[i].marks) {
            // Entries are stored in the order the marks are listed, which one test below uses to
            // hold them backwards.
            expert.set_assessment(mark.factor_id, mark.weight, mark.rating);
        }
        experts.push_back(std::move(expert));
    }
    return Project("p", "Proyek", "", domain::RatingScale::SKALA_1_10, method, mode,
                   std::move(factors), std::move(experts));
}

// One project and the figures expected from it. The name goes into the failure trace, so it should
// state the rule being shown.
struct Case {
    const char* name;
    std::vector<FactorCategory> categories;
    std::vector<Panelist> panel;
    WeightInputMode mode;
    AggregationMethod method;
    // Weights after the last normalisation, so each side sums to 1 unless its aggregated weights
    // are all zero. In the geometric case f0 gets sqrt(0 * 1) = 0 and f1 gets sqrt(0 * 3) = 0;
    // there is no sum to divide by, and both stay 0.
    std::vector<double> weights;  // final, per factor
    // Ratings are averaged over the experts who gave one and are never normalised: 2 and 8 give a
    // geometric mean of 4. A factor nobody assessed gets 0.
    std::vector<double> ratings;  // aggregated, per factor
};

// Hand-worked cases of the pipeline, one per rule.
const std::vector<Case>& cases() {
    // The first two cases share their marks and differ only in mode. Relative: the experts'
    // weights 1, 1 and 3, 1 become 0.5, 0.5 and 0.75, 0.25, with means 0.625 and 0.375. Manual:
    // the raw means 2 and 1 are divided by their sum, giving 2/3 and 1/3. In the partly assessed
    // case the second expert's lone weight 3 becomes 1, so the means are 0.75 and 0.5, and
    // dividing by 1.25 gives 0.6 and 0.4.
    static const std::vector<Case> all{
        {"relative mode scales each expert before the mean",
         {S, S},
         {{1.0, {{"f0", 1, 2}, {"f1", 1, 4}}}, {1.0, {{"f0", 3, 4}, {"f1", 1, 2}}}},
         WeightInputMode::RELATIF,
         AggregationMethod::ARITMATIK,
         {0.625, 0.375},
         {3.0, 3.0}},
        {"manual mode takes the weights as entered, then renormalises",
         {S, S},
         {{1.0, {{"f0", 1, 2}, {"f1", 1, 4}}}, {1.0, {{"f0", 3, 4}, {"f1", 1, 2}}}},
         WeightInputMode::MANUAL,
         AggregationMethod::ARITMATIK,
         {2.0 / 3.0, 1.0 / 3.0},
         {3.0, 3.0}},
        {"an unassessed factor scores zero and its group still sums to one",
         {S, S, W},
         {{1.0, {{"f0", 2, 3}, {"f2", 1, 2}}}},
         WeightInputMode::RELATIF,
         AggregationMethod::ARITMATIK,
         {2.0 / 3.0, 0.0, 1.0 / 3.0},
         {3.0, 0.0, 2.0}},
        {"an expert who assessed part of a group is scaled over that part only",
         {S, S},
         {{1.0, {{"f0", 2, 4}, {"f1", 2, 2}}}, {1.0, {{"f0", 3, 1}}}},
         WeightInputMode::RELATIF,
         AggregationMethod::ARITMATIK,
         {0.6, 0.4},
         {2.5, 2.0}},
        {"zero weights of one expert make the geometric group zero",
         {S, S, O},
         {{1.0, {{"f0", 0, 2}, {"f1", 0, 2}, {"f2", 1, 3}}},
          {1.0, {{"f0", 1, 8}, {"f1", 3, 8}, {"f2", 2, 3}}}},
         WeightInputMode::MANUAL,
         AggregationMethod::GEOMETRIS,
         {0.0, 0.0, 1.0},
         {4.0, 4.0, 3.0}},
        {"expertise weights 0 and 2 give the second expert's values",
         {S, S},
         {{0.0, {{"f0", 1, 1}, {"f1", 3, 1}}}, {2.0, {{"f0", 1, 3}, {"f1", 1, 4}}}},
         WeightInputMode::RELATIF,
         AggregationMethod::TERBOBOT,
         {0.5, 0.5},
         {3.0, 4.0}},
        {"expertise weights all zero fall back to the plain mean",
         {S, S},
         {{0.0, {{"f0", 1, 1}, {"f1", 3, 2}}}, {0.0, {{"f0", 1, 3}, {"f1", 1, 3}}}},
         WeightInputMode::RELATIF,
         AggregationMethod::TERBOBOT,
         {0.375, 0.625},
         {2.0, 2.5}},
        {"an assessment of a factor the project lacks changes nothing",
         {S, W},
         {{1.0, {{"f0", 1, 2}, {"ghost", 4, 4}, {"f1", 3, 1}}}},
         WeightInputMode::RELATIF,
         AggregationMethod::ARITMATIK,
         {0.25, 0.75},
         {2.0, 1.0}},
        {"factors without experts score zero",
         {S, O},
         {},
         WeightInputMode::RELATIF,
         AggregationMethod::ARITMATIK,
         {0.0, 0.0},
         {0.0, 0.0}},
    };
    return all;
}

TEST(SwotServiceTest, WorkedCases) {
    const SwotService service;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const Project project = make_project(c.categories, c.panel, c.mode, c.method);
        const domain::SwotResult result = service.calculate(project);
        // A wrong size ends the test, since the loop indexes both lists.
        ASSERT_EQ(result.scores().size(), c.categories.size());
        for (std::size_t i = 0; i < c.categories.size(); ++i) {
            const domain::FactorScore& score = result.scores()[i];
            EXPECT_EQ(score.factor_id(), "f" + std::to_string(i));
            EXPECT_EQ(score.category(), c.categories[i]);
            // The expected fractions are rounded themselves, so a few units in the last place are
            // allowed. The score is compared exactly, because it must be the plain product of the
            // two numbers reported.
            EXPECT_DOUBLE_EQ(score.weight(), c.weights[i]) << "factor " << i;
            EXPECT_DOUBLE_EQ(score.rating(), c.ratings[i]) << "factor " << i;
            EXPECT_EQ(score.score(), score.weight() * score.rating());
        }
    }
}

TEST(SwotServiceTest, TotalsAxesAndQuadrantFollowTheScores) {
    // W outweighs S, O outweighs T: turn-around.
    const Project project = make_project(
        {T, S, O, W, S},
        {{1.0, {{"f0", 1, 1}, {"f1", 1, 1}, {"f2", 1, 4}, {"f3", 2, 4}, {"f4", 1, 2}}}},
        WeightInputMode::RELATIF);
    // Internal weights 1, 2, 1 become 0.25, 0.5, 0.25; the external 1 and 1 become 0.5 each. That
    // gives x = 0.75 - 2 = -1.25 and y = 2 - 0.5 = 1.5.
    const domain::SwotResult result = SwotService().calculate(project);

    ASSERT_EQ(result.scores().size(), 5u);
    const auto& sc = result.scores();
    EXPECT_EQ(sc[0].factor_id(), "f0");  // list order, not category order
    // Totals add the reported scores in list order, so exact equality holds here and for the sums
    // and differences below.
    EXPECT_EQ(result.total_strength(), sc[1].score() + sc[4].score());
    EXPECT_EQ(result.total_weakness(), sc[3].score());
    EXPECT_EQ(result.total_opportunity(), sc[2].score());
    EXPECT_EQ(result.total_threat(), sc[0].score());
    EXPECT_DOUBLE_EQ(result.total_strength(), 0.25 * 1 + 0.25 * 2);
    EXPECT_DOUBLE_EQ(result.total_weakness(), 0.5 * 4);
    EXPECT_EQ(result.ifas(), result.total_strength() + result.total_weakness());
    EXPECT_EQ(result.efas(), result.total_opportunity() + result.total_threat());
    EXPECT_EQ(result.x(), result.total_strength() - result.total_weakness());
    EXPECT_EQ(result.y(), result.total_opportunity() - result.total_threat());
    EXPECT_EQ(result.quadrant(), Quadrant::TURN_AROUND);
}

// Weights of 1e308, typed or imported: every sum of the pipeline that would
// overflow is taken scaled, so the weights, IFAS, EFAS and the quadrant are
// those of equal weights.
TEST(SwotServiceTest, HugeWeightsStillGiveFiniteTotalsAndTheRightQuadrant) {
    // Close to the largest double, about 1.8e308: adding two of these already gives infinity.
    constexpr double kHuge = 1e308;
    const auto marks = [](std::vector<double> ratings) {
        std::vector<Mark> out;
        for (std::size_t i = 0; i < ratings.size(); ++i)
            out.push_back({"f" + std::to_string(i), kHuge, ratings[i]});
        return out;
    };
    // S 4 and 2, W 1: internal (4 + 2 + 1) / 3, x = 2 - 1/3; O 1, T 3: y = -1.
    const std::vector<FactorCategory> categories{S, S, W, O, T};
    // Expertise is huge as well, so the TERBOBOT method faces overflow both in its sum of
    // expertise and in the products of expertise and weight.
    const std::vector<Panelist> panel{{kHuge, marks({4, 2, 1, 1, 3})},
                                      {kHuge, marks({4, 2, 1, 1, 3})}};
    for (const WeightInputMode mode : {WeightInputMode::MANUAL, WeightInputMode::RELATIF}) {
        for (const AggregationMethod method : kMethods) {
            SCOPED_TRACE(std::string(domain::code(mode)) + " " + std::string(domain::code(method)));
            const domain::SwotResult result =
                SwotService().calculate(make_project(categories, panel, mode, method));
            // Factors 0 to 2 are internal and share the side in thirds; factors 3 and 4 are
            // external and take half each.
            for (const std::size_t f : {0u, 1u, 2u})
                EXPECT_DOUBLE_EQ(result.scores()[f].weight(), 1.0 / 3.0) << f;
            for (const std::size_t f : {3u, 4u})
                EXPECT_DOUBLE_EQ(result.scores()[f].weight(), 0.5) << f;
            EXPECT_DOUBLE_EQ(result.ifas(), 7.0 / 3.0);
            EXPECT_DOUBLE_EQ(result.efas(), 2.0);
            EXPECT_DOUBLE_EQ(result.x(), 2.0 - 1.0 / 3.0);
            EXPECT_DOUBLE_EQ(result.y(), -1.0);
            EXPECT_EQ(result.quadrant(), Quadrant::DIVERSIFIKASI);
        }
    }
}

TEST(SwotServiceTest, AProjectWithoutFactorsIsAllZeroInTheFirstQuadrant) {
    // An expert is present but has nothing to assess, so the empty sides must not lead to a
    // division by zero.
    const domain::SwotResult result =
        SwotService().calculate(make_project({}, {{1.0, {}}}, WeightInputMode::RELATIF));
    EXPECT_TRUE(result.scores().empty());
    for (double v : {result.total_strength(), result.total_weakness(), result.total_opportunity(),
                     result.total_threat(), result.ifas(), result.efas(), result.x(), result.y()}) {
        EXPECT_EQ(v, 0.0);
    }
    // Axes of exactly zero count towards the first quadrant.
    EXPECT_EQ(result.quadrant(), Quadrant::AGRESIF);
}

// The pipeline written out with mappings keyed by identity, step by step as
// the method describes it. The service's flat tables must give the very same
// bits, also when identities repeat.
domain::SwotResult reference_calculate(const Project& project) {
    // Keyed by expert id and factor id. When ids repeat, the entry written last replaces the
    // earlier one, and since the internal side is handled first, the external side wins a clash
    // between the two.
    std::map<std::pair<std::string, std::string>, double> normalized;
    for (const Expert& expert : project.experts) {
        for (bool internal : {true, false}) {
            std::vector<std::string> ids;
            std::vector<double> values;
            for (const Factor& factor : project.factors) {
                if (domain::is_internal(factor.category) != internal) continue;
                // Only assessed factors enter the group, so an expert who skipped some is scaled
                // over the rest.
                if (auto a = expert.assessment_for(factor.id)) {
                    ids.push_back(factor.id);
                    values.push_back(a->weight());
                }
            }
            // Manual weights pass through as entered here; they are normalised only after
            // aggregation.
            if (project.weight_input_mode == WeightInputMode::RELATIF) {
                values = domain::normalize_group(values);
            }
            for (std::size_t i = 0; i < ids.size(); ++i)
                normalized[{expert.id, ids[i]}] = values[i];
        }
    }
    std::map<std::string, double> weights;
    std::map<std::string, double> ratings;
    for (const Factor& factor : project.factors) {
        std::vector<double> expertise;
        std::vector<double> weight_values;
        std::vector<double> rating_values;
        for (const Expert& expert : project.experts) {
            const auto a = expert.assessment_for(factor.id);
            // Skipping the expert in all three lists keeps them aligned by position, as
            // aggregate_values needs.
            if (!a) continue;
            expertise.push_back(expert.weight);
            // at() finds the pair because the first pass visited the same expert and factor.
            // Experts sharing an id read the same entry, whichever of them wrote it last.
            weight_values.push_back(normalized.at({expert.id, factor.id}));
            rating_values.push_back(a->rating());
        }
        weights[factor.id] =
            domain::aggregate_values(weight_values, project.aggregation_method, expertise);
        ratings[factor.id] =
            domain::aggregate_values(rating_values, project.aggregation_method, expertise);
    }
    // Results go into a copy, while both passes read the untouched aggregated weights. Written in
    // place, a factor id present on both sides would have its external value taken from an already
    // normalised one.
    std::map<std::string, double> final_weights = weights;
    for (bool internal : {true, false}) {
        std::vector<const Factor*> group;
        std::vector<double> values;
        for (const Factor& factor : project.factors) {
            if (domain::is_internal(factor.category) != internal) continue;
            group.push_back(&factor);
            // A repeated factor id is listed once per factor, so its weight counts more than once
            // in the group's sum.
            values.push_back(weights.at(factor.id));
        }
        const std::vector<double> scaled = domain::normalize_group(values);
        for (std::size_t i = 0; i < group.size(); ++i)
            final_weights[group[i]->id] = scaled[i];
    }
    std::vector<domain::FactorScore> scores;
    std::map<FactorCategory, double> totals{{S, 0.0}, {W, 0.0}, {O, 0.0}, {T, 0.0}};
    // Products are added in list order starting from 0.0. Floating-point addition depends on
    // order, so another order could change the last bit and break the exact comparison.
    for (const Factor& factor : project.factors) {
        const double w = final_weights.at(factor.id);
        const double r = ratings.at(factor.id);
        scores.emplace_back(factor.id, factor.category, w, r, w * r);
        totals[factor.category] += w * r;
    }
    // The quadrant is decided from the four totals, and the axes are formed from the same values.
    const double s = totals[S], wk = totals[W], o = totals[O], t = totals[T];
    return domain::SwotResult(std::move(scores), s, wk, o, t, s + wk, o + t, s - wk, o - t,
                              domain::determine_quadrant(s, wk, o, t));
}

TEST(SwotServiceTest, MatchesTheStepByStepPipelineBitForBit) {
    // A fixed seed makes a failing round come back on the next run with the same standard library.
    std::mt19937 rng(20240611);
    // Both bounds are included, so pick(0, 3) has four outcomes.
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    const auto real = [&rng](double lo, double hi) {
        return std::uniform_real_distribution(lo, hi)(rng);
    };
    const SwotService service;
    for (int round = 0; round < 400; ++round) {
        // Every fourth project draws identities from a small pool, so that
        // factors and experts share identities across groups and lists.
        const bool clash = round % 4 == 0;
        std::vector<Factor> factors;
        // Zero factors and zero experts are both possible, so empty projects are covered as well.
        const int factor_count = pick(0, 24);
        for (int i = 0; i < factor_count; ++i) {
            const std::string id = "f" + std::to_string(clash ? pick(0, 5) : i);
            factors.emplace_back(id, kCategories[pick(0, 3)], "n", "", "", pick(0, 3));
        }
        std::vector<Expert> experts;
        const int expert_count = pick(0, 6);
        // Drawn once per project, as it decides both the mode and the range the weights are drawn
        // from.
        const bool manual = pick(0, 1) == 1;
        for (int e = 0; e < expert_count; ++e) {
            // About one expert in five has no expertise, which lets the TERBOBOT method meet both
            // mixed and all-zero panels.
            const double expertise = pick(0, 4) == 0 ? 0.0 : real(0.0, 3.0);
            Expert expert("e" + std::to_string(clash ? pick(0, 2) : e), "a", expertise);
            for (const Factor& factor : factors) {
                // Leaves out about a quarter of the assessments, so experts cover different parts
                // of a side.
                if (pick(0, 3) == 0) continue;
                const double weight = pick(0, 6) == 0 ? 0.0 : manual ? real(0, 2) : real(1, 10);
                expert.set_assessment(factor.id, weight, real(1, 10));
            }
            // No factor has this id, so the entry must not influence any sum.
            if (pick(0, 2) == 0) expert.set_assessment("stray", 5.0, 5.0);
            experts.push_back(std::move(expert));
        }
        const Project project("p", "Proyek", "", domain::RatingScale::SKALA_1_10,
                              kMethods[pick(0, 2)],
                              manual ? WeightInputMode::MANUAL : WeightInputMode::RELATIF,
                              std::move(factors), std::move(experts));
        // Compares the whole result exactly, with the round number in the message to find the
        // project again.
        ASSERT_TRUE(service.calculate(project) == reference_calculate(project))
            << "round " << round;
    }
}

TEST(SwotServiceTest, MatchesThePipelineWhateverOrderTheExpertsHoldTheirEntriesIn) {
    std::mt19937 rng(20260105);
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    const SwotService service;
    for (int round = 0; round < 200; ++round) {
        std::vector<Factor> factors;
        const int factor_count = pick(1, 40);
        for (int i = 0; i < factor_count; ++i)
            factors.emplace_back("f" + std::to_string(i), kCategories[pick(0, 3)], "n", "", "", 0);
        // One order most experts share, each leaving some factors out; some
        // go their own way, backwards or at random, some name factors the
        // project lacks.
        std::vector<std::string> common;
        for (const Factor& factor : factors)
            common.push_back(factor.id);
        // The shared order differs from the factor list, so entries cannot be matched to factors
        // by position alone.
        std::shuffle(common.begin(), common.end(), rng);
        std::vector<Expert> experts;
        for (int e = 0, count = pick(1, 8); e < count; ++e) {
            std::vector<std::string> order = common;
            // Values 0 to 3 keep the common order, 4 reverses it and 5 shuffles it: on average
            // four experts in six agree.
            const int way = pick(0, 5);
            if (way == 4) std::reverse(order.begin(), order.end());
            if (way == 5) std::shuffle(order.begin(), order.end(), rng);
            Expert expert("e" + std::to_string(e), "a", 1.0 + pick(0, 3));
            for (const std::string& id : order) {
                if (pick(0, 9) < 2) continue;
                // Puts an unknown id ahead of a real one, which shifts the positions of the
                // entries after it. The id is the same each time for one expert.
                if (pick(0, 19) == 0) expert.set_assessment("lain" + std::to_string(e), 1.0, 2.0);
                expert.set_assessment(id, 1.0 + pick(0, 9), 1.0 + pick(0, 3));
            }
            experts.push_back(std::move(expert));
        }
        // Relative mode makes each expert's weights go through a sum, the place where the order of
        // entries could alter the bits.
        const Project project("p", "Proyek", "", domain::RatingScale::SKALA_1_4,
                              AggregationMethod::ARITMATIK, WeightInputMode::RELATIF,
                              std::move(factors), std::move(experts));
        ASSERT_TRUE(service.calculate(project) == reference_calculate(project))
            << "round " << round;
    }
}

// Weights whose compensated sum in list order differs in the last bit from
// their sum in the reverse order: an expert who holds them backwards must
// still have them divided by the list-order total.
TEST(SwotServiceTest, SumsAGroupInListOrderWhateverOrderTheEntriesStandIn) {
    // Hexadecimal literals fix the exact bits; rounded decimals could lose the difference the test
    // rests on.
    const double weights[] = {0x1.ef3f3e8092d14p-3, 0x1.3bba53f00a3f8p-107, 0x1.e924efeb3b4f6p-1,
                              0x1.11afb1533e7c6p-1};
    // Guards the test itself: if both orders gave the same sum, the loop below would prove
    // nothing.
    ASSERT_NE(domain::neumaier_sum(weights),
              domain::neumaier_sum(std::vector<double>(std::rbegin(weights), std::rend(weights))));
    const SwotService service;
    for (const bool backwards : {false, true}) {
        Panelist panelist{1.0, {}};
        for (int i = 0; i < 4; ++i) {
            // Only the order of insertion changes. Weight f still goes to factor f, so both rounds
            // describe the same assessments.
            const int f = backwards ? 3 - i : i;
            panelist.marks.push_back({"f" + std::to_string(f), weights[f], 2.0});
        }
        const Project project = make_project({S, S, S, S}, {panelist}, WeightInputMode::RELATIF);
        EXPECT_TRUE(service.calculate(project) == reference_calculate(project))
            << "backwards " << backwards;
    }
}

// Values at the edges of the double range: sums and products that overflow
// or underflow, zeros, expertise weights that add up to nothing. Every way
// the service takes must still give what the step-by-step pipeline gives.
TEST(SwotServiceTest, MatchesThePipelineAtTheEdgesOfTheNumberRange) {
    std::mt19937 rng(20260611);
    const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    // 1e308 + 1.7e308 overflows, 1e-300 squared underflows to zero, and 5e-324 is the smallest
    // positive double, so halving it rounds to zero. The ordinary 2.5 and 7.0 mix normal sums in
    // between.
    const double values[] = {0.0, 1e308, 1.7e308, 1e-300, 5e-324, 2.5, 1e154, 7.0};
    // Serves for expertise, weight and rating alike, so extremes meet in each factor of a product.
    const auto value = [&] { return values[pick(0, 7)]; };
    const SwotService service;
    for (int round = 0; round < 300; ++round) {
        // Every third project draws its factor ids from five and its expert ids from four, so
        // repeated ids meet the extreme values too.
        const bool clash = round % 3 == 0;
        std::vector<Factor> factors;
        for (int i = 0, count = pick(1, 12); i < count; ++i) {
            factors.emplace_back("f" + std::to_string(clash ? pick(0, 4) : i),
                                 kCategories[pick(0, 3)], "n", "", "", 0);
        }
        std::vector<Expert> experts;
        // Up to 40 experts, so a product or sum over the panel can leave the double range many
        // times over.
        for (int e = 0, count = pick(1, 40); e < count; ++e) {
            Expert expert("e" + std::to_string(clash ? pick(0, 3) : e), "a", value());
            for (const Factor& factor : factors) {
                if (pick(0, 4) != 0) expert.set_assessment(factor.id, value(), value());
            }
            experts.push_back(std::move(expert));
        }
        const Project project("p", "Proyek", "", domain::RatingScale::SKALA_1_10,
                              kMethods[pick(0, 2)],
                              pick(0, 1) == 0 ? WeightInputMode::MANUAL : WeightInputMode::RELATIF,
                              std::move(factors), std::move(experts));
        ASSERT_TRUE(service.calculate(project) == reference_calculate(project))
            << "round " << round;
    }
}

TEST(SwotServiceTest, LeavesTheProjectUnchanged) {
    const Project project =
        make_project({S, O}, {{1.0, {{"f0", 2, 3}, {"f1", 1, 2}}}}, WeightInputMode::RELATIF);
    // Copied before the calculation, so the comparison shows any change made to the original by
    // calculate().
    const Project before = project;
    SwotService().calculate(project);
    EXPECT_TRUE(project == before);
}

}  // namespace
}  // namespace tralvo::application
