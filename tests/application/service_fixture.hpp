#pragma once

// What the project-service tests share: a service over an in-memory store
// with a calculator that counts its calls, and a check of an error's type
// and exact text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/domain/project.hpp"

#include "support/identity_source.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::application {

// Runs the real calculation and counts how often it was asked.
class CountingCalculator : public SwotCalculator {
  public:
    domain::SwotResult calculate(const domain::Project& project) const override {
        ++calls;
        return SwotService().calculate(project);
    }
    mutable std::size_t calls = 0;
};

class ServiceTest : public ::testing::Test {
  protected:
    // A fresh service over whatever the store holds now.
    ProjectService& start(std::optional<std::string> initial_project_id = std::nullopt) {
        service_ = std::make_unique<ProjectService>(
            store, ProjectServiceOptions{.calculator = calculator,
                                         .initial_project_id = std::move(initial_project_id),
                                         .identity_source = test_support::identity_source()});
        return *service_;
    }

    // A started service with one new, active project.
    ProjectService& start_with_project(NewProject details = {.name = "Proyek"}) {
        start();
        service_->create_project(details);
        return *service_;
    }

    // Replaces the store by one that already holds these projects, with its
    // counters at zero.
    void preload(std::vector<domain::Project> projects) {
        store = std::make_shared<test_support::InMemoryProjectRepository>(std::move(projects));
    }

    ProjectService& service() { return *service_; }
    const domain::Project& active() { return *service_->active_project(); }
    std::size_t saves() const { return store->saved_ids().size(); }

    std::shared_ptr<test_support::InMemoryProjectRepository> store =
        std::make_shared<test_support::InMemoryProjectRepository>();
    std::shared_ptr<CountingCalculator> calculator = std::make_shared<CountingCalculator>();

  private:
    std::unique_ptr<ProjectService> service_;
};

// A project as the store would hold it, with a fixed identity.
inline domain::Project stored_project(const std::string& id) {
    return domain::Project(id, "Proyek " + id);
}

inline std::vector<domain::Project> stored_projects(const std::vector<std::string>& ids) {
    std::vector<domain::Project> projects;
    for (const std::string& id : ids)
        projects.push_back(stored_project(id));
    return projects;
}

}  // namespace tralvo::application

// Expects `statement` to throw exactly `error_type` (or a subclass) whose
// what() is `text`.
#define EXPECT_ERROR(statement, error_type, text)                                   \
    do {                                                                            \
        try {                                                                       \
            statement;                                                              \
            ADD_FAILURE() << "no error from " #statement;                           \
        } catch (const error_type& error_) {                                        \
            EXPECT_EQ(std::string(error_.what()), std::string(text)) << #statement; \
        }                                                                           \
    } while (false)
