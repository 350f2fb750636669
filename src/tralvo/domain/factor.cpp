/*
 * Builds factor records, either under a given identity or under a newly drawn one; both ways end
 * in the same checking constructor.
 */
#include "tralvo/domain/factor.hpp"

#include <utility>

#include "tralvo/domain/text_rules.hpp"

namespace tralvo::domain {

// Members are initialised in the order the struct declares them, so moving a field there changes
// which error comes first: an unknown category code with a blank name reports the code.
Factor::Factor(std::string id, MemberOrCode<FactorCategory> category, std::string_view name,
               std::string_view description, std::string_view action, std::int64_t order)
    : id(std::move(id)),
      category(category.resolve()),
      name(require_text("name", name)),
      description(clean_text(description)),
      action(clean_text(action)),
      order(order) {}

// The category is handed on unresolved, so that its code is checked in the constructor.
Factor Factor::create(const IdentityTaken& taken, const RandomBytes& source,
                      MemberOrCode<FactorCategory> category, std::string_view name,
                      std::string_view description, std::string_view action, std::int64_t order) {
    return Factor(new_identity(taken, source), std::move(category), name, description, action,
                  order);
}

}  // namespace tralvo::domain
