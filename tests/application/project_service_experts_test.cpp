/*
 * Exercises the expert and assessment side of ProjectService through the fixture's service. Tests
 * usually start a project, add factors and experts, note the save counter, act, and then compare
 * both the visible state and the number of saves. That counter shows that a successful change,
 * even a whole import, is stored once and that a refused one is not stored at all. The identities
 * are generated, so the tests carry the returned strings from call to call.
 */
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/domain.hpp"

#include "service_fixture.hpp"

namespace tralvo::application {
namespace {

using domain::FactorCategory;
using domain::WeightInputMode;

// The helpers below go through service(), so a test must have started its project before it calls
// them.
class ProjectServiceExpertsTest : public ServiceTest {
  protected:
    std::string add_factor(const std::string& name,
                           FactorCategory category = FactorCategory::STRENGTH) {
        return service().add_factor({.category = category, .name = name}).id;
    }
    std::string add_expert(const std::string& name = "Ahli") {
        return service().add_expert({.name = name}).id;
    }
    // Reduces an assessment to weight and rating, so that one comparison checks both; an empty
    // result means that no assessment exists.
    std::optional<std::pair<double, double>> pair(const std::string& expert,
                                                  const std::string& factor) {
        const auto a = service().assessment(expert, factor);
        if (!a) return std::nullopt;
        return std::pair(a->weight(), a->rating());
    }
};

TEST_F(ProjectServiceExpertsTest, AddingGivesTheDefaultsAndSavesOnce) {
    ProjectService& s = start_with_project();
    const std::size_t before = saves();
    const ExpertDTO dto = s.add_expert({.name = " Budi "});
    EXPECT_EQ(saves(), before + 1);
    // The identity is generated and therefore taken from the result itself; the comparison checks
    // the other fields, with the spaces around the name trimmed.
    EXPECT_EQ(dto, (ExpertDTO{.id = dto.id, .name = "Budi", .weight = 1.0, .assessment_count = 0}));
    const ExpertDTO full = s.add_expert(
        {.name = "Sari", .weight = 2, .phone = " 0812 ", .email = "s@x.id\n", .notes = " n "});
    EXPECT_EQ(full.phone, "0812");
    EXPECT_EQ(full.email, "s@x.id");
    EXPECT_EQ(full.notes, "n");
    EXPECT_EQ(s.list_experts(), (std::vector<ExpertDTO>{dto, full}));

    EXPECT_ERROR(s.add_expert({.name = "X", .weight = -1}), domain::ValidationError,
                 "weight: tidak boleh negatif");
    EXPECT_ERROR(s.add_expert({.name = ""}), domain::ValidationError, "name: wajib diisi");
    EXPECT_EQ(s.list_experts().size(), 2u);
    // Two additions succeeded and two were refused, so the counter has moved by exactly two.
    EXPECT_EQ(saves(), before + 2);
}

TEST_F(ProjectServiceExpertsTest, UpdatingReplacesEverythingButTheAssessments) {
    ProjectService& s = start_with_project();
    const std::string f = add_factor("F");
    const std::string e = add_expert("Lama");
    s.set_assessment(e, f, 2, 3);
    const std::size_t before = saves();

    // A weight of 0 is accepted, the lower bound of what "tidak boleh negatif" allows. The phone
    // number and the notes are replaced as well, not merged with the old ones.
    s.update_expert(e, {.name = " Baru ", .weight = 0, .phone = " 1 ", .email = "", .notes = "c"});

    EXPECT_EQ(saves(), before + 1);
    EXPECT_EQ(s.list_experts().at(0), (ExpertDTO{.id = e,
                                                 .name = "Baru",
                                                 .weight = 0.0,
                                                 .assessment_count = 1,
                                                 .phone = "1",
                                                 .email = "",
                                                 .notes = "c"}));
    EXPECT_EQ(pair(e, f), std::pair(2.0, 3.0));
}

TEST_F(ProjectServiceExpertsTest, ARefusedUpdateChangesNothing) {
    ProjectService& s = start_with_project();
    const std::string e = add_expert("Lama");
    s.set_assessment(e, add_factor("F"), 2, 3);  // the assessments stay too
    // A copy of the whole project, so the later comparison finds a change in any field that its
    // equality covers.
    const domain::Project before = active();
    const std::size_t saved = saves();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        ExpertDetails details;
        const char* text;
    } rows[] = {
        {{.name = "Baru", .weight = -0.5}, "weight: tidak boleh negatif"},
        {{.name = "Baru", .weight = inf}, "weight: harus berupa bilangan berhingga"},
        {{.name = "Baru", .weight = std::numeric_limits<double>::quiet_NaN()},
         "weight: harus berupa bilangan berhingga"},
        {{.name = " ", .weight = -1}, "name: wajib diisi"},
    };
    // The first three rows pair a valid new name with a bad weight, which would expose an update
    // that stores the name before it checks the weight. The last row breaks both rules and expects
    // the message about the name, so that check has to come first.
    for (const auto& row : rows) {
        EXPECT_ERROR(s.update_expert(e, row.details), domain::ValidationError, row.text);
    }
    EXPECT_TRUE(active() == before);  // not even the name
    EXPECT_EQ(saves(), saved);
    EXPECT_ERROR(s.update_expert("zz", {.name = "x", .weight = 1}), domain::NotFoundError,
                 "Ahli 'zz' tidak ditemukan");
}

TEST_F(ProjectServiceExpertsTest, DeletingTakesTheExpertsAssessmentsAlong) {
    ProjectService& s = start_with_project();
    const std::string f = add_factor("F");
    const std::string gone = add_expert("A");
    const std::string kept = add_expert("B");
    s.set_assessment(gone, f, 1, 1);
    s.set_assessment(kept, f, 2, 2);
    const std::size_t before = saves();
    s.delete_expert(gone);
    EXPECT_EQ(saves(), before + 1);
    ASSERT_EQ(s.list_experts().size(), 1u);
    EXPECT_EQ(s.list_experts()[0].id, kept);
    // The other expert's assessment of the same factor must survive: removal goes by expert, not
    // by factor.
    EXPECT_EQ(pair(kept, f), std::pair(2.0, 2.0));
    EXPECT_ERROR(s.delete_expert(gone), domain::NotFoundError,
                 "Ahli '" + gone + "' tidak ditemukan");
}

TEST_F(ProjectServiceExpertsTest, AssessmentsAreReadAsEnteredAndReplaced) {
    ProjectService& s = start_with_project();
    const std::string f = add_factor("F");
    const std::string e = add_expert();
    EXPECT_EQ(pair(e, f), std::nullopt);
    // Asking for an unknown expert or factor gives an empty result, whereas setting an assessment
    // for one raises an error.
    EXPECT_EQ(pair("zz", f), std::nullopt);
    EXPECT_EQ(pair(e, "zz"), std::nullopt);

    const std::size_t before = saves();
    s.set_assessment(e, f, 3, 4);
    EXPECT_EQ(pair(e, f), std::pair(3.0, 4.0));  // not normalised
    s.set_assessment(e, f, 1, 2);
    EXPECT_EQ(pair(e, f), std::pair(1.0, 2.0));
    // The second call overwrote the pair for this expert and factor, so the count stays at 1
    // although two saves took place.
    EXPECT_EQ(s.list_experts()[0].assessment_count, 1);
    EXPECT_EQ(saves(), before + 2);
}

TEST_F(ProjectServiceExpertsTest, RefusedAssessmentsPassTheProjectsErrorOn) {
    ProjectService& s = start_with_project();
    const std::string f = add_factor("F");
    const std::string e = add_expert();
    s.set_assessment(e, f, 2, 2);
    const std::size_t before = saves();
    const struct {
        std::string expert, factor;
        double weight, rating;
        const char* text;
    } rows[] = {
        {"zz", f, 1, 1, "Ahli 'zz' tidak ditemukan"},
        {e, "zz", 1, 1, "Faktor 'zz' tidak ditemukan"},
        {e, f, 1, 4.01, "rating: nilai harus berada di antara 1 dan 4"},
        {e, f, 0.5, 2, "weight: nilai harus berada di antara 1 dan 4"},
    };
    // The table mixes unknown identities with values outside the scale, so the check names
    // AppError for both kinds. The rating 4.01 and the weight 0.5 lie just outside the range from
    // 1 to 4.
    for (const auto& row : rows) {
        EXPECT_ERROR(s.set_assessment(row.expert, row.factor, row.weight, row.rating),
                     domain::AppError, row.text);
    }
    EXPECT_EQ(pair(e, f), std::pair(2.0, 2.0));
    EXPECT_EQ(saves(), before);
}

TEST_F(ProjectServiceExpertsTest, ImportMatchesFactorsByTheirFoldedName) {
    ProjectService& s = start_with_project();
    // Matching "STRASSE" needs full case folding, which turns "ß" into "ss"; plain lower-casing
    // would leave the two names different.
    const std::string strasse = add_factor("Straße");
    const std::string early = add_factor("Kembar");
    // Folds to the same key as "Kembar" despite its spaces and its other category, so the two
    // factors compete for the imported rows.
    const std::string late = add_factor("  kembar ", FactorCategory::THREAT);
    const std::string e = add_expert();
    const std::size_t before = saves();

    const ImportOutcomeDTO outcome = s.import_assessments(
        e, {.rows = {{"STRASSE", 1, 2}, {"\tKEMBAR ", 2, 3}, {"kembar", 3, 4}}, .skipped = 0});

    // The count is of accepted rows, not of resulting assessments: three rows are imported, yet
    // only two pairs exist afterwards, because the last row overwrites the one before it.
    EXPECT_EQ(outcome, (ImportOutcomeDTO{.imported = 3, .skipped = 0}));
    EXPECT_EQ(saves(), before + 1);
    EXPECT_EQ(pair(e, strasse), std::pair(1.0, 2.0));
    // Both rows went to the later factor; the later pair remains.
    EXPECT_EQ(pair(e, late), std::pair(3.0, 4.0));
    EXPECT_EQ(pair(e, early), std::nullopt);
}

TEST_F(ProjectServiceExpertsTest, ImportCountsEverySkippedRow) {
    ProjectService& s = start_with_project();
    const std::string f = add_factor("Faktor");
    const std::string g = add_factor("Lain");
    const std::string e = add_expert();
    s.set_assessment(e, g, 2, 2);

    // One row of each kind: a valid one, one with an unknown name and one with a rating of 5. A
    // bad row is counted and passed over without undoing or stopping the others.
    const ImportOutcomeDTO outcome = s.import_assessments(
        e, {.rows = {{"Faktor", 1, 3}, {"Tidak ada", 1, 1}, {"Lain", 1, 5}}, .skipped = 2});

    // Two from the reader, one unknown name, one rating above the scale.
    EXPECT_EQ(outcome, (ImportOutcomeDTO{.imported = 1, .skipped = 4}));
    EXPECT_EQ(pair(e, f), std::pair(1.0, 3.0));
    EXPECT_EQ(pair(e, g), std::pair(2.0, 2.0));  // the refused row left it alone
}

TEST_F(ProjectServiceExpertsTest, ImportTakesTheModesRules) {
    ProjectService& s =
        start_with_project({.name = "P", .weight_input_mode = WeightInputMode::MANUAL});
    add_factor("A");
    add_factor("B");
    const std::string e = add_expert();
    // In manual mode a weight of 250 is accepted, far above the 4 that limits it in the default
    // mode, while -1 is still refused. Import thus applies the same mode-dependent check to each
    // row.
    const ImportOutcomeDTO outcome =
        s.import_assessments(e, {.rows = {{"A", 250, 1}, {"B", -1, 1}}});
    EXPECT_EQ(outcome, (ImportOutcomeDTO{.imported = 1, .skipped = 1}));
}

TEST_F(ProjectServiceExpertsTest, AnImportThatMatchesNothingStillSavesOnce) {
    ProjectService& s = start_with_project();
    add_factor("F");
    const std::string e = add_expert();
    const std::size_t before = saves();
    // The save does not depend on a match: the single row is skipped, nothing is imported, and the
    // project is stored all the same.
    EXPECT_EQ(s.import_assessments(e, {.rows = {{"G", 1, 1}}}),
              (ImportOutcomeDTO{.imported = 0, .skipped = 1}));
    EXPECT_EQ(saves(), before + 1);

    // The row names an existing factor, so the unknown expert alone causes the error. It is raised
    // instead of being counted as a skipped row, and nothing is saved.
    EXPECT_ERROR(s.import_assessments("zz", {.rows = {{"F", 1, 1}}}), domain::NotFoundError,
                 "Ahli 'zz' tidak ditemukan");
    EXPECT_EQ(saves(), before + 1);
}

}  // namespace
}  // namespace tralvo::application
