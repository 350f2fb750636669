#pragma once

// A project store in memory, for tests. It keeps what the JSON store keeps:
// the store's order, a save that replaces the first project with the same
// identity or appends, a remove of every project with the identity or
// NotFoundError when there is none, and copies in both directions so that
// nothing outside holds a stored project. It counts the calls and can be told
// to fail them.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/application/ports.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/project.hpp"

namespace tralvo::test_support {

// What a store raises when it is told to fail: a system error, not an
// AppError.
class StoreFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class InMemoryProjectRepository : public application::ProjectRepository {
  public:
    InMemoryProjectRepository() = default;
    explicit InMemoryProjectRepository(std::vector<domain::Project> projects)
        : projects_(std::move(projects)) {}

    std::vector<domain::Project> list_all() override {
        ++list_all_calls_;
        return projects_;
    }

    std::optional<domain::Project> get(std::string_view project_id) override {
        ++get_calls_;
        const auto it = std::find_if(projects_.begin(), projects_.end(),
                                     [project_id](const auto& p) { return p.id == project_id; });
        if (it == projects_.end()) return std::nullopt;
        return *it;
    }

    void save(const domain::Project& project) override {
        ++save_calls_;
        if (fail_saves_ || std::exchange(fail_next_save_, false)) throw StoreFailure("disk penuh");
        const auto it = std::find_if(projects_.begin(), projects_.end(),
                                     [&project](const auto& p) { return p.id == project.id; });
        if (it == projects_.end()) {
            projects_.push_back(project);
        } else {
            *it = project;
        }
        saved_ids_.push_back(project.id);
    }

    void remove(std::string_view project_id) override {
        ++remove_calls_;
        if (fail_removes_) throw StoreFailure("disk penuh");
        const std::string id(project_id);
        const auto removed = std::erase_if(projects_, [&id](const auto& p) { return p.id == id; });
        if (removed == 0) {
            throw domain::NotFoundError("Proyek '" + id + "' tidak ditemukan");
        }
    }

    // From now on every save (or remove) throws StoreFailure and stores nothing.
    void fail_saves(bool fail = true) { fail_saves_ = fail; }
    void fail_removes(bool fail = true) { fail_removes_ = fail; }
    // Only the next save throws StoreFailure and stores nothing.
    void fail_next_save() { fail_next_save_ = true; }

    // What the store holds now.
    const std::vector<domain::Project>& stored() const { return projects_; }
    const domain::Project* stored(std::string_view project_id) const {
        const auto it = std::find_if(projects_.begin(), projects_.end(),
                                     [project_id](const auto& p) { return p.id == project_id; });
        return it == projects_.end() ? nullptr : &*it;
    }

    // Calls so far, failed ones included; saved_ids() lists the successful
    // saves in order.
    std::size_t list_all_calls() const { return list_all_calls_; }
    std::size_t get_calls() const { return get_calls_; }
    std::size_t save_calls() const { return save_calls_; }
    std::size_t remove_calls() const { return remove_calls_; }
    const std::vector<std::string>& saved_ids() const { return saved_ids_; }

  private:
    std::vector<domain::Project> projects_;
    std::vector<std::string> saved_ids_;
    std::size_t list_all_calls_ = 0;
    std::size_t get_calls_ = 0;
    std::size_t save_calls_ = 0;
    std::size_t remove_calls_ = 0;
    bool fail_saves_ = false;
    bool fail_next_save_ = false;
    bool fail_removes_ = false;
};

}  // namespace tralvo::test_support
