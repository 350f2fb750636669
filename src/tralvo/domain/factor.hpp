#pragma once

// One SWOT factor of a project.

#include <cstdint>
#include <string>
#include <string_view>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/identity.hpp"

namespace tralvo::domain {

// A mutable record: construction checks and cleans the fields, in field
// order; afterwards the services change them in place.
struct Factor {
    std::string id;  // identity within the project; stored as given
    FactorCategory category;
    std::string name;  // never blank after construction
    std::string description;
    std::string action;  // the action planned for this factor
    std::int64_t order;  // position within the category, lower first

    // Resolves the category, then requires the name, then cleans the
    // description and the action. Throws EnumLookupError for an unknown
    // category code and ValidationError("name", "wajib diisi") for a blank name.
    Factor(std::string id, MemberOrCode<FactorCategory> category, std::string_view name,
           std::string_view description = {}, std::string_view action = {}, std::int64_t order = 0);

    // A factor with a new identity from `source` that `taken` does not hold.
    static Factor create(const IdentityTaken& taken, const RandomBytes& source,
                         MemberOrCode<FactorCategory> category, std::string_view name,
                         std::string_view description = {}, std::string_view action = {},
                         std::int64_t order = 0);

    bool operator==(const Factor&) const = default;
};

}  // namespace tralvo::domain
