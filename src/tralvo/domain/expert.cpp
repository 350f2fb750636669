/*
 * Builds expert records and stores their assessments. Values pass through the checking helpers and
 * types on the way in, so a refused value throws before anything is kept.
 */
#include "tralvo/domain/expert.hpp"

#include <utility>

#include "tralvo/domain/text_rules.hpp"

namespace tralvo::domain {

Expert::Expert(std::string id, std::string_view name, double weight, std::string_view phone,
               std::string_view email, std::string_view notes, AssessmentMap assessments)
    : id(std::move(id)),
      name(require_text("name", name)),
      weight(Weight(weight).value()),
      phone(clean_text(phone)),
      email(clean_text(email)),
      notes(clean_text(notes)),
      assessments(std::move(assessments)) {}

// The identity is drawn before the constructor checks the name and weight, so a refused expert has
// already used up bytes of the source.
Expert Expert::create(const IdentityTaken& taken, const RandomBytes& source, std::string_view name,
                      double weight, std::string_view phone, std::string_view email,
                      std::string_view notes) {
    return Expert(new_identity(taken, source), name, weight, phone, email, notes);
}

// The Assessment is built before the map is touched, so when it throws, an earlier entry stays as
// it was. The project's rating scale is not known here; Project::set_assessment checks against it
// first.
void Expert::set_assessment(std::string_view factor_id, double weight, double rating) {
    assessments.insert_or_assign(factor_id, Assessment(weight, rating));
}

}  // namespace tralvo::domain
