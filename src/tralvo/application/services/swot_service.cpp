#include "tralvo/application/services/swot_service.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/enums.hpp"

namespace tralvo::application {
namespace {

using domain::Assessment;
using domain::Project;

// The intermediate values of one calculation are keyed by identity. A slot
// stands for one identity: the position of the first factor (or expert) that
// has it. Records that share an identity thus share their values, with the
// last write winning, exactly as mappings keyed by identity behave. In the
// usual case every identity is unique and a slot is simply a position.
//
// Everything is laid out in flat tables, factor slot major: the entry of
// factor slot s and expert e is at s * expert_count + e.
struct Layout {
    std::size_t factor_count = 0;
    std::size_t expert_count = 0;
    std::vector<std::size_t> factor_slot;  // per factor position
    std::vector<std::size_t> expert_slot;  // per expert position
    // The factor positions of the internal and of the external group, in
    // list order; the internal group first.
    std::array<std::vector<std::size_t>, 2> groups;
    // Per factor slot and expert position: that expert's assessment of the
    // factor's identity, or nullptr.
    std::vector<const Assessment*> assessment;
    std::vector<double> expertise;  // per expert position

    const Assessment* assessment_of(std::size_t slot, std::size_t expert) const {
        return assessment[slot * expert_count + expert];
    }
};

using IdentityIndex = std::unordered_map<std::string_view, std::size_t>;

template <class Records>
std::vector<std::size_t> identity_slots(const Records& records, IdentityIndex& first) {
    first.reserve(records.size());
    std::vector<std::size_t> slots;
    slots.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        slots.push_back(first.try_emplace(records[i].id, i).first->second);
    }
    return slots;
}

Layout lay_out(const Project& project) {
    Layout layout;
    layout.factor_count = project.factors.size();
    layout.expert_count = project.experts.size();

    IdentityIndex factor_index;
    layout.factor_slot = identity_slots(project.factors, factor_index);
    IdentityIndex expert_index;
    layout.expert_slot = identity_slots(project.experts, expert_index);

    for (std::size_t f = 0; f < layout.factor_count; ++f) {
        const bool internal = domain::is_internal(project.factors[f].category);
        layout.groups[internal ? 0 : 1].push_back(f);
    }

    // An expert holds at most one assessment per identity, so walking the
    // expert's own entries finds what asking it for every factor would;
    // entries under identities that no factor has are never read.
    layout.assessment.assign(layout.factor_count * layout.expert_count, nullptr);
    layout.expertise.reserve(layout.expert_count);
    for (std::size_t e = 0; e < layout.expert_count; ++e) {
        const domain::Expert& expert = project.experts[e];
        layout.expertise.push_back(expert.weight);
        for (const auto& [factor_id, assessment] : expert.assessments) {
            const auto found = factor_index.find(factor_id);
            if (found == factor_index.end()) continue;
            layout.assessment[found->second * layout.expert_count + e] = &assessment;
        }
    }
    return layout;
}

// Step 1: each expert's weights, per group; scaled to add up to 1 within the
// group in the relative mode, as entered in the manual mode. Indexed by
// factor slot and expert slot; only assessed pairs are written.
std::vector<double> normalized_expert_weights(const Project& project, const Layout& layout) {
    const bool relative = project.weight_input_mode == domain::WeightInputMode::RELATIF;
    std::vector<double> normalized(layout.factor_count * layout.expert_count);
    std::vector<std::size_t> assessed;
    std::vector<double> values;
    for (std::size_t e = 0; e < layout.expert_count; ++e) {
        const std::size_t expert_slot = layout.expert_slot[e];
        for (const std::vector<std::size_t>& group : layout.groups) {
            assessed.clear();
            values.clear();
            for (std::size_t f : group) {
                const std::size_t slot = layout.factor_slot[f];
                if (const Assessment* a = layout.assessment_of(slot, e)) {
                    assessed.push_back(slot);
                    values.push_back(a->weight());
                }
            }
            if (relative) values = domain::normalize_group(values);
            for (std::size_t i = 0; i < assessed.size(); ++i) {
                normalized[assessed[i] * layout.expert_count + expert_slot] = values[i];
            }
        }
    }
    return normalized;
}

struct Aggregated {
    std::vector<double> weights;  // per factor slot
    std::vector<double> ratings;  // per factor slot
};

// Step 2: per factor, the assessing experts' step-1 weights and raw ratings,
// each aggregated by the project's method with the same expertise weights.
Aggregated aggregate_per_factor(const Project& project, const Layout& layout,
                                const std::vector<double>& normalized) {
    Aggregated out{std::vector<double>(layout.factor_count),
                   std::vector<double>(layout.factor_count)};
    std::vector<double> expert_weights;
    std::vector<double> weight_values;
    std::vector<double> rating_values;
    expert_weights.reserve(layout.expert_count);
    weight_values.reserve(layout.expert_count);
    rating_values.reserve(layout.expert_count);
    for (std::size_t f = 0; f < layout.factor_count; ++f) {
        const std::size_t slot = layout.factor_slot[f];
        const std::size_t row = slot * layout.expert_count;
        expert_weights.clear();
        weight_values.clear();
        rating_values.clear();
        for (std::size_t e = 0; e < layout.expert_count; ++e) {
            const Assessment* a = layout.assessment[row + e];
            if (a == nullptr) continue;
            expert_weights.push_back(layout.expertise[e]);
            weight_values.push_back(normalized[row + layout.expert_slot[e]]);
            rating_values.push_back(a->rating());
        }
        out.weights[slot] =
            domain::aggregate_values(weight_values, project.aggregation_method, expert_weights);
        out.ratings[slot] =
            domain::aggregate_values(rating_values, project.aggregation_method, expert_weights);
    }
    return out;
}

// Step 3: the aggregated weights scaled to add up to 1 within each group, in
// both weight modes.
std::vector<double> renormalize_per_group(const Layout& layout,
                                          const std::vector<double>& weights) {
    std::vector<double> result = weights;
    std::vector<double> values;
    for (const std::vector<std::size_t>& group : layout.groups) {
        values.clear();
        for (std::size_t f : group)
            values.push_back(weights[layout.factor_slot[f]]);
        const std::vector<double> scaled = domain::normalize_group(values);
        for (std::size_t i = 0; i < group.size(); ++i)
            result[layout.factor_slot[group[i]]] = scaled[i];
    }
    return result;
}

}  // namespace

domain::SwotResult SwotService::calculate(const domain::Project& project) const {
    const Layout layout = lay_out(project);
    const std::vector<double> normalized = normalized_expert_weights(project, layout);
    const Aggregated aggregated = aggregate_per_factor(project, layout, normalized);
    const std::vector<double> weights = renormalize_per_group(layout, aggregated.weights);

    // Steps 4 and 5: one score per factor in list order, and plain running
    // totals per category.
    std::vector<domain::FactorScore> scores;
    scores.reserve(layout.factor_count);
    std::array<double, domain::FACTOR_CATEGORIES.size()> totals{};
    for (std::size_t f = 0; f < layout.factor_count; ++f) {
        const domain::Factor& factor = project.factors[f];
        const std::size_t slot = layout.factor_slot[f];
        const double weight = weights[slot];
        const double rating = aggregated.ratings[slot];
        const double score = weight * rating;
        scores.emplace_back(factor.id, factor.category, weight, rating, score);
        totals[static_cast<std::size_t>(factor.category)] += score;
    }

    // Step 6.
    const double s = totals[static_cast<std::size_t>(domain::FactorCategory::STRENGTH)];
    const double w = totals[static_cast<std::size_t>(domain::FactorCategory::WEAKNESS)];
    const double o = totals[static_cast<std::size_t>(domain::FactorCategory::OPPORTUNITY)];
    const double t = totals[static_cast<std::size_t>(domain::FactorCategory::THREAT)];
    return domain::SwotResult(std::move(scores), s, w, o, t, s + w, o + t, s - w, o - t,
                              domain::determine_quadrant(s, w, o, t));
}

}  // namespace tralvo::application
