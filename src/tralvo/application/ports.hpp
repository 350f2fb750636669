#pragma once

// The storage port of the application layer: one store that holds many
// projects. The project service reaches storage only through it; the
// infrastructure implements it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/domain/project.hpp"

namespace tralvo::application {

class ProjectRepository {
  public:
    virtual ~ProjectRepository() = default;

    // Every stored project, in the store's order, as new records that nothing
    // else holds.
    virtual std::vector<domain::Project> list_all() = 0;

    // The stored project with the identity, or nothing (which is no error).
    virtual std::optional<domain::Project> get(std::string_view project_id) = 0;

    // Stores the whole project: in place of the first stored project with
    // the same identity, else after all others.
    virtual void save(const domain::Project& project) = 0;

    // Removes the stored project with the identity. Throws NotFoundError
    // when the store holds none.
    virtual void remove(std::string_view project_id) = 0;
};

}  // namespace tralvo::application
