/*
 * Checks the project record that ties factors, experts, settings and strategy texts together.
 * Construction is tested for what it cleans, fills in and refuses, and lookups for which record
 * they return. Assessments go through the project, which finds the expert and the factor before it
 * judges the numbers by the current scale and weight mode. The long table near the end fixes the
 * order of those checks, and shows that a refused call leaves the stored pair alone.
 */
#include "tralvo/domain/project.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "domain_test_helpers.hpp"
#include "support/identity_source.hpp"

namespace tralvo::domain {
namespace {

using testing_helpers::error_text;
using testing_helpers::is_identity;
using Texts = std::vector<std::string>;

// Copies the cells out as ordered pairs, because comparing the maps directly would ignore their
// order.
std::vector<std::pair<std::string, Texts>> cells(const Project& p) {
    return {p.strategies.begin(), p.strategies.end()};
}

// Templated on the pointer type so that lists of pointers to const and to non-const factors both
// fit.
template <class FactorPtr>
std::vector<std::string> ids(const std::vector<FactorPtr>& factors) {
    std::vector<std::string> out;
    for (const Factor* f : factors)
        out.push_back(f->id);
    return out;
}

TEST(Project, HoldsExactlyTheFourStrategyCellsInOrder) {
    Project fresh("p1", "Proyek");
    EXPECT_EQ(cells(fresh), (std::vector<std::pair<std::string, Texts>>{
                                {"SO", {}}, {"WO", {}}, {"ST", {}}, {"WT", {}}}));
    fresh.strategies["ST"].push_back("Diversifikasi");
    EXPECT_EQ(*fresh.strategies.find("ST"), Texts{"Diversifikasi"});
    EXPECT_TRUE(fresh.strategies.find("SO")->empty());

    // The unknown cell "XX" is dropped, the missing ones are added empty, and the order is the
    // fixed one whatever order was given.
    const Project given("p2", "Proyek", "", RatingScale::SKALA_1_4, AggregationMethod::ARITMATIK,
                        WeightInputMode::RELATIF, {}, {},
                        StrategyMap{{"XX", {"lain"}}, {"SO", {"satu", "dua"}}});
    EXPECT_EQ(cells(given), (std::vector<std::pair<std::string, Texts>>{
                                {"SO", {"satu", "dua"}}, {"WO", {}}, {"ST", {}}, {"WT", {}}}));
}

TEST(Project, CleansItsTextsAndResolvesItsSettingsAfterTheName) {
    // All three settings are given as codes here; the test above passes members for the same
    // parameters.
    Project p(" p1 ", "  Kedai  Kopi ", "\tdeskripsi\n", "1-5", "geometris", "manual");
    EXPECT_EQ(p.id, " p1 ");
    EXPECT_EQ(p.name, "Kedai  Kopi");
    EXPECT_EQ(p.description, "deskripsi");
    EXPECT_EQ(p.rating_scale, RatingScale::SKALA_1_5);
    EXPECT_EQ(p.aggregation_method, AggregationMethod::GEOMETRIS);
    EXPECT_EQ(p.weight_input_mode, WeightInputMode::MANUAL);
    EXPECT_EQ(p.rating_min(), 1.0);
    EXPECT_EQ(p.rating_max(), 5.0);
    // The bounds are taken from the scale field when asked for, so assigning the field is enough
    // to change them.
    p.rating_scale = RatingScale::SKALA_1_10;
    EXPECT_EQ(p.rating_max(), 10.0);

    // Name and scale are both wrong, the scale because it has an en dash for the hyphen. The name
    // error shows that settings are resolved after it.
    EXPECT_EQ(error_text<ValidationError>([] {
                  Project("p", " ", "",
                          "1\xE2\x80\x93"
                          "4");
              }),
              "name: wajib diisi");
    // With a valid name the same scale text now reaches the lookup and fails there.
    EXPECT_THROW(Project("p", "Nama", "",
                         "1\xE2\x80\x93"
                         "4"),
                 EnumLookupError);
    EXPECT_THROW(Project("p", "Nama", "", "1-4", "aritmatik", "Relatif"), EnumLookupError);
}

TEST(Project, CreateGivesAnEmptyProjectWithDefaultSettings) {
    const Project p = Project::create({}, test_support::identity_source(), " Baru ");
    EXPECT_TRUE(is_identity(p.id)) << p.id;
    EXPECT_EQ(p.name, "Baru");
    EXPECT_EQ(p.description, "");
    EXPECT_EQ(p.rating_scale, RatingScale::SKALA_1_4);
    EXPECT_EQ(p.aggregation_method, AggregationMethod::ARITMATIK);
    EXPECT_EQ(p.weight_input_mode, WeightInputMode::RELATIF);
    EXPECT_TRUE(p.factors.empty());
    EXPECT_TRUE(p.experts.empty());
    // Compared with a directly constructed project, so both ways of making one must start with the
    // same cells.
    EXPECT_EQ(cells(p), cells(Project("x", "x")));

    const Project q = Project::create({}, test_support::identity_source(), "Lain", "d", "1-10",
                                      AggregationMethod::TERBOBOT);
    EXPECT_EQ(q.rating_scale, RatingScale::SKALA_1_10);
    EXPECT_EQ(q.aggregation_method, AggregationMethod::TERBOBOT);
}

// Sorting is by the order field, and ties keep the order of adding: with "s2" at 1, "s0" at 0 and
// "s1" at 1, the result is s0, s2, s1.
TEST(Project, FactorsByCategoryInDisplayOrder) {
    Project p("p", "Proyek");
    p.add_factor(Factor("s2", "S", "b", "", "", 1));
    p.add_factor(Factor("w0", "W", "c"));
    p.add_factor(Factor("s0", "S", "a", "", "", 0));
    p.add_factor(Factor("s1", "S", "d", "", "", 1));  // equal order: list order holds
    EXPECT_EQ(ids(p.factors_by_category("S")), (std::vector<std::string>{"s0", "s2", "s1"}));
    EXPECT_EQ(ids(p.factors_by_category(FactorCategory::STRENGTH)),
              ids(p.factors_by_category("S")));
    EXPECT_TRUE(p.factors_by_category(FactorCategory::THREAT).empty());
    EXPECT_THROW(p.factors_by_category("s"), EnumLookupError);
    EXPECT_EQ(p.factors[0].id, "s2");  // the project's own list is not reordered

    // The pointers lead to the project's own factors, so a change made through them is seen by
    // later lookups: "s0" goes from 0 to 10.
    for (Factor* f : p.factors_by_category("S"))
        f->order += 10;  // the lists' own records
    EXPECT_EQ(p.find_factor("s0").order, 10);
}

TEST(Project, LookupsTakeTheFirstMatch) {
    Project p("p", "Proyek");
    p.add_factor(Factor("f", "S", "pertama"));
    // Adding a second factor with the same id is accepted, and the lookup below returns the
    // earlier one.
    p.add_factor(Factor("f", "W", "kedua"));
    p.add_expert(Expert("e", "Ani"));
    EXPECT_EQ(p.find_factor("f").name, "pertama");
    EXPECT_EQ(p.find_expert("e").name, "Ani");
    EXPECT_EQ(error_text<NotFoundError>([&] { p.find_factor("zz"); }),
              "Faktor 'zz' tidak ditemukan");
    EXPECT_EQ(error_text<NotFoundError>([&] { p.find_expert("zz"); }), "Ahli 'zz' tidak ditemukan");
    // One question covers factors and experts alike, so an id used by either counts as present.
    EXPECT_TRUE(p.has_member_id("f"));
    EXPECT_TRUE(p.has_member_id("e"));
    EXPECT_FALSE(p.has_member_id("x"));
}

// One project with expert "e" and factor "f" on the 1–4 scale.
Project assessed_project(WeightInputMode mode) {
    Project p("p", "Proyek", "", RatingScale::SKALA_1_4, AggregationMethod::ARITMATIK, mode);
    p.add_factor(Factor("f", "S", "Faktor"));
    p.add_expert(Expert("e", "Ani"));
    return p;
}

// The expert is looked up first, then the factor. In relative mode the weight is held to the scale
// before the rating is; in manual mode the rating is checked first, and the weight need only be
// finite and not negative.
TEST(Project, SetAssessmentChecksInItsFixedOrder) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const auto R = WeightInputMode::RELATIF;
    const auto M = WeightInputMode::MANUAL;
    const char* const range_1_4 = "nilai harus berada di antara 1 dan 4";
    // Rows with several bad values show which check wins. For instance, -1 and 5 give the rating
    // error in manual mode, while 0.5 and 5 give the weight error in relative mode. Both ends of
    // the scale are accepted. NaN has rows of its own because each ordered comparison with it is
    // false, so a test written as "below or above" would let it pass.
    const struct {
        WeightInputMode mode;
        const char* expert;
        const char* factor;
        double weight;
        double rating;
        std::string error;  // empty: accepted
    } cases[] = {
        {R, "x", "y", -1, 9, "Ahli 'x' tidak ditemukan"},
        {R, "e", "y", -1, 9, "Faktor 'y' tidak ditemukan"},
        {R, "e", "f", 0.5, 2, std::string("weight: ") + range_1_4},
        {R, "e", "f", 0.5, 5, std::string("rating: ") + range_1_4},
        {R, "e", "f", 1, 1, ""},
        {R, "e", "f", 4, 4, ""},
        {R, "e", "f", 2, 0.99, std::string("rating: ") + range_1_4},
        {R, "e", "f", 2, 4.01, std::string("rating: ") + range_1_4},
        {R, "e", "f", 2, kNaN, std::string("rating: ") + range_1_4},
        {R, "e", "f", kNaN, 2, std::string("weight: ") + range_1_4},
        {M, "e", "f", 0.5, 2, ""},
        {M, "e", "f", 250, 2, ""},
        {M, "e", "f", 0, 2, ""},
        {M, "e", "f", -1, 2, "weight: tidak boleh negatif"},
        {M, "e", "f", kInf, 2, "weight: harus berupa bilangan berhingga"},
        {M, "e", "f", -1, 5, std::string("rating: ") + range_1_4},
    };
    for (const auto& c : cases) {
        // Adds the row's values to a failure message, since the assertions below share the same
        // lines for all rows.
        SCOPED_TRACE(testing::Message() << code(c.mode) << " " << c.expert << " " << c.factor << " "
                                        << c.weight << " " << c.rating);
        Project p = assessed_project(c.mode);
        // Stores a valid pair first, in a project built anew for the row, so that a refused call
        // can be seen to have changed nothing.
        p.set_assessment("e", "f", 3, 3);
        // Caught through AppError because the rows expect both not-found and validation errors.
        const std::string error =
            error_text<AppError>([&] { p.set_assessment(c.expert, c.factor, c.weight, c.rating); });
        if (c.error.empty()) {
            EXPECT_EQ(error, "(no error)");
            EXPECT_EQ(p.find_expert("e").assessment_for("f"), Assessment(c.weight, c.rating));
        } else {
            EXPECT_EQ(error, c.error);
            EXPECT_EQ(p.find_expert("e").assessment_for("f"), Assessment(3, 3));
        }
    }
}

TEST(Project, RangeMessageWritesTheBoundsInGeneralForm) {
    Project p = assessed_project(WeightInputMode::RELATIF);
    // Changed after construction to show that the check uses the present scale, not the one the
    // project was built with.
    p.rating_scale = RatingScale::SKALA_1_10;  // read at each use
    // The weight fits, so only 10.5 is out of range, and the upper bound is written as 10 without
    // decimals.
    EXPECT_EQ(error_text<ValidationError>([&] { p.set_assessment("e", "f", 2, 10.5); }),
              "rating: nilai harus berada di antara 1 dan 10");
    // The upper bound itself is allowed, for weight and rating alike.
    p.set_assessment("e", "f", 10, 10);
    EXPECT_EQ(p.find_expert("e").assessment_for("f"), Assessment(10, 10));
}

}  // namespace
}  // namespace tralvo::domain
