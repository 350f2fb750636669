/*
 * Builds projects and gives access to the factors and experts they own. Construction cleans the
 * texts, resolves the codes and rebuilds the strategy cells. Lookups scan the stored vectors and
 * hand out pointers or references into them, which stay usable only while those vectors are not
 * reallocated or rearranged. An assessment goes through the project, which checks both identities
 * and the scale before the expert stores it.
 */
#include "tralvo/domain/project.hpp"

#include <algorithm>
#include <utility>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/domain/text_rules.hpp"
#include "tralvo/text/number_format.hpp"

namespace tralvo::domain {
namespace {

// Rebuilds the map from STRATEGY_CELLS, so that each known cell has an entry in that fixed order.
// A cell missing from the input gets an empty list, and a key that is no known cell is dropped.
StrategyMap known_cells(const StrategyMap& given) {
    StrategyMap cells;
    for (std::string_view cell : STRATEGY_CELLS) {
        const std::vector<std::string>* texts = given.find(cell);
        cells.insert_or_assign(cell, texts ? *texts : std::vector<std::string>{});
    }
    return cells;
}

// One body for the const and the mutable overload: FactorPtr decides which kind of pointer is
// collected. The project's own vector is not reordered.
template <class FactorPtr, class Factors>
std::vector<FactorPtr> in_display_order(Factors& factors, FactorCategory category) {
    std::vector<FactorPtr> selected;
    for (auto& factor : factors) {
        if (factor.category == category) selected.push_back(&factor);
    }
    // The sort must be stable so that factors with equal order keep their stored sequence: orders
    // 2, 1, 1 come out as the two 1s, first stored first, then the 2.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const Factor* a, const Factor* b) { return a->order < b->order; });
    return selected;
}

// Returns the first record with the identity, in stored order. `what` is the word that opens the
// error text, as in "Faktor 'ab' tidak ditemukan".
template <class Record, class Records>
Record& first_with_id(Records& records, std::string_view id, std::string_view what) {
    const auto it = std::find_if(records.begin(), records.end(),
                                 [id](const auto& record) { return record.id == id; });
    if (it == records.end()) {
        throw NotFoundError(std::string(what) + " '" + std::string(id) + "' tidak ditemukan");
    }
    return *it;
}

}  // namespace

// Factors and experts are moved in as given, while the strategies are rebuilt through known_cells.
Project::Project(std::string id, std::string_view name, std::string_view description,
                 MemberOrCode<RatingScale> rating_scale,
                 MemberOrCode<AggregationMethod> aggregation_method,
                 MemberOrCode<WeightInputMode> weight_input_mode, std::vector<Factor> factors,
                 std::vector<Expert> experts, const StrategyMap& strategies)
    : id(std::move(id)),
      name(require_text("name", name)),
      description(clean_text(description)),
      rating_scale(rating_scale.resolve()),
      aggregation_method(aggregation_method.resolve()),
      weight_input_mode(weight_input_mode.resolve()),
      factors(std::move(factors)),
      experts(std::move(experts)),
      strategies(known_cells(strategies)) {}

// Passes no factors, experts or strategies, so the constructor's defaults apply to them.
Project Project::create(const IdentityTaken& taken, const RandomBytes& source,
                        std::string_view name, std::string_view description,
                        MemberOrCode<RatingScale> rating_scale,
                        MemberOrCode<AggregationMethod> aggregation_method,
                        MemberOrCode<WeightInputMode> weight_input_mode) {
    return Project(new_identity(taken, source), name, description, std::move(rating_scale),
                   std::move(aggregation_method), std::move(weight_input_mode));
}

std::vector<const Factor*> Project::factors_by_category(
    MemberOrCode<FactorCategory> category) const {
    return in_display_order<const Factor*>(factors, category.resolve());
}

std::vector<Factor*> Project::factors_by_category(MemberOrCode<FactorCategory> category) {
    return in_display_order<Factor*>(factors, category.resolve());
}

const Factor& Project::find_factor(std::string_view factor_id) const {
    return first_with_id<const Factor>(factors, factor_id, "Faktor");
}

Factor& Project::find_factor(std::string_view factor_id) {
    return first_with_id<Factor>(factors, factor_id, "Faktor");
}

const Expert& Project::find_expert(std::string_view expert_id) const {
    return first_with_id<const Expert>(experts, expert_id, "Ahli");
}

Expert& Project::find_expert(std::string_view expert_id) {
    return first_with_id<Expert>(experts, expert_id, "Ahli");
}

// Looks through factors and experts alike, because both draw their identities from one scope
// within the project.
bool Project::has_member_id(std::string_view id) const noexcept {
    const auto same = [id](const auto& record) { return record.id == id; };
    return std::any_of(factors.begin(), factors.end(), same) ||
           std::any_of(experts.begin(), experts.end(), same);
}

// All checks come before the store, so a refused call leaves the expert's assessments unchanged.
// An unknown expert is reported before an unknown factor, and a rating off the scale before a
// weight.
void Project::set_assessment(std::string_view expert_id, std::string_view factor_id, double weight,
                             double rating) {
    Expert& expert = find_expert(expert_id);
    // Called only for its exception: it keeps an assessment from being stored under a factor the
    // project does not have.
    find_factor(factor_id);
    ensure_rating(rating, "rating");
    // In relative mode the weight is given on the same scale as the rating, so on the 1-4 scale a
    // weight of 5 is refused. In manual mode the scale does not apply to it, and only the checks
    // of Assessment remain.
    if (weight_input_mode == WeightInputMode::RELATIF) ensure_rating(weight, "weight");
    expert.set_assessment(factor_id, weight, rating);
}

void Project::ensure_rating(double value, std::string_view field_name) const {
    // Both bounds are allowed: with 1 and 4, a value of 4 passes and 4.5 throws. Written as a test
    // for acceptance, it also refuses NaN, for which both comparisons are false.
    if (rating_min() <= value && value <= rating_max()) return;
    throw ValidationError(std::string(field_name),
                          "nilai harus berada di antara " + text::format_general(rating_min()) +
                              " dan " + text::format_general(rating_max()));
}

}  // namespace tralvo::domain
