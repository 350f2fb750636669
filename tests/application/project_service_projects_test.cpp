/*
 * Checks how ProjectService manages whole projects: which one is active, creating, updating,
 * deleting, and the summaries calculated from them. The service reads the store once when it
 * starts and works from memory afterwards, so a test fills the store first and starts the service
 * second. The tests then compare the service's view with the store's content and with the counts
 * of saves, removals and calculations. A failed save undoes a creation but not a change to an
 * existing project, and a failed removal changes nothing. Summaries are kept until the next
 * change, which the calculator's count makes visible.
 */
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/domain.hpp"

#include "service_fixture.hpp"

namespace tralvo::application {
namespace {

using domain::AggregationMethod;
using domain::RatingScale;
using domain::WeightInputMode;
using test_support::StoreFailure;

constexpr const char* kNoActive = "Belum ada proyek aktif. Buat proyek terlebih dahulu.";

// Goes through the summaries, so it can itself set off calculations; a test that counts those must
// allow for it. Projects sharing an identity appear once each.
std::vector<std::string> listed_ids(const ProjectService& service) {
    std::vector<std::string> ids;
    for (const ProjectSummaryDTO& summary : service.list_projects())
        ids.push_back(summary.id);
    return ids;
}

// The settings a new project has, under another name.
ProjectDetails renamed(const std::string& name) {
    // An update replaces all of these fields together, so using this on a project with other
    // settings would reset them as well as rename it.
    return {.name = name,
            .description = "",
            .rating_scale = RatingScale::SKALA_1_4,
            .aggregation_method = AggregationMethod::ARITMATIK,
            .weight_input_mode = WeightInputMode::RELATIF};
}

class ProjectServiceProjectsTest : public ServiceTest {
  protected:
    // Only fills the store. The service loads when it starts, so start() has to follow.
    void store_three() { preload(stored_projects({"a", "b", "c"})); }
};

TEST_F(ProjectServiceProjectsTest, AnEmptyStoreGivesNoActiveProject) {
    ProjectService& s = start();
    EXPECT_EQ(s.active_project_id(), std::nullopt);
    EXPECT_FALSE(s.has_active_project());
    EXPECT_EQ(s.active_project(), nullptr);
    EXPECT_TRUE(s.list_projects().empty());
    EXPECT_EQ(calculator->calls, 0u);
    // Changing the active project when there is none is a plain AppError with its own text, while
    // choosing an unknown identity is a NotFoundError that names it.
    EXPECT_ERROR(s.update_project(renamed("X")), domain::AppError, kNoActive);
    EXPECT_ERROR(s.set_active_project("a"), domain::NotFoundError, "Proyek 'a' tidak ditemukan");
    // One reading serves all the calls above; the service does not go back to the store to look
    // for a project.
    EXPECT_EQ(store->list_all_calls(), 1u);
    EXPECT_EQ(store->save_calls(), 0u);
}

TEST_F(ProjectServiceProjectsTest, TheServiceHasNoIdentitySourceOfItsOwn) {
    // A missing identity source is refused at construction, not at the first creation.
    EXPECT_THROW(ProjectService(store, {.calculator = calculator}), std::invalid_argument);
}

TEST_F(ProjectServiceProjectsTest, TheInitialProjectIsThePreferredOneElseTheFirst) {
    store_three();
    const struct {
        std::optional<std::string> preferred;
        // An identity that is no longer in the store is treated like no preference at all: the
        // first project becomes active and no error is raised.
        std::string active;
    } rows[] = {{"c", "c"}, {"b", "b"}, {"deleted-since", "a"}, {std::nullopt, "a"}};
    for (const auto& row : rows) {
        EXPECT_EQ(start(row.preferred).active_project_id(), row.active)
            << row.preferred.value_or("(none)");
    }
    // The preference picks the active project but does not reorder the list.
    EXPECT_EQ(listed_ids(service()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(ProjectServiceProjectsTest, CreateAppendsSavesOnceAndActivates) {
    store_three();
    // The active project is neither the first nor the last, so a wrong activation after the
    // creation cannot pass by chance.
    ProjectService& s = start("b");
    const std::size_t before = saves();

    const auto project = s.create_project({.name = "  Baru  "});

    EXPECT_EQ(saves(), before + 1);
    EXPECT_EQ(store->saved_ids().back(), project->id);
    EXPECT_EQ(s.active_project_id(), project->id);
    EXPECT_EQ(s.active_project(), project);  // the live project itself
    EXPECT_EQ(project->name, "Baru");
    EXPECT_EQ(project->description, "");
    EXPECT_EQ(project->rating_scale, RatingScale::SKALA_1_4);
    EXPECT_EQ(project->aggregation_method, AggregationMethod::ARITMATIK);
    EXPECT_EQ(project->weight_input_mode, WeightInputMode::RELATIF);
    EXPECT_TRUE(project->factors.empty());
    // These are the groups found by codes such as SO, not written strategies; a new project has
    // all four before any strategy is added.
    EXPECT_EQ(project->strategies.size(), 4u);

    const std::vector<ProjectSummaryDTO> listed = s.list_projects();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed.back().id, project->id);
    EXPECT_EQ(listed.back().factor_count, 0);
    EXPECT_EQ(listed.back().expert_count, 0);
    // The fixture's identities are not known in advance, so only their form is checked: eight
    // lowercase hexadecimal digits.
    EXPECT_EQ(project->id.size(), 8u);
    EXPECT_EQ(project->id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST_F(ProjectServiceProjectsTest, CreateWithABlankNameChangesNothing) {
    store_three();
    ProjectService& s = start("b");
    EXPECT_ERROR(s.create_project({.name = " \t\n"}), domain::ValidationError, "name: wajib diisi");
    EXPECT_EQ(listed_ids(s), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.active_project_id(), "b");
    // The name is refused before the store is asked, so no save was even tried.
    EXPECT_EQ(store->save_calls(), 0u);
}

TEST_F(ProjectServiceProjectsTest, ACreationWhoseSaveFailsLeavesNoProjectBehind) {
    // Without projects the preferred "b" finds nothing, so the state to come back to is no active
    // project at all; with projects it is b.
    for (bool had_projects : {true, false}) {
        SCOPED_TRACE(had_projects ? "with projects" : "without projects");
        preload(had_projects ? stored_projects({"a", "b", "c"}) : std::vector<domain::Project>{});
        ProjectService& s = start("b");
        const std::optional<std::string> active_before = s.active_project_id();
        const std::vector<std::string> ids_before = listed_ids(s);

        store->fail_saves();
        // A creation happens wholly or not at all: neither the list nor the active project may
        // show the new one after its save failed.
        EXPECT_THROW(s.create_project({.name = "Gagal"}), StoreFailure);

        EXPECT_EQ(listed_ids(s), ids_before);
        EXPECT_EQ(s.active_project_id(), active_before);
        EXPECT_EQ(store->stored().size(), ids_before.size());
    }
}

TEST_F(ProjectServiceProjectsTest, UpdateReplacesTextsAndSettingsAndKeepsTheContent) {
    ProjectService& s =
        start_with_project({.name = "Lama", .rating_scale = RatingScale::SKALA_1_10});
    const FactorDTO factor =
        s.add_factor({.category = domain::FactorCategory::STRENGTH, .name = "F"});
    const ExpertDTO expert = s.add_expert({.name = "E"});
    // Rating 7 fits the scale from 1 to 10 but lies above the scale from 1 to 4 that the update
    // sets, so a clamped or dropped rating would be noticed.
    s.set_assessment(expert.id, factor.id, 7, 7);
    s.add_strategy("SO", "Strategi");
    const std::string id = active().id;
    const std::size_t before = saves();

    // The description starts with a no-break space and ends with a tab; both are trimmed. Factors,
    // experts and strategies are not part of the details and must survive the update.
    s.update_project({.name = "  Baru ",
                      .description = "\u00a0Deskripsi\t",
                      .rating_scale = RatingScale::SKALA_1_4,
                      .aggregation_method = AggregationMethod::GEOMETRIS,
                      .weight_input_mode = WeightInputMode::MANUAL});

    EXPECT_EQ(saves(), before + 1);
    const domain::Project& p = active();
    EXPECT_EQ(p.id, id);
    EXPECT_EQ(p.name, "Baru");
    EXPECT_EQ(p.description, "Deskripsi");
    EXPECT_EQ(p.rating_scale, RatingScale::SKALA_1_4);
    EXPECT_EQ(p.aggregation_method, AggregationMethod::GEOMETRIS);
    EXPECT_EQ(p.weight_input_mode, WeightInputMode::MANUAL);
    EXPECT_EQ(p.factors.size(), 1u);
    // A rating entered on the wider scale stays.
    EXPECT_EQ(s.assessment(expert.id, factor.id)->rating(), 7.0);
    EXPECT_EQ(p.strategies.find("SO")->size(), 1u);
    EXPECT_TRUE(*store->stored(id) == p);
}

TEST_F(ProjectServiceProjectsTest, UpdateWithABlankNameChangesNothing) {
    ProjectService& s = start_with_project({.name = "Lama", .description = "D"});
    s.add_factor({.category = domain::FactorCategory::STRENGTH, .name = "F"});
    s.add_expert({.name = "E"});
    s.add_strategy("SO", "Strategi");
    const domain::Project before = active();
    const std::size_t saved = saves();
    // Each of the other fields differs from the current one, so assigning any of them before the
    // blank name is refused would break the comparison below.
    EXPECT_ERROR(s.update_project({.name = "  ",
                                   .description = "Baru",
                                   .rating_scale = RatingScale::SKALA_1_10,
                                   .aggregation_method = AggregationMethod::TERBOBOT,
                                   .weight_input_mode = WeightInputMode::MANUAL}),
                 domain::ValidationError, "name: wajib diisi");
    EXPECT_TRUE(active() == before);
    EXPECT_EQ(saves(), saved);
}

TEST_F(ProjectServiceProjectsTest, AChangeWhoseSaveFailsStaysInMemory) {
    ProjectService& s = start_with_project({.name = "Lama"});
    store->fail_saves();
    // The change is made in memory before the save and is not taken back when the save fails, so
    // memory and store differ until a later save succeeds.
    EXPECT_THROW(s.update_project(renamed("Baru")), StoreFailure);
    EXPECT_EQ(active().name, "Baru");
    EXPECT_EQ(store->stored().front().name, "Lama");

    store->fail_saves(false);
    // The strategy is a separate change, yet its save carries the earlier rename along.
    s.add_strategy("WT", "Berikutnya");  // the next save writes it whole
    EXPECT_TRUE(store->stored().front() == active());
}

TEST_F(ProjectServiceProjectsTest, DeletingMovesTheActiveProjectByTheRules) {
    // Deleting the active project makes the first remaining one active, not a neighbour: without
    // b, a takes over and not c. Deleting another project leaves the active one alone, and after
    // the last project there is none.
    const struct {
        const char* name;
        std::vector<std::string> loaded;
        const char* active;
        const char* deleted;
        std::vector<std::string> remaining;
        std::optional<std::string> active_after;
    } rows[] = {
        {"active first", {"a", "b", "c"}, "a", "a", {"b", "c"}, "b"},
        {"active middle", {"a", "b", "c"}, "b", "b", {"a", "c"}, "a"},
        {"active last", {"a", "b", "c"}, "c", "c", {"a", "b"}, "a"},
        {"another than the active", {"a", "b", "c"}, "c", "a", {"b", "c"}, "c"},
        {"the only one", {"a"}, "a", "a", {}, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        preload(stored_projects(row.loaded));
        ProjectService& s = start(row.active);

        s.delete_project(row.deleted);

        EXPECT_EQ(listed_ids(s), row.remaining);
        EXPECT_EQ(s.active_project_id(), row.active_after);
        EXPECT_EQ(store->remove_calls(), 1u);
        // The move to another active project is not written; the deletion reaches the store
        // through its removal alone.
        EXPECT_EQ(store->save_calls(), 0u);
        EXPECT_EQ(store->stored(row.deleted), nullptr);
    }
}

TEST_F(ProjectServiceProjectsTest, DeletingAnUnknownIdentityStillAsksTheStore) {
    store_three();
    ProjectService& s = start("b");

    // Unknown to the store as well: its error comes before any change.
    EXPECT_ERROR(s.delete_project("zz"), domain::NotFoundError, "Proyek 'zz' tidak ditemukan");
    // The service passes even an identity it does not know on to the store, so the error comes
    // from an attempted removal.
    EXPECT_EQ(store->remove_calls(), 1u);

    // Known to the store only (saved there after the service loaded).
    store->save(stored_project("late"));
    s.delete_project("late");
    EXPECT_EQ(store->remove_calls(), 2u);
    EXPECT_EQ(listed_ids(s), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.active_project_id(), "b");
}

TEST_F(ProjectServiceProjectsTest, AFailedStoreDeleteChangesNothingInMemory) {
    store_three();
    ProjectService& s = start("a");
    store->fail_removes();
    // The store is asked first and memory follows only on success; the other way round, the
    // project would vanish here and return at the next start.
    EXPECT_THROW(s.delete_project("a"), StoreFailure);
    EXPECT_EQ(listed_ids(s), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(s.active_project_id(), "a");
}

TEST_F(ProjectServiceProjectsTest, ProjectsSharingAnIdentity) {
    // Saving replaces by identity, so the twins are handed to the store whole,
    // as a hand-edited project file would give them.
    domain::Project twin = stored_project("a");
    twin.name = "Kembar";
    preload({stored_project("a"), twin, stored_project("b")});
    ProjectService& s = start("a");
    // Of two projects with the same identity the first one loaded is the active one.
    EXPECT_EQ(s.active_project()->name, "Proyek a");

    // One deletion drops both twins from memory. If it dropped only the first, the other would
    // still answer to "a" though the store no longer has it.
    s.delete_project("a");
    EXPECT_EQ(listed_ids(s), (std::vector<std::string>{"b"}));
    EXPECT_EQ(s.active_project_id(), "b");
}

TEST_F(ProjectServiceProjectsTest, ChoosingTheActiveProjectWritesNothing) {
    store_three();
    ProjectService& s = start("a");
    // Choosing the project that is already active is allowed.
    s.set_active_project("a");
    s.set_active_project("c");
    EXPECT_EQ(s.active_project_id(), "c");
    // Identities are compared case by case, so "C" is not "c", and a failed choice keeps the
    // previous one.
    EXPECT_ERROR(s.set_active_project("C"), domain::NotFoundError, "Proyek 'C' tidak ditemukan");
    EXPECT_EQ(s.active_project_id(), "c");
    EXPECT_EQ(store->save_calls(), 0u);
    EXPECT_EQ(calculator->calls, 0u);
}

TEST_F(ProjectServiceProjectsTest, TheLiveProjectOutlivesItsDeletion) {
    ProjectService& s = start_with_project({.name = "Sementara"});
    // Shares ownership with the service, so the project stays readable through this pointer after
    // the service has let go of it.
    const std::shared_ptr<const domain::Project> held = s.active_project();
    s.delete_project(held->id);
    EXPECT_EQ(s.active_project(), nullptr);
    EXPECT_EQ(held->name, "Sementara");
}

TEST_F(ProjectServiceProjectsTest, SummariesCarryTheProjectAndFollowItsChanges) {
    ProjectService& s = start_with_project({.name = "P",
                                            .description = "D",
                                            .rating_scale = RatingScale::SKALA_1_5,
                                            .aggregation_method = AggregationMethod::TERBOBOT,
                                            .weight_input_mode = WeightInputMode::MANUAL});
    ProjectSummaryDTO summary = s.list_projects().at(0);
    EXPECT_EQ(summary.name, "P");
    EXPECT_EQ(summary.description, "D");
    // Each setting is given twice: as a label for display and as the short value that stands for
    // it.
    EXPECT_EQ(summary.rating_scale, "1–5 (Likert)");
    EXPECT_EQ(summary.rating_scale_value, "1-5");
    EXPECT_EQ(summary.aggregation_method, "Rata-rata terbobot keahlian");
    EXPECT_EQ(summary.aggregation_method_value, "terbobot");
    EXPECT_EQ(summary.weight_input_mode, "Desimal manual");
    EXPECT_EQ(summary.weight_input_mode_value, "manual");
    EXPECT_EQ(summary.quadrant, "I");
    EXPECT_EQ(summary.quadrant_label, "Agresif (SO)");
    EXPECT_EQ(summary.strategy, "SO");
    EXPECT_EQ(summary.ifas, 0.0);

    const FactorDTO weak =
        s.add_factor({.category = domain::FactorCategory::WEAKNESS, .name = "W"});
    const ExpertDTO expert = s.add_expert({.name = "E"});
    // The expected 3.0 is the rating at full weight: the only factor's 0.5 is scaled up to 1.
    // Unscaled it would give 0.5 × 3 = 1.5. As a weakness it then counts negatively, hence x = -3.
    s.set_assessment(expert.id, weak.id, 0.5, 3);
    const std::size_t calls = calculator->calls;
    summary = s.list_projects().at(0);
    // The factor, the expert and the assessment were three changes, but the calculation waits
    // until a summary is asked for and then runs once.
    EXPECT_EQ(calculator->calls, calls + 1);
    EXPECT_EQ(summary.factor_count, 1);
    EXPECT_EQ(summary.expert_count, 1);
    EXPECT_EQ(summary.ifas, 3.0);
    EXPECT_EQ(summary.x, -3.0);
    EXPECT_EQ(summary.quadrant, "III");
    EXPECT_EQ(summary.strategy, "WO");
}

// The pages and the main window ask for the summaries again and again
// between two changes; each change, whatever it changes and whether or not
// its save succeeds, is seen by the next summaries.
TEST_F(ProjectServiceProjectsTest, EachProjectIsCalculatedOnceUntilTheNextChange) {
    store_three();
    ProjectService& s = start("b");
    EXPECT_EQ(s.list_projects().size(), 3u);
    // The second listing and the active summary are answered from the summaries kept by the first,
    // so the count stays at three.
    s.list_projects();
    EXPECT_EQ(s.active_summary()->id, "b");
    EXPECT_EQ(calculator->calls, 3u) << "one calculation per project";

    struct Change {
        const char* name;
        std::function<void()> make;
        // The summaries after it, as "id:factors" and the active id.
        std::vector<std::string> listed;
        std::size_t calculations;
    };
    // Built from name and factor count, as in "Proyek b:1", so that a rename shows as well as an
    // added factor.
    const auto summaries = [&s] {
        std::vector<std::string> listed;
        for (const ProjectSummaryDTO& p : s.list_projects())
            listed.push_back(p.name + ":" + std::to_string(p.factor_count));
        return listed;
    };
    // The rows run in sequence on one service and build on each other: the first factor goes to b,
    // then c becomes active and takes the rename and the threat. A change drops all kept
    // summaries, so the next listing calculates as many projects as there are, two after the
    // deletion; switching the active project drops none.
    const std::vector<Change> changes = {
        {"a factor added",
         [&] { s.add_factor({.category = domain::FactorCategory::STRENGTH, .name = "F"}); },
         {"Proyek a:0", "Proyek b:1", "Proyek c:0"},
         3},
        {"another project made active",
         [&] { s.set_active_project("c"); },
         {"Proyek a:0", "Proyek b:1", "Proyek c:0"},
         0},
        {"a project renamed",
         [&] { s.update_project(renamed("C")); },
         {"Proyek a:0", "Proyek b:1", "C:0"},
         3},
        {"a factor added whose save failed",
         [&] {
             store->fail_saves();
             // The factor stays in memory although the call throws, so the kept summaries must be
             // dropped on this path too, or C would still show 0.
             EXPECT_THROW(s.add_factor({.category = domain::FactorCategory::THREAT, .name = "T"}),
                          StoreFailure);
             // The following rows save again and would fail if the store went on refusing.
             store->fail_saves(false);
         },
         {"Proyek a:0", "Proyek b:1", "C:1"},
         3},
        {"a project deleted", [&] { s.delete_project("a"); }, {"Proyek b:1", "C:1"}, 2},
        {"a project created",
         [&] { s.create_project({.name = "D"}); },
         {"Proyek b:1", "C:1", "D:0"},
         3},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        // Taken after the change, so only the calculations that the summaries set off are counted.
        const std::size_t before = calculator->calls;
        EXPECT_EQ(summaries(), change.listed);
        // Repeated so that the expected count covers two listings and an active summary; without
        // reuse it would be more than double.
        EXPECT_EQ(summaries(), change.listed);
        EXPECT_EQ(s.active_summary()->id, s.active_project_id());
        EXPECT_EQ(calculator->calls - before, change.calculations);
    }
}

TEST_F(ProjectServiceProjectsTest, TheActiveSummaryAloneCalculatesTheActiveProjectOnly) {
    // Two projects share "b", so the summary has to belong to the first of them.
    preload(stored_projects({"a", "b", "b", "c"}));
    ProjectService& s = start("b");
    const std::optional<ProjectSummaryDTO> summary = s.active_summary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->id, "b");
    EXPECT_EQ(summary->name, "Proyek b");
    // One calculation for four loaded projects: the other three are left until a listing needs
    // them.
    EXPECT_EQ(calculator->calls, 1u);
    s.add_factor({.category = domain::FactorCategory::OPPORTUNITY, .name = "O"});
    EXPECT_EQ(s.active_summary()->factor_count, 1) << "the first project with the identity";
    // Index 2 is the second "b", which the added factor must not reach.
    EXPECT_EQ(s.list_projects().at(2).factor_count, 0);

    preload({});
    EXPECT_EQ(start().active_summary(), std::nullopt);
}

}  // namespace
}  // namespace tralvo::application
