#pragma once

// The stored form of a project: one JSON object per project, with its
// factors, experts, assessments and strategy cells nested inside. Writing
// keeps every field exactly; reading is tolerant of missing members and of
// values of the wrong kind, but never bypasses the entities' own checks.

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tralvo/domain/project.hpp"
#include "tralvo/utils/json_value.hpp"

namespace tralvo::infrastructure {

// A stored "order" or expertise "weight" that cannot be turned into a
// number. Deliberately outside the AppError family: it marks a damaged
// record, not a user's mistake.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The record of `project`, members in their fixed order, ready for the JSON
// writer. Never fails for a constructed Project.
nlohmann::ordered_json project_to_dict(const domain::Project& project);

// A new Project built from one stored record, read from a file or built in
// memory. Throws the entities' ValidationError for a blank name or a bad
// number, and ConversionError for an "order" or expertise "weight" that no
// number reading accepts; the factors are read first, then the experts, then
// the project's own fields are checked, so the first fault in that order is
// the one reported.
domain::Project project_from_dict(const utils::JsonValue& data);

}  // namespace tralvo::infrastructure
