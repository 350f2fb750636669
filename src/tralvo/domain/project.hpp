#pragma once

// The aggregate root of one analysis: its settings, factors, experts (who
// carry their assessments) and the strategy texts of the matrix cells.

#include <string>
#include <string_view>
#include <vector>

#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/expert.hpp"
#include "tralvo/domain/factor.hpp"
#include "tralvo/domain/identity.hpp"
#include "tralvo/domain/ordered_map.hpp"

namespace tralvo::domain {

// Strategy texts per cell code, cells in insertion order.
using StrategyMap = OrderedMap<std::vector<std::string>>;

// A mutable record: construction checks and cleans the fields, in field
// order; afterwards the services change them in place. The lists keep the
// order in which records were added, and every lookup by identity takes the
// first match.
struct Project {
    std::string id;    // stored as given
    std::string name;  // never blank after construction
    std::string description;
    RatingScale rating_scale;  // the scale of every rating, and of weights under RELATIF
    AggregationMethod aggregation_method;
    WeightInputMode weight_input_mode;
    std::vector<Factor> factors;
    std::vector<Expert> experts;
    StrategyMap strategies;  // exactly the STRATEGY_CELLS after construction

    // Requires the name, cleans the description, resolves the three
    // settings, takes the lists, and rebuilds the strategies with exactly
    // the cells of STRATEGY_CELLS in their order (a missing cell gets an
    // empty list, any other cell is dropped). Throws ValidationError("name",
    // "wajib diisi") or EnumLookupError, whichever comes first.
    Project(std::string id, std::string_view name, std::string_view description = {},
            MemberOrCode<RatingScale> rating_scale = RatingScale::SKALA_1_4,
            MemberOrCode<AggregationMethod> aggregation_method = AggregationMethod::ARITMATIK,
            MemberOrCode<WeightInputMode> weight_input_mode = WeightInputMode::RELATIF,
            std::vector<Factor> factors = {}, std::vector<Expert> experts = {},
            const StrategyMap& strategies = {});

    // A project with a new identity from `source` that `taken` does not
    // hold, no factors, no experts and four empty strategy cells.
    static Project create(
        const IdentityTaken& taken, const RandomBytes& source, std::string_view name,
        std::string_view description = {},
        MemberOrCode<RatingScale> rating_scale = RatingScale::SKALA_1_4,
        MemberOrCode<AggregationMethod> aggregation_method = AggregationMethod::ARITMATIK,
        MemberOrCode<WeightInputMode> weight_input_mode = WeightInputMode::RELATIF);

    // The bounds of the current rating scale.
    double rating_min() const noexcept { return minimum(rating_scale); }
    double rating_max() const noexcept { return maximum(rating_scale); }

    // The factors of one category in display order: sorted by `order`, equal
    // numbers in list order. The pointers stay valid until `factors` changes.
    std::vector<const Factor*> factors_by_category(MemberOrCode<FactorCategory> category) const;
    std::vector<Factor*> factors_by_category(MemberOrCode<FactorCategory> category);

    void add_factor(Factor factor) { factors.push_back(std::move(factor)); }
    void add_expert(Expert expert) { experts.push_back(std::move(expert)); }

    // The first factor or expert with the identity; NotFoundError otherwise.
    const Factor& find_factor(std::string_view factor_id) const;
    Factor& find_factor(std::string_view factor_id);
    const Expert& find_expert(std::string_view expert_id) const;
    Expert& find_expert(std::string_view expert_id);

    // Whether a factor or an expert of this project has the identity: the
    // scope in which new factor and expert identities are drawn.
    bool has_member_id(std::string_view id) const noexcept;

    // Records the expert's assessment of the factor after, in this order:
    // the expert exists, the factor exists, the rating lies within the scale,
    // under RELATIF the weight lies within the scale, and both numbers pass
    // the Assessment check (weight first). The first failure throws and
    // nothing is recorded.
    void set_assessment(std::string_view expert_id, std::string_view factor_id, double weight,
                        double rating);

    bool operator==(const Project&) const = default;

  private:
    void ensure_rating(double value, std::string_view field_name) const;
};

}  // namespace tralvo::domain
