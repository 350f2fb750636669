/*
 * Runs the shared repository contract against the in-memory store, then checks its switchable
 * failures, which the contract's suite is not set up for here. A fresh store is made by the
 * factory in the case.
 */
#include "support/in_memory_repository.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "support/repository_contract.hpp"

namespace tralvo::test_support {
namespace {

INSTANTIATE_TEST_SUITE_P(InMemory, ProjectRepositoryContract,
                         ::testing::Values(RepositoryContractCase{
                             "InMemory",
                             [] { return std::make_unique<InMemoryProjectRepository>(); }}),
                         contract_case_name);

TEST(InMemoryProjectRepositoryTest, AFailingStoreRaisesAndKeepsWhatItHad) {
    InMemoryProjectRepository store;
    store.save(contract_project("a", "A"));
    store.fail_saves();
    store.fail_removes();
    domain::Project changed = contract_project("a", "Diubah");
    EXPECT_THROW(store.save(changed), StoreFailure);
    EXPECT_THROW(store.remove("a"), StoreFailure);
    EXPECT_EQ(store.stored().at(0).name, "A");
    // Both saves are counted, the refused one included, while saved_ids lists just the one that
    // succeeded.
    EXPECT_EQ(store.save_calls(), 2u);
    EXPECT_EQ(store.saved_ids().size(), 1u);
    EXPECT_EQ(store.remove_calls(), 1u);
}

}  // namespace
}  // namespace tralvo::test_support
