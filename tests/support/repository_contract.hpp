/*
 * Checks a project store only through its public calls: it saves known projects, then compares
 * what list_all and get return with freshly built equals. SetUp takes a new store from the factory
 * for each test, so no test depends on another's data. contract_project gives the same project for
 * the same arguments, which lets a test rebuild the expected value instead of keeping a copy.
 */
#pragma once

// The behaviour every ProjectRepository must show, as one value-parameterised
// suite. A store's tests instantiate it with a factory that makes a fresh,
// empty store (a store that needs a folder can own a temporary one):
//
//   #include "support/repository_contract.hpp"
//   using tralvo::test_support::ProjectRepositoryContract;
//   using tralvo::test_support::RepositoryContractCase;
//   INSTANTIATE_TEST_SUITE_P(Json, ProjectRepositoryContract,
//                            ::testing::Values(RepositoryContractCase{"Json", make_store}),
//                            tralvo::test_support::contract_case_name);
//
// Include it in exactly one source file of a test binary: it defines tests.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/ports.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/project.hpp"

namespace tralvo::test_support {

using RepositoryFactory = std::function<std::unique_ptr<application::ProjectRepository>()>;

struct RepositoryContractCase {
    std::string name;
    // Called once per test, and must give an empty store each time: leftovers from an earlier call
    // would break the exact list comparisons.
    RepositoryFactory make_empty_store;
};

// Becomes the last part of the test name, as in
// Json/ProjectRepositoryContract.AnEmptyStoreHoldsNothing/Json. GoogleTest accepts only letters,
// digits and underscores here, and names must be unique within one instantiation.
inline std::string contract_case_name(
    const ::testing::TestParamInfo<RepositoryContractCase>& info) {
    return info.param.name;
}

// A project with something in every field, so that a store that drops or
// changes any of them is caught. Only the four matrix cells: a store keeps
// no other.
inline domain::Project contract_project(std::string id, std::string_view name) {
    // Identities inside the project derive from its own: "b" gives factors "bf1" and "bf2" and
    // experts "be1" and "be2". Tests rely on this when they name a factor directly.
    domain::Factor strength(id + "f1", domain::FactorCategory::STRENGTH, "Merek dikenal",
                            "Dikenal luas", "Jaga mutu", 0);
    // The curly quotes here, the line break in the expert's note and the dash in a strategy catch
    // a store that damages non-ASCII text or escapes. The empty strings must come back empty.
    domain::Factor threat(id + "f2", domain::FactorCategory::THREAT, "Pesaing “baru”", "", "", 2);
    domain::Expert expert(id + "e1", "Ahli Satu", 2.5, "0812", "ahli@contoh.id", "catatan\nbaris");
    expert.set_assessment(strength.id, 0.1, 3.0);
    expert.set_assessment(threat.id, 1.0, 9.5);
    // An expert without assessments has to survive as well.
    domain::Expert idle(id + "e2", "Ahli Dua", 0.0);
    // The repeated strategy catches a store that drops duplicates.
    domain::StrategyMap strategies{{"SO", {"Perluas pasar", "Perluas pasar"}},
                                   {"WT", {"Kurangi biaya — segera"}}};
    // The id is moved only here, after every derived identity has been built from it.
    return domain::Project(std::move(id), name, "Deskripsi ringkas",
                           domain::RatingScale::SKALA_1_10, domain::AggregationMethod::TERBOBOT,
                           domain::WeightInputMode::MANUAL, {strength, threat}, {expert, idle},
                           strategies);
}

// Keeps order and duplicates, so one comparison finds a lost, doubled or misplaced project.
inline std::vector<std::string> ids_of(const std::vector<domain::Project>& projects) {
    std::vector<std::string> ids;
    for (const auto& project : projects)
        ids.push_back(project.id);
    return ids;
}

class ProjectRepositoryContract : public ::testing::TestWithParam<RepositoryContractCase> {
  protected:
    void SetUp() override {
        store_ = GetParam().make_empty_store();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so store() never
        // dereferences null.
        ASSERT_NE(store_, nullptr);
    }

    application::ProjectRepository& store() { return *store_; }

    // Saves projects "a", "b" and "c", in that order.
    void save_three() {
        // The id doubles as the name, so the expected value for "a" is contract_project("a", "a").
        for (const char* id : {"a", "b", "c"})
            store().save(contract_project(id, id));
    }

  private:
    std::unique_ptr<application::ProjectRepository> store_;
};

TEST_P(ProjectRepositoryContract, AnEmptyStoreHoldsNothing) {
    EXPECT_TRUE(store().list_all().empty());
    EXPECT_EQ(store().get("a"), std::nullopt);
}

TEST_P(ProjectRepositoryContract, ASavedProjectComesBackWhole) {
    const domain::Project project = contract_project("p1", "Proyek");
    store().save(project);

    const std::vector<domain::Project> all = store().list_all();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0] == project);
    const std::optional<domain::Project> got = store().get("p1");
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(*got == project);
    EXPECT_EQ(store().get("p2"), std::nullopt);
}

TEST_P(ProjectRepositoryContract, NewIdentitiesAreAppendedInSaveOrder) {
    save_three();
    EXPECT_EQ(ids_of(store().list_all()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_P(ProjectRepositoryContract, SavingAKnownIdentityReplacesItInPlace) {
    save_three();
    // Changes the name, factors, an assessment and the strategies at once, so a store that merges
    // old and new content is caught. Dropping the last factor leaves the first expert's assessment
    // of "bf2" in place, and that must come back too.
    domain::Project changed = contract_project("b", "Nama baru");
    changed.factors.pop_back();
    changed.experts.front().set_assessment("bf1", 7.0, 8.0);
    changed.strategies["ST"].push_back("Strategi baru");
    store().save(changed);

    const std::vector<domain::Project> all = store().list_all();
    EXPECT_EQ(ids_of(all), (std::vector<std::string>{"a", "b", "c"}));
    // Stops before the indexing below, since a failed EXPECT_EQ on the identities would let the
    // test run on.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[1] == changed);
    EXPECT_TRUE(all[0] == contract_project("a", "a"));
    EXPECT_TRUE(all[2] == contract_project("c", "c"));
}

TEST_P(ProjectRepositoryContract, RemovingTakesTheProjectOutAndKeepsTheOthersInOrder) {
    save_three();
    store().remove("b");
    EXPECT_EQ(ids_of(store().list_all()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(store().get("b"), std::nullopt);
}

TEST_P(ProjectRepositoryContract, RemovingAnUnknownIdentityFailsAndChangesNothing) {
    save_three();
    // Caught by hand because the message is checked as well as the type. An exception of another
    // type leaves the test body, and GoogleTest reports it as a failure.
    try {
        store().remove("zz");
        FAIL() << "remove of an unknown identity succeeded";
    } catch (const domain::NotFoundError& error) {
        EXPECT_STREQ(error.what(), "Proyek 'zz' tidak ditemukan");
    }
    EXPECT_EQ(ids_of(store().list_all()), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_P(ProjectRepositoryContract, NothingOutsideTheStoreHoldsAStoredProject) {
    domain::Project project = contract_project("p1", "Proyek");
    store().save(project);
    // Changes the caller's object after the save, then a returned list further down; a store
    // sharing data in either direction would show one of these edits. The expected value is
    // rebuilt because project itself no longer matches.
    project.name = "diubah sesudah disimpan";
    project.factors.clear();

    std::vector<domain::Project> first = store().list_all();
    ASSERT_EQ(first.size(), 1u);
    first[0].experts.clear();
    first[0].strategies["SO"].clear();

    EXPECT_TRUE(store().list_all()[0] == contract_project("p1", "Proyek"));
    EXPECT_TRUE(*store().get("p1") == contract_project("p1", "Proyek"));
}

}  // namespace tralvo::test_support
