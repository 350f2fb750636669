#pragma once

// The stored form of a project: one JSON object per project, with its
// factors, experts, assessments and strategy cells nested inside. Writing
// keeps every field exactly; reading is tolerant of missing members and of
// values of the wrong kind, but never bypasses the entities' own checks.

#include <stdexcept>
#include <string>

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

// Appends the record of `project` to `out`, members in their fixed order,
// written as the JSON writer's pretty form writes such a record at nesting
// `level` of a document; the bytes are those of the same record read back
// and written again. Never fails for a constructed Project.
void append_project_record(std::string& out, const domain::Project& project, int level = 0);

// A new Project built from one stored record, read from a file or built in
// memory. Throws the entities' ValidationError for a blank name or a bad
// number, and ConversionError for an "order" or expertise "weight" that no
// number reading accepts; the factors are read first, then the experts, then
// the project's own fields are checked, so the first fault in that order is
// the one reported.
domain::Project project_from_dict(const utils::JsonValue& data);

}  // namespace tralvo::infrastructure
