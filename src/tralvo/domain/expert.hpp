#pragma once

// One member of a project's expert panel, with that expert's assessments.

#include <optional>
#include <string>
#include <string_view>

#include "tralvo/domain/identity.hpp"
#include "tralvo/domain/ordered_map.hpp"
#include "tralvo/domain/value_objects.hpp"

namespace tralvo::domain {

// An expert's assessments keyed by factor identity, in the order in which
// each factor's assessment was first stored; at most one per factor.
using AssessmentMap = OrderedMap<Assessment>;

// A mutable record: construction checks and cleans the fields, in field
// order; afterwards the services change them in place.
struct Expert {
    std::string id;    // identity within the project; stored as given
    std::string name;  // never blank after construction
    double weight;     // expertise weight: finite and not negative
    std::string phone;
    std::string email;
    std::string notes;
    AssessmentMap assessments;

    // Requires the name, checks the weight as Weight does, then cleans phone,
    // e-mail and notes. Throws ValidationError on "name" or "weight".
    Expert(std::string id, std::string_view name, double weight = 1.0, std::string_view phone = {},
           std::string_view email = {}, std::string_view notes = {},
           AssessmentMap assessments = {});

    // An expert with a new identity from `source` that `taken` does not
    // hold, and no assessments.
    static Expert create(const IdentityTaken& taken, const RandomBytes& source,
                         std::string_view name, double weight = 1.0, std::string_view phone = {},
                         std::string_view email = {}, std::string_view notes = {});

    // Records the assessment of one factor, replacing an earlier one. The
    // weight is checked before the rating; a refused pair stores nothing.
    void set_assessment(std::string_view factor_id, double weight, double rating);

    // The assessment of the factor, or nothing when the expert has none.
    // A HashedKey made once serves the same factor across all experts.
    std::optional<Assessment> assessment_for(const HashedKey& factor_id) const noexcept {
        const Assessment* found = assessments.find(factor_id);
        return found ? std::optional<Assessment>(*found) : std::nullopt;
    }
    std::optional<Assessment> assessment_for(std::string_view factor_id) const noexcept {
        return assessment_for(HashedKey(factor_id));
    }

    bool operator==(const Expert&) const = default;
};

}  // namespace tralvo::domain
