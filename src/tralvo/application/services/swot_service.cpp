#include "tralvo/application/services/swot_service.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/enums.hpp"

namespace tralvo::application {
namespace {

using domain::Project;

// The intermediate values of one calculation are keyed by identity. A slot
// stands for one identity: the position of the first factor (or expert) that
// has it. Records that share an identity thus share their values, with the
// last write winning, exactly as mappings keyed by identity behave. In the
// usual case every identity is unique and a slot is simply a position.
//
// The experts' values sit in one flat table, a row per expert position and a
// column per factor slot, copied out of the experts' own mappings once; the
// calculation then streams through it instead of chasing every assessment.
struct Table {
    std::size_t factor_count = 0;
    std::size_t expert_count = 0;
    std::vector<std::size_t> factor_slot;  // per factor position
    std::vector<std::size_t> expert_slot;  // per expert position
    // The factor positions of the internal and of the external group, in
    // list order; the internal group first.
    std::array<std::vector<std::size_t>, 2> groups;
    std::vector<double> expertise;  // per expert position

    // Whether the expert at a row assessed the identity of a column.
    std::vector<unsigned char> assessed;
    // The weight and rating of each assessed cell. Normalising turns the
    // weights in an expert slot's row into that expert's normalised weights.
    struct Cell {
        double weight;
        double rating;
    };
    std::unique_ptr<Cell[]> cells;

    std::size_t cell(std::size_t row, std::size_t slot) const { return row * factor_count + slot; }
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

// A factor's identity as the slot chain compares it. Identities are eight
// characters as a rule; those compare as one word, kept beside the others so
// that a comparison does not reach into the factor itself.
struct SlotIdentity {
    std::string_view text;
    std::uint64_t word = 0;  // the text's eight bytes, when it has eight

    explicit SlotIdentity(std::string_view id) : text(id) {
        if (id.size() == sizeof word) std::memcpy(&word, id.data(), sizeof word);
    }

    bool is(std::string_view id) const noexcept {
        if (id.size() != text.size()) return false;
        if (id.size() != sizeof word) return id == text;
        std::uint64_t other;
        std::memcpy(&other, id.data(), sizeof other);
        return other == word;
    }
};

// Each expert's weights, per group; scaled to add up to 1 within the
// group in the relative mode, as entered in the manual mode. They land in the
// row of the expert's slot, in the cells of the assessed factor slots.
void normalize_expert_weights(bool relative, std::size_t e, Table& table) {
    std::array<std::vector<std::size_t>, 2> slots;
    std::array<std::vector<double>, 2> values;
    // Both groups are read before either is written: with identities shared
    // across the groups, a cell may serve both.
    for (std::size_t g = 0; g < 2; ++g) {
        for (std::size_t f : table.groups[g]) {
            const std::size_t slot = table.factor_slot[f];
            const std::size_t at = table.cell(e, slot);
            if (!table.assessed[at]) continue;
            slots[g].push_back(slot);
            values[g].push_back(table.cells[at].weight);
        }
    }
    for (std::size_t g = 0; g < 2; ++g) {
        if (relative) values[g] = domain::normalize_group(values[g]);
        for (std::size_t i = 0; i < slots[g].size(); ++i) {
            table.cells[table.cell(table.expert_slot[e], slots[g][i])].weight = values[g][i];
        }
    }
}

// The table with every expert's weights normalised. Each expert's row is
// worked on while it is fresh in the cache.
Table tabulate(const Project& project) {
    Table table;
    table.factor_count = project.factors.size();
    table.expert_count = project.experts.size();

    IdentityIndex factor_index;
    table.factor_slot = identity_slots(project.factors, factor_index);
    IdentityIndex expert_index;
    table.expert_slot = identity_slots(project.experts, expert_index);

    for (std::size_t f = 0; f < table.factor_count; ++f) {
        const bool internal = domain::is_internal(project.factors[f].category);
        table.groups[internal ? 0 : 1].push_back(f);
    }

    std::vector<SlotIdentity> factor_ids;
    factor_ids.reserve(table.factor_count);
    for (const domain::Factor& factor : project.factors)
        factor_ids.emplace_back(factor.id);

    const std::size_t cells = table.factor_count * table.expert_count;
    table.assessed.assign(cells, 0);
    table.cells = std::make_unique_for_overwrite<Table::Cell[]>(cells);
    table.expertise.reserve(table.expert_count);
    const bool relative = project.weight_input_mode == domain::WeightInputMode::RELATIF;

    // An expert holds at most one assessment per identity, so walking the
    // expert's own entries finds what asking it for every factor would;
    // entries under identities that no factor has are never read. Experts
    // usually hold their entries in one common order, each perhaps leaving
    // some factors out. So the slots form a chain in that order, learnt from
    // the experts' entries, and the next few slots along it are tried before
    // an identity is looked up; an expert who leaves a factor out does not
    // take it out of the chain, and a factor found by lookup goes into the
    // chain where that expert's entry stood. The chain starts at a slot of
    // its own, one past the last factor.
    constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    constexpr int kTries = 4;
    const std::size_t start = table.factor_count;
    std::vector<std::size_t> next_slot(table.factor_count + 1, kNoSlot);
    for (std::size_t e = 0; e < table.expert_count; ++e) {
        const domain::Expert& expert = project.experts[e];
        table.expertise.push_back(expert.weight);
        std::size_t previous = start;
        for (const auto& [factor_id, assessment] : expert.assessments) {
            std::size_t slot = next_slot[previous];
            for (int tries = 1; slot != kNoSlot && !factor_ids[slot].is(factor_id); ++tries) {
                slot = tries < kTries ? next_slot[slot] : kNoSlot;
            }
            if (slot == kNoSlot) {
                const auto found = factor_index.find(factor_id);
                if (found == factor_index.end()) continue;
                slot = found->second;
                if (next_slot[slot] == kNoSlot) next_slot[slot] = next_slot[previous];
                next_slot[previous] = slot;
            }
            previous = slot;
            const std::size_t at = table.cell(e, slot);
            table.assessed[at] = 1;
            table.cells[at] = {assessment.weight(), assessment.rating()};
        }
        normalize_expert_weights(relative, e, table);
    }
    return table;
}

struct Aggregated {
    std::vector<double> weights;  // per factor slot
    std::vector<double> ratings;  // per factor slot
};

// Per factor, the assessing experts' normalised weights and raw ratings,
// each aggregated by the project's method with the same expertise weights.
// Factors are gathered a block at a time, expert by expert, so that each
// expert's row is read in runs.
Aggregated aggregate_per_factor(const Project& project, const Table& table) {
    constexpr std::size_t kBlock = 32;
    const std::size_t experts = table.expert_count;
    Aggregated out{std::vector<double>(table.factor_count),
                   std::vector<double>(table.factor_count)};
    std::vector<double> expert_weights(kBlock * experts);
    std::vector<double> weight_values(kBlock * experts);
    std::vector<double> rating_values(kBlock * experts);
    std::array<std::size_t, kBlock> counts{};
    for (std::size_t first = 0; first < table.factor_count; first += kBlock) {
        const std::size_t n = std::min(kBlock, table.factor_count - first);
        counts.fill(0);
        for (std::size_t e = 0; e < experts; ++e) {
            const std::size_t own_row = table.cell(e, 0);
            const std::size_t slot_row = table.cell(table.expert_slot[e], 0);
            for (std::size_t k = 0; k < n; ++k) {
                const std::size_t slot = table.factor_slot[first + k];
                if (!table.assessed[own_row + slot]) continue;
                const std::size_t i = k * experts + counts[k]++;
                expert_weights[i] = table.expertise[e];
                weight_values[i] = table.cells[slot_row + slot].weight;
                rating_values[i] = table.cells[own_row + slot].rating;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            const std::span<const double> expertise(expert_weights.data() + k * experts, counts[k]);
            const std::size_t slot = table.factor_slot[first + k];
            out.weights[slot] = domain::aggregate_values(
                std::span<const double>(weight_values.data() + k * experts, counts[k]),
                project.aggregation_method, expertise);
            out.ratings[slot] = domain::aggregate_values(
                std::span<const double>(rating_values.data() + k * experts, counts[k]),
                project.aggregation_method, expertise);
        }
    }
    return out;
}

// The aggregated weights scaled to add up to 1 within each group, in
// both weight modes.
std::vector<double> renormalize_per_group(const Table& table, const std::vector<double>& weights) {
    std::vector<double> result = weights;
    std::vector<double> values;
    for (const std::vector<std::size_t>& group : table.groups) {
        values.clear();
        for (std::size_t f : group)
            values.push_back(weights[table.factor_slot[f]]);
        const std::vector<double> scaled = domain::normalize_group(values);
        for (std::size_t i = 0; i < group.size(); ++i) {
            result[table.factor_slot[group[i]]] = scaled[i];
        }
    }
    return result;
}

}  // namespace

domain::SwotResult SwotService::calculate(const domain::Project& project) const {
    const Table table = tabulate(project);
    const Aggregated aggregated = aggregate_per_factor(project, table);
    const std::vector<double> weights = renormalize_per_group(table, aggregated.weights);

    // One score per factor in list order, and plain running totals per
    // category.
    std::vector<domain::FactorScore> scores;
    scores.reserve(table.factor_count);
    std::array<double, domain::FACTOR_CATEGORIES.size()> totals{};
    for (std::size_t f = 0; f < table.factor_count; ++f) {
        const domain::Factor& factor = project.factors[f];
        const std::size_t slot = table.factor_slot[f];
        const double weight = weights[slot];
        const double rating = aggregated.ratings[slot];
        const double score = weight * rating;
        scores.emplace_back(factor.id, factor.category, weight, rating, score);
        totals[static_cast<std::size_t>(factor.category)] += score;
    }

    // The category totals, IFAS and EFAS, the two axes and the quadrant.
    const double s = totals[static_cast<std::size_t>(domain::FactorCategory::STRENGTH)];
    const double w = totals[static_cast<std::size_t>(domain::FactorCategory::WEAKNESS)];
    const double o = totals[static_cast<std::size_t>(domain::FactorCategory::OPPORTUNITY)];
    const double t = totals[static_cast<std::size_t>(domain::FactorCategory::THREAT)];
    return domain::SwotResult(std::move(scores), s, w, o, t, s + w, o + t, s - w, o - t,
                              domain::determine_quadrant(s, w, o, t));
}

}  // namespace tralvo::application
