/*
 * Checks how ProjectService handles the factors of the active project: adding, listing, deleting,
 * updating, moving, importing and the drawing of identities. A test first starts a service through
 * the fixture, makes changes through the service, then compares the listed "name:order" strings,
 * the live project and the count of saves. Order numbers are kept per category, may have gaps or
 * repeat, and are closed up only by a move. Refused input has to leave both the project and the
 * save count as they were.
 */
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/domain.hpp"

#include "service_fixture.hpp"

namespace tralvo::application {
namespace {

using domain::FactorCategory;
constexpr FactorCategory S = FactorCategory::STRENGTH;
constexpr FactorCategory W = FactorCategory::WEAKNESS;
constexpr FactorCategory O = FactorCategory::OPPORTUNITY;
constexpr FactorCategory T = FactorCategory::THREAT;

// Adding needs an active project, so a test starts one before it calls the helpers. Listing works
// without one and is then empty.
class ProjectServiceFactorsTest : public ServiceTest {
  protected:
    std::string add(FactorCategory category, const std::string& name) {
        return service().add_factor({.category = category, .name = name}).id;
    }

    // "name:order" of each listed factor, in the listed sequence.
    std::vector<std::string> listed(std::optional<FactorCategory> category = std::nullopt) {
        std::vector<std::string> out;
        for (const FactorDTO& f : service().list_factors(category)) {
            out.push_back(f.name + ":" + std::to_string(f.order));
        }
        return out;
    }

    // Casts away the constness of the live project so a test can set order numbers the service
    // would not give by itself. Writing through the reference bypasses the service, so it counts
    // as no save.
    domain::Factor& factor(const std::string& id) {
        return const_cast<domain::Project&>(active()).find_factor(id);
    }
};

TEST_F(ProjectServiceFactorsTest, AddingPutsTheFactorLastInItsCategory) {
    ProjectService& s = start_with_project();
    const std::size_t before = saves();
    // All three texts are padded and come back trimmed. The order is 0 because the category is
    // still empty.
    const FactorDTO dto = s.add_factor(
        {.category = O, .name = "  Pasar  ", .description = " luas ", .action = "\tmasuk\n"});
    EXPECT_EQ(saves(), before + 1);
    // The identity is drawn at random, so the DTO is compared with its own id here; the check on
    // the live project below ties that id to the stored factor.
    EXPECT_EQ(dto, (FactorDTO{.id = dto.id,
                              .category = "O",
                              .category_label = "Peluang",
                              .name = "Pasar",
                              .description = "luas",
                              .action = "masuk",
                              .order = 0}));
    EXPECT_EQ(active().factors.back().id, dto.id);
    add(O, "Kedua");
    // Numbers are counted per category: this one starts at 0 again although two opportunities
    // exist already.
    add(S, "Kuat");
    EXPECT_EQ(listed(O), (std::vector<std::string>{"Pasar:0", "Kedua:1"}));
    EXPECT_EQ(listed(S), (std::vector<std::string>{"Kuat:0"}));
    EXPECT_TRUE(*store->stored(active().id) == active());
}

TEST_F(ProjectServiceFactorsTest, ABlankNameAddsNothing) {
    ProjectService& s = start_with_project();
    const std::size_t before = saves();
    // U+3000 is the ideographic space, so a name counts as blank by Unicode white space and not
    // only by ASCII blanks.
    EXPECT_ERROR(s.add_factor({.category = S, .name = "\u3000"}), domain::ValidationError,
                 "name: wajib diisi");
    EXPECT_TRUE(active().factors.empty());
    EXPECT_EQ(saves(), before);
}

TEST_F(ProjectServiceFactorsTest, ListingGroupsByCategoryAndSortsByOrder) {
    ProjectService& s = start_with_project();
    const std::string t1 = add(T, "T1");
    add(W, "W1");
    add(T, "T2");
    // T1 was added first with number 0. Raised to 5 it has to follow T2, which shows that the
    // listing sorts by number and not by insertion, while W1 stays ahead because categories are
    // grouped first.
    factor(t1).order = 5;
    EXPECT_EQ(listed(), (std::vector<std::string>{"W1:0", "T2:1", "T1:5"}));
    EXPECT_TRUE(listed(S).empty());

    // Without an active project the listing is empty and does not throw.
    s.delete_project(active().id);
    EXPECT_TRUE(s.list_factors().empty());
}

TEST_F(ProjectServiceFactorsTest, DeletingLeavesAGapThatTheNextFactorMayRepeat) {
    start_with_project();
    add(S, "A");
    const std::string b = add(S, "B");
    add(S, "C");
    // Deleting does not renumber, so C keeps 2. The next factor takes the count of its category as
    // its number, not the highest number plus one.
    service().delete_factor(b);
    EXPECT_EQ(listed(S), (std::vector<std::string>{"A:0", "C:2"}));
    add(S, "D");  // the count, 2 again: listed after the older 2
    EXPECT_EQ(listed(S), (std::vector<std::string>{"A:0", "C:2", "D:2"}));
}

TEST_F(ProjectServiceFactorsTest, DeletingRemovesEveryExpertsAssessment) {
    ProjectService& s = start_with_project();
    const std::string gone = add(S, "Hilang");
    const std::string kept = add(S, "Tetap");
    const std::string e1 = s.add_expert({.name = "E1"}).id;
    const std::string e2 = s.add_expert({.name = "E2"}).id;
    // Both experts assess both factors, so after the deletion exactly one assessment must be left
    // for each of them.
    for (const std::string& e : {e1, e2}) {
        s.set_assessment(e, gone, 1, 1);
        s.set_assessment(e, kept, 2, 2);
    }
    const std::size_t before = saves();
    s.delete_factor(gone);
    EXPECT_EQ(saves(), before + 1);
    for (const ExpertDTO& e : s.list_experts())
        EXPECT_EQ(e.assessment_count, 1);
    // Asking for the assessment of a factor that is gone gives nullopt, whereas deleting that
    // factor a second time throws.
    EXPECT_EQ(s.assessment(e1, gone), std::nullopt);
    EXPECT_EQ(s.assessment(e2, kept)->weight(), 2.0);
    EXPECT_ERROR(s.delete_factor(gone), domain::NotFoundError,
                 "Faktor '" + gone + "' tidak ditemukan");
}

TEST_F(ProjectServiceFactorsTest, UpdatingKeepsTheOrderNumberAcrossCategories) {
    ProjectService& s = start_with_project();
    for (const char* name : {"S0", "S1", "S2"})
        add(S, name);
    // The fourth strength gets number 3, which the opportunities below also use. The update must
    // carry that 3 over and leave two equal numbers in the new category.
    const std::string moved = add(S, "S3");
    for (const char* name : {"O0", "O1", "O2", "O3", "O4"})
        add(O, name);
    const std::size_t before = saves();

    s.update_factor(moved, {.category = O, .name = " Baru ", .description = " d ", .action = ""});

    EXPECT_EQ(saves(), before + 1);
    // Added before O3, so it stands before it among the equal numbers.
    EXPECT_EQ(listed(O),
              (std::vector<std::string>{"O0:0", "O1:1", "O2:2", "Baru:3", "O3:3", "O4:4"}));
    EXPECT_EQ(factor(moved).description, "d");
    EXPECT_ERROR(
        s.update_factor("zz", {.category = O, .name = "x", .description = "", .action = ""}),
        domain::NotFoundError, "Faktor 'zz' tidak ditemukan");
}

TEST_F(ProjectServiceFactorsTest, ARefusedUpdateChangesNothing) {
    ProjectService& s = start_with_project();
    const std::string id = add(S, "Nama");
    // A copy, not a reference: it has to keep the state from before the refused call for the
    // comparison.
    const domain::Project before = active();
    const std::size_t saved = saves();
    // Category and description are acceptable and only the name is blank, so a field assigned
    // before the name is checked would show up in the comparison.
    EXPECT_ERROR(
        s.update_factor(id, {.category = T, .name = " ", .description = "baru", .action = ""}),
        domain::ValidationError, "name: wajib diisi");
    EXPECT_TRUE(active() == before);  // not even the category
    EXPECT_EQ(saves(), saved);
}

TEST_F(ProjectServiceFactorsTest, MovingExchangesNeighboursAndRenumbersTheCategory) {
    ProjectService& s = start_with_project();
    std::vector<std::string> ids;
    for (const char* name : {"A", "B", "C", "D"})
        ids.push_back(add(W, name));
    const std::string other = add(O, "Lain");
    // A repeated 2 and a gap before 5. Equal numbers fall back to the stored sequence, so the
    // category still reads A, B, C, D.
    const std::int64_t gapped[] = {0, 2, 2, 5};
    for (std::size_t i = 0; i < ids.size(); ++i)
        factor(ids[i]).order = gapped[i];
    // A factor of another category with an odd number, to show that renumbering stays within the
    // moved factor's category.
    factor(other).order = 9;
    const std::vector<std::string> list_order = [&] {
        std::vector<std::string> v;
        for (const auto& f : active().factors)
            v.push_back(f.id);
        return v;
    }();

    std::size_t saved = saves();
    // B at position 1 changes places with C at position 2, then the category is numbered 0 to 3
    // without gap or repeat.
    s.move_factor(ids[1], +1);
    EXPECT_EQ(listed(W), (std::vector<std::string>{"A:0", "C:1", "B:2", "D:3"}));
    EXPECT_EQ(saves(), ++saved);
    // D at position 3 changes places with A at position 0. The factors between them stay put;
    // shifting them along would give D, A, C, B instead.
    s.move_factor(ids[3], -3);  // an offset, not only a sign
    EXPECT_EQ(listed(W), (std::vector<std::string>{"D:0", "C:1", "B:2", "A:3"}));
    EXPECT_EQ(saves(), ++saved);
    // Number 7 puts C behind A, so the sequence is D, B, A, C before the move closes the gaps.
    factor(ids[2]).order = 7;
    s.move_factor(ids[2], 0);  // exchanges with itself, still renumbers
    EXPECT_EQ(listed(W), (std::vector<std::string>{"D:0", "B:1", "A:2", "C:3"}));
    EXPECT_EQ(saves(), ++saved);

    // Off either end: nothing changes, nothing is saved.
    const domain::Project before = active();
    for (std::int64_t direction : {std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        s.move_factor(ids[3], direction);
    }
    // C stands at position 3, and adding the largest int64 to that would overflow. The range check
    // must hold for such offsets too.
    for (std::int64_t direction : {std::int64_t{1}, std::numeric_limits<std::int64_t>::max()}) {
        s.move_factor(ids[2], direction);
    }
    EXPECT_TRUE(active() == before);
    EXPECT_EQ(saves(), saved);
    EXPECT_EQ(factor(other).order, 9);

    std::vector<std::string> after;
    for (const auto& f : active().factors)
        after.push_back(f.id);
    EXPECT_EQ(after, list_order);  // only the numbers move
    EXPECT_ERROR(s.move_factor("zz", 1), domain::NotFoundError, "Faktor 'zz' tidak ditemukan");
}

TEST_F(ProjectServiceFactorsTest, ImportAppendsEachRowLastInItsCategory) {
    ProjectService& s = start_with_project();
    add(S, "S0");
    add(S, "S1");
    const std::size_t before = saves();
    // The skipped count belongs to the reading of the file; the import passes it on unchanged and
    // counts only the rows it adds.
    const FactorImportResult file{
        .rows = {{.category = S, .name = "Baru A"},
                 {.category = S, .name = " Baru B ", .description = " d ", .action = " a "},
                 {.category = W, .name = "Baru C"}},
        .skipped = 3};

    EXPECT_EQ(s.import_factors(file), (ImportOutcomeDTO{.imported = 3, .skipped = 3}));
    EXPECT_EQ(saves(), before + 1);
    // Two strengths exist, so the new ones get 2 and 3, while the first weakness gets 0.
    EXPECT_EQ(listed(),
              (std::vector<std::string>{"S0:0", "S1:1", "Baru A:2", "Baru B:3", "Baru C:0"}));
    EXPECT_EQ(active().factors[3].description, "d");

    // The same rows again are added again.
    s.import_factors(file);
    EXPECT_EQ(listed(W), (std::vector<std::string>{"Baru C:0", "Baru C:1"}));

    EXPECT_EQ(s.import_factors({.rows = {}, .skipped = 2}),
              (ImportOutcomeDTO{.imported = 0, .skipped = 2}));
    // Three imports, three saves: the one without rows saves as well.
    EXPECT_EQ(saves(), before + 3);
}

TEST_F(ProjectServiceFactorsTest, ARefusedRowRefusesTheWholeImport) {
    ProjectService& s = start_with_project();
    add(S, "Ada");
    const domain::Project before = active();
    const std::size_t saved = saves();
    // The blank name comes last, after two good rows, so an import that kept rows as it went would
    // leave those two behind.
    const FactorImportResult file{.rows = {{.category = S, .name = "Baik"},
                                           {.category = O, .name = "Baik juga"},
                                           {.category = T, .name = "  "}}};
    EXPECT_ERROR(s.import_factors(file), domain::ValidationError, "name: wajib diisi");
    EXPECT_TRUE(active() == before);
    EXPECT_EQ(saves(), saved);
}

// Identities come from a scripted source: each draw yields the next of the
// given identities.
domain::RandomBytes scripted(std::vector<std::uint32_t> draws) {
    // The position is shared, so copies of the callable continue one script and do not each start
    // again. It also lets the lambda advance without being mutable.
    auto next = std::make_shared<std::size_t>(0);
    return [draws = std::move(draws), next](std::span<std::byte> out) {
        // at() throws once the script is used up, so a draw more than expected fails the test.
        const std::uint32_t v = draws.at((*next)++);
        for (std::size_t i = 0; i < out.size(); ++i) {
            // Highest byte first: for four bytes the shifts are 24, 16, 8 and 0, so 0xa becomes 00
            // 00 00 0a and reads as "0000000a". The buffer may hold at most four bytes, as a
            // 32-bit value cannot be shifted by 32 or more.
            out[i] = static_cast<std::byte>(v >> (8 * (out.size() - 1 - i)));
        }
    };
}

TEST_F(ProjectServiceFactorsTest, NewIdentitiesAreDrawnAgainWhileTakenInTheirScope) {
    preload({domain::Project("0000000a", "Ada")});
    // Project identities form one scope; the factors and experts of a project together form
    // another. So F may take b although the project has it, E passes over b and c to reach d, and
    // H may take a.
    ProjectService s(store, {.calculator = calculator,
                             .identity_source = scripted({
                                 0xa, 0xb,                 // project: a is loaded already
                                 0xb,                      // factor F: another scope
                                 0xc,                      // factor G
                                 0xb, 0xc, 0xd,            // expert: the factors count too
                                 0xa,                      // imported H
                                 0xa, 0xb, 0xc, 0xd, 0xe,  // imported I: H counts too
                             })});
    EXPECT_EQ(s.create_project({.name = "Baru"})->id, "0000000b");
    EXPECT_EQ(s.add_factor({.category = S, .name = "F"}).id, "0000000b");
    EXPECT_EQ(s.add_factor({.category = S, .name = "G"}).id, "0000000c");
    EXPECT_EQ(s.add_expert({.name = "E"}).id, "0000000d");
    s.import_factors({.rows = {{.category = O, .name = "H"}, {.category = O, .name = "I"}}});
    std::vector<std::string> ids;
    for (const auto& f : s.active_project()->factors)
        ids.push_back(f.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"0000000b", "0000000c", "0000000a", "0000000e"}));
}

}  // namespace
}  // namespace tralvo::application
