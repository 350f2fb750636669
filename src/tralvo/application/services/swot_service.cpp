#include "tralvo/application/services/swot_service.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/application/services/identity_index.hpp"
#include "tralvo/domain/calculation.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/domain/neumaier_sum.hpp"

namespace tralvo::application {
namespace {

using detail::IdentityIndex;
using detail::word_of;
using domain::AggregationMethod;
using domain::Project;

// The intermediate values of one calculation are keyed by identity. A factor
// identity has one column: the column of the first factor that has it.
// Factors that share an identity thus share their values, with the last
// write winning, exactly as mappings keyed by identity behave; and so do
// experts that share one, through the row of the first of them. In the
// usual case every identity is unique, and a column is a factor's position.
//
// An expert's values are copied out of the expert's own mapping once, into
// dense rows indexed by column, and the calculation streams through those rows
// instead of looking every assessment up. Each sum is still taken over its
// items in the order the method gives, so that every value keeps its bits:
// a value a row leaves out counts as a zero added, which changes no
// compensated sum of values that are not negative.
struct Panel {
    std::size_t factor_count = 0;
    std::size_t expert_count = 0;
    std::size_t column_count = 0;
    std::vector<std::size_t> column;       // per factor position
    std::vector<std::size_t> expert_slot;  // per expert position: the first with its identity
    bool experts_unique = true;
    bool factors_unique = true;                  // and so a column is a factor position
    std::vector<unsigned char> group_of_column;  // 0 internal, 1 external; for unique factors
    // The factor positions of the internal and of the external group, in
    // list order; the internal group first.
    std::array<std::vector<std::size_t>, 2> groups;
    std::vector<double> expertise;  // per expert position
    bool relative = false;
    AggregationMethod method = AggregationMethod::ARITMATIK;

    // Finding each entry's column (see read_expert()).
    IdentityIndex columns{0};              // a column per factor identity
    std::vector<std::size_t> next_column;  // the chain, one past the columns at its start
};

Panel panel_of(const Project& project) {
    Panel panel;
    panel.factor_count = project.factors.size();
    panel.expert_count = project.experts.size();
    panel.relative = project.weight_input_mode == domain::WeightInputMode::RELATIF;
    panel.method = project.aggregation_method;

    panel.columns = IdentityIndex(panel.factor_count);
    panel.column.reserve(panel.factor_count);
    for (std::size_t f = 0; f < panel.factor_count; ++f) {
        const std::string_view id = project.factors[f].id;
        panel.column.push_back(panel.columns.insert(id).first);
        const bool internal = domain::is_internal(project.factors[f].category);
        panel.groups[internal ? 0 : 1].push_back(f);
    }
    panel.column_count = panel.columns.size();
    panel.factors_unique = panel.column_count == panel.factor_count;
    if (panel.factors_unique) {
        panel.group_of_column.assign(panel.column_count, 0);
        for (const std::size_t f : panel.groups[1])
            panel.group_of_column[f] = 1;
    }
    // The chain starts as the factors' own order, which experts often
    // follow; the end of the chain leads nowhere.
    panel.next_column.resize(panel.column_count + 1);
    panel.next_column[panel.column_count] =
        panel.column_count == 0 ? static_cast<std::size_t>(-1) : 0;
    for (std::size_t j = 0; j < panel.column_count; ++j)
        panel.next_column[j] = j + 1 < panel.column_count ? j + 1 : static_cast<std::size_t>(-1);

    // Expert slots: the first expert of each identity.
    IdentityIndex experts(panel.expert_count);
    std::vector<std::size_t> first_expert;
    panel.expertise.reserve(panel.expert_count);
    for (std::size_t e = 0; e < panel.expert_count; ++e) {
        const auto [number, fresh] = experts.insert(project.experts[e].id);
        if (fresh) first_expert.push_back(e);
        panel.experts_unique = panel.experts_unique && fresh;
        panel.expert_slot.push_back(first_expert[number]);
        panel.expertise.push_back(project.experts[e].weight);
    }
    return panel;
}

// One expert's values: per column, whether the expert assessed it, the raw
// weight and the rating (the latter two only meaningful where assessed).
struct Row {
    unsigned char* assessed;
    double* raw;
    double* ratings;
};

using Entry = domain::AssessmentMap::const_iterator;

// One expert's raw weights summed per group as the entries come, for unique
// factor identities: when the entries stand in the factors' order, these are
// the sums over each group in list order (a factor left out adds a zero,
// which changes no such sum).
struct GroupTotals {
    const unsigned char* group = nullptr;  // per column; nullptr: not summed
    domain::NeumaierSum internal;
    domain::NeumaierSum external;

    void add(std::size_t column, double weight) {
        if (group == nullptr) return;
        // Both sums are added to, the other group's a zero: no branch to
        // guess.
        const bool outside = group[column] != 0;
        internal.add(outside ? 0.0 : weight);
        external.add(outside ? weight : 0.0);
    }
};

void store(Row row, std::size_t column, const domain::Assessment& assessment, GroupTotals& totals) {
    const double weight = assessment.weight();
    row.raw[column] = weight;
    row.ratings[column] = assessment.rating();
    row.assessed[column] = 1;
    totals.add(column, weight);
}

// Copies entries from `entry` on while each one's factor is the one after
// the last, from column `expected` on: the order experts usually keep. No
// load stands between one entry's column and the next, and nothing here
// calls out, so the sums stay in registers. Returns the first entry that
// breaks the run.
Entry read_in_factor_order(Entry entry, Entry end, const IdentityIndex& columns,
                           std::size_t& expected, Row row, GroupTotals& totals) {
    GroupTotals sums = totals;
    std::size_t column = expected;
    for (; entry != end && column < columns.size(); ++entry, ++column) {
        // The entries are read one after another, each with its identity's
        // bytes: asked for a little ahead, they are there when needed.
        constexpr std::ptrdiff_t kAhead = 32;
        if (end - entry > kAhead) __builtin_prefetch(&*(entry + kAhead));
        const std::string_view id = entry->first;
        if (!columns.is(column, id, {word_of(id), id.size()})) break;
        store(row, column, entry->second, sums);
    }
    expected = column;
    totals = sums;
    return entry;
}

// Copies the entries of `expert` into `row`, whose `assessed` is all zeros,
// and sums the raw weights into `totals`; whether the entries stood in the
// factors' order. An expert holds at most one assessment per identity, so
// walking the expert's own entries finds what asking it for every factor
// would; entries under identities that no factor has are never read.
//
// Runs of entries in the factors' own order are read as such. Otherwise
// experts often hold their entries in some other common order, each perhaps
// leaving some factors out. So the columns also form a chain in that order,
// learnt from the experts' entries, and the next few columns along it are
// tried before an identity is looked up; an expert who leaves a factor out
// does not take it out of the chain, and a factor found by lookup goes into
// the chain where that expert's entry stood. The chain starts at a place of
// its own, one past the last column.
bool read_expert(const domain::Expert& expert, Panel& panel, Row row, GroupTotals& totals) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    constexpr int kTries = 4;
    // Kept at hand: the stores into the row could otherwise be taken to
    // change it.
    std::size_t* const next = panel.next_column.data();
    const IdentityIndex& columns = panel.columns;
    std::size_t previous = panel.column_count;
    std::size_t expected = 0;  // the column after the last one found
    bool in_order = true;
    const Entry end = expert.assessments.end();
    Entry entry = expert.assessments.begin();
    while ((entry = read_in_factor_order(entry, end, columns, expected, row, totals)) != end) {
        if (expected > 0) previous = expected - 1;
        const std::string_view id = entry->first;
        const IdentityIndex::Key key{word_of(id), id.size()};
        std::size_t column = next[previous];
        for (int tries = 1; column != kNone && !columns.is(column, id, key); ++tries)
            column = tries < kTries ? next[column] : kNone;
        if (column == kNone) {
            const std::optional<std::size_t> found = columns.find(id, key);
            if (!found) {
                ++entry;
                continue;
            }
            column = *found;
            if (next[column] == kNone) next[column] = next[previous];
            next[previous] = column;
        }
        in_order = in_order && column >= expected;
        previous = column;
        expected = column + 1;
        store(row, column, entry->second, totals);
        ++entry;
    }
    return in_order;
}

// One expert's weights normalised: per group, scaled to add up to 1 within
// the group in the relative mode, as entered in the manual mode, written to
// `weights` for the columns the expert assessed. Both groups are read before
// either is written: with identities shared across the groups, a column may
// serve both, and the external group's value is the one that stays.
void normalize_expert_weights(const Panel& panel, Row row, double* weights) {
    std::array<double, 2> totals{1.0, 1.0};
    std::array<std::vector<double>, 2> scaled;
    std::array<bool, 2> plain{true, true};
    if (panel.relative) {
        for (std::size_t g = 0; g < 2; ++g) {
            domain::NeumaierSum sum;
            for (const std::size_t f : panel.groups[g]) {
                const std::size_t column = panel.column[f];
                sum.add(row.assessed[column] ? row.raw[column] : 0.0);
            }
            totals[g] = sum.result();
            plain[g] = std::isfinite(totals[g]);
            if (plain[g]) continue;
            // A total that overflows: the group's shares as the method's own
            // function works them out.
            std::vector<double> values;
            for (const std::size_t f : panel.groups[g]) {
                const std::size_t column = panel.column[f];
                if (row.assessed[column]) values.push_back(row.raw[column]);
            }
            scaled[g] = domain::normalize_group(values);
        }
    }
    for (std::size_t g = 0; g < 2; ++g) {
        const double total = totals[g];
        std::size_t next = 0;  // into scaled[g]
        for (const std::size_t f : panel.groups[g]) {
            const std::size_t column = panel.column[f];
            if (!row.assessed[column]) continue;
            if (!panel.relative) {
                weights[column] = row.raw[column];
            } else if (!plain[g]) {
                weights[column] = scaled[g][next++];
            } else {
                weights[column] = total > 0 ? row.raw[column] / total : 0.0;
            }
        }
    }
}

// A compensated sum, added to as NeumaierSum adds.
struct Sum {
    double total = 0.0;
    double compensation = 0.0;

    void add(double x) {
        const double t = total + x;
        compensation += std::fabs(total) >= std::fabs(x) ? (total - t) + x : (x - t) + total;
        total = t;
    }

    double result() const {
        return compensation != 0.0 && std::isfinite(compensation) ? total + compensation : total;
    }
};

// One expert's raw weights summed per group, in list order, for unique
// factor identities.
std::array<double, 2> group_totals(const Panel& panel, Row row) {
    std::array<double, 2> totals{};
    for (std::size_t g = 0; g < 2; ++g) {
        domain::NeumaierSum sum;
        for (const std::size_t f : panel.groups[g])
            sum.add(row.assessed[f] ? row.raw[f] : 0.0);
        totals[g] = sum.result();
    }
    return totals;
}

struct Aggregated {
    std::vector<double> weights;  // per column
    std::vector<double> ratings;  // per column
};

// The aggregation, expert by expert: each column's sums run down the
// experts in list order, as the method takes them, while the columns do not
// wait for one another. What the sums tell is the aggregate aggregate_values gives;
// where they cannot tell (a sum that overflows, a product of positive
// values that is not a positive finite number, expertise weights that add
// up to nothing), the values themselves must be looked at.
template <AggregationMethod method>
class ColumnAggregates {
  public:
    // Room only for what the method keeps.
    explicit ColumnAggregates(std::size_t columns)
        : counts_(columns, 0),
          weights_(kSums ? columns : 0),
          ratings_(kSums ? columns : 0),
          expertise_(kWeighted ? columns : 0),
          weight_products_(kSums ? 0 : columns, 1.0),
          rating_products_(kSums ? 0 : columns, 1.0),
          not_positive_(kSums ? 0 : columns, 0) {}

    // The expert with expertise `x`, whose assessed columns hold the
    // `ratings` and the normalised weights that `weight_of` gives by column.
    template <class WeightOf>
    void add(const unsigned char* assessed, WeightOf weight_of, const double* ratings, double x) {
        for (std::size_t j = 0; j < counts_.size(); ++j) {
            const bool a = assessed[j] != 0;
            const double w = weight_of(j);
            const double r = ratings[j];
            counts_[j] += a ? 1 : 0;
            if constexpr (method == AggregationMethod::ARITMATIK) {
                weights_[j].add(a ? w : 0.0);
                ratings_[j].add(a ? r : 0.0);
            } else if constexpr (method == AggregationMethod::GEOMETRIS) {
                weight_products_[j] *= a ? w : 1.0;
                rating_products_[j] *= a ? r : 1.0;
                not_positive_[j] |= (a && w <= 0 ? 1 : 0) | (a && r <= 0 ? 2 : 0);
            } else {
                expertise_[j].add(a ? x : 0.0);
                weights_[j].add(a ? x * w : 0.0);
                ratings_[j].add(a ? x * r : 0.0);
            }
        }
    }

    // The aggregated weight and rating of column `j`, when the sums tell.
    bool result(std::size_t j, double& weight, double& rating) const {
        if (counts_[j] == 0) {
            weight = rating = 0.0;
            return true;
        }
        const auto count = static_cast<double>(counts_[j]);
        if constexpr (method == AggregationMethod::ARITMATIK) {
            const double w = weights_[j].result();
            const double r = ratings_[j].result();
            weight = w / count;
            rating = r / count;
            return std::isfinite(w) && std::isfinite(r);
        } else if constexpr (method == AggregationMethod::GEOMETRIS) {
            return product_mean(weight_products_[j], (not_positive_[j] & 1) != 0, count, weight) &&
                   product_mean(rating_products_[j], (not_positive_[j] & 2) != 0, count, rating);
        } else {
            const double total = expertise_[j].result();
            const double w = weights_[j].result();
            const double r = ratings_[j].result();
            weight = w / total;
            rating = r / total;
            return total > 0 && std::isfinite(total) && std::isfinite(w) && std::isfinite(r);
        }
    }

  private:
    static constexpr bool kSums = method != AggregationMethod::GEOMETRIS;
    static constexpr bool kWeighted = method == AggregationMethod::TERBOBOT;

    static bool product_mean(double product, bool not_positive, double count, double& mean) {
        if (product > 0 && std::isfinite(product)) {
            mean = std::pow(product, 1.0 / count);
            return true;
        }
        mean = 0.0;
        return not_positive;
    }

    std::vector<std::uint32_t> counts_;
    std::vector<Sum> weights_;  // of the values, or the expertise weights times them
    std::vector<Sum> ratings_;
    std::vector<Sum> expertise_;
    std::vector<double> weight_products_;
    std::vector<double> rating_products_;
    std::vector<unsigned char> not_positive_;  // 1: a weight, 2: a rating
};

// Rows of every expert, kept for a second pass: the assessed columns and
// ratings per expert position, the normalised weights per expert slot.
struct Tables {
    std::size_t columns;
    std::vector<unsigned char> assessed;
    std::vector<double> ratings;
    std::vector<double> weights;

    Tables(std::size_t experts, std::size_t columns)
        : columns(columns),
          assessed(experts * columns, 0),
          ratings(experts * columns, 0.0),
          weights(experts * columns, 0.0) {}

    std::size_t row(std::size_t e) const { return e * columns; }
};

// The whole aggregation when each expert's identity is unique: an expert's
// normalised weights are final once worked out, and so are added to the sums
// at once, while the expert's row is fresh in the cache. Nothing when some column
// needs its values looked at.
template <AggregationMethod method>
std::optional<Aggregated> aggregate_in_one_pass(const Project& project, Panel& panel) {
    const std::size_t columns = panel.column_count;
    std::vector<unsigned char> assessed(columns, 0);
    std::vector<double> raw(columns, 0.0);
    std::vector<double> ratings(columns, 0.0);
    std::vector<double> weights(columns, 0.0);
    ColumnAggregates<method> sums(columns);
    for (std::size_t e = 0; e < panel.expert_count; ++e) {
        std::fill(assessed.begin(), assessed.end(), 0);
        const Row row{assessed.data(), raw.data(), ratings.data()};
        const unsigned char* const group = panel.group_of_column.data();
        GroupTotals read_totals;
        if (panel.factors_unique && panel.relative) read_totals.group = group;
        const bool in_order = read_expert(project.experts[e], panel, row, read_totals);
        const double x = panel.expertise[e];
        if (!panel.factors_unique) {
            normalize_expert_weights(panel, row, weights.data());
            sums.add(
                assessed.data(), [&](std::size_t j) { return weights[j]; }, ratings.data(), x);
        } else if (!panel.relative) {
            sums.add(
                assessed.data(), [&](std::size_t j) { return raw[j]; }, ratings.data(), x);
        } else {
            // Each column stands in one group: its normalised weight is its raw
            // weight divided by its group's total, worked out as the column
            // is added. A group whose total is not above 0 has only zeros
            // to divide, which stay zeros divided by 1.
            const std::array<double, 2> totals =
                in_order ? std::array<double, 2>{read_totals.internal.result(),
                                                 read_totals.external.result()}
                         : group_totals(panel, row);
            std::array<double, 2> divisors{};
            for (std::size_t g = 0; g < 2; ++g) {
                if (!std::isfinite(totals[g])) return std::nullopt;
                divisors[g] = totals[g] > 0 ? totals[g] : 1.0;
            }
            sums.add(
                assessed.data(),
                [&](std::size_t j) { return raw[j] / (group[j] != 0 ? divisors[1] : divisors[0]); },
                ratings.data(), x);
        }
    }
    Aggregated out{std::vector<double>(columns), std::vector<double>(columns)};
    for (std::size_t j = 0; j < columns; ++j) {
        if (!sums.result(j, out.weights[j], out.ratings[j])) return std::nullopt;
    }
    return out;
}

// The aggregation in two passes: every expert's row first, then the sums. Experts
// that share an identity share their normalised weights, the last one's
// counting, so none is final before all are worked out. A column whose sums
// cannot tell is aggregated from its values by aggregate_values itself.
template <AggregationMethod method>
Aggregated aggregate_in_two_passes(const Project& project, Panel& panel) {
    const std::size_t columns = panel.column_count;
    Tables tables(panel.expert_count, columns);
    std::vector<double> raw(columns, 0.0);
    for (std::size_t e = 0; e < panel.expert_count; ++e) {
        const Row row{tables.assessed.data() + tables.row(e), raw.data(),
                      tables.ratings.data() + tables.row(e)};
        GroupTotals unsummed;
        read_expert(project.experts[e], panel, row, unsummed);
        normalize_expert_weights(panel, row,
                                 tables.weights.data() + tables.row(panel.expert_slot[e]));
    }
    ColumnAggregates<method> sums(columns);
    for (std::size_t e = 0; e < panel.expert_count; ++e) {
        const double* const weights = tables.weights.data() + tables.row(panel.expert_slot[e]);
        sums.add(
            tables.assessed.data() + tables.row(e), [&](std::size_t j) { return weights[j]; },
            tables.ratings.data() + tables.row(e), panel.expertise[e]);
    }
    Aggregated out{std::vector<double>(columns), std::vector<double>(columns)};
    std::vector<double> weight_values;
    std::vector<double> rating_values;
    std::vector<double> expert_weights;
    for (std::size_t j = 0; j < columns; ++j) {
        if (sums.result(j, out.weights[j], out.ratings[j])) continue;
        weight_values.clear();
        rating_values.clear();
        expert_weights.clear();
        for (std::size_t e = 0; e < panel.expert_count; ++e) {
            if (!tables.assessed[tables.row(e) + j]) continue;
            expert_weights.push_back(panel.expertise[e]);
            weight_values.push_back(tables.weights[tables.row(panel.expert_slot[e]) + j]);
            rating_values.push_back(tables.ratings[tables.row(e) + j]);
        }
        out.weights[j] = domain::aggregate_values(weight_values, method, expert_weights);
        out.ratings[j] = domain::aggregate_values(rating_values, method, expert_weights);
    }
    return out;
}

template <AggregationMethod method>
Aggregated aggregate_per_factor(const Project& project, Panel& panel) {
    if (panel.experts_unique) {
        if (auto out = aggregate_in_one_pass<method>(project, panel)) return std::move(*out);
    }
    return aggregate_in_two_passes<method>(project, panel);
}

Aggregated aggregate_per_factor(const Project& project, Panel& panel) {
    switch (panel.method) {
        case AggregationMethod::ARITMATIK:
            return aggregate_per_factor<AggregationMethod::ARITMATIK>(project, panel);
        case AggregationMethod::GEOMETRIS:
            return aggregate_per_factor<AggregationMethod::GEOMETRIS>(project, panel);
        case AggregationMethod::TERBOBOT:
            break;
    }
    return aggregate_per_factor<AggregationMethod::TERBOBOT>(project, panel);
}

// The aggregated weights scaled to add up to 1 within each group, in
// both weight modes.
std::vector<double> renormalize_per_group(const Panel& panel, const std::vector<double>& weights) {
    std::vector<double> result = weights;
    std::vector<double> values;
    for (const std::vector<std::size_t>& group : panel.groups) {
        values.clear();
        for (std::size_t f : group)
            values.push_back(weights[panel.column[f]]);
        const std::vector<double> scaled = domain::normalize_group(values);
        for (std::size_t i = 0; i < group.size(); ++i)
            result[panel.column[group[i]]] = scaled[i];
    }
    return result;
}

}  // namespace

domain::SwotResult SwotService::calculate(const domain::Project& project) const {
    Panel panel = panel_of(project);
    const Aggregated aggregated = aggregate_per_factor(project, panel);
    const std::vector<double> weights = renormalize_per_group(panel, aggregated.weights);

    // One score per factor in list order, and plain running totals per
    // category.
    std::vector<domain::FactorScore> scores;
    scores.reserve(panel.factor_count);
    std::array<double, domain::FACTOR_CATEGORIES.size()> totals{};
    for (std::size_t f = 0; f < panel.factor_count; ++f) {
        const domain::Factor& factor = project.factors[f];
        const std::size_t column = panel.column[f];
        const double weight = weights[column];
        const double rating = aggregated.ratings[column];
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
