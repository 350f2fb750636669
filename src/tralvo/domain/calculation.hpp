#pragma once

// The pure arithmetic of the quantitative SWOT method. The functions trust
// their inputs (finite, non-negative numbers), keep nothing between calls
// and never round.

#include <span>
#include <vector>

#include "tralvo/domain/enums.hpp"

namespace tralvo::domain {

// Each value divided by the compensated total of `values`, in the same
// order; all zeros when that total is not above zero.
std::vector<double> normalize_group(std::span<const double> values);

// The experts' values for one factor combined by `method`: the arithmetic
// mean, the geometric mean, or the mean weighted by `expert_weights` (paired
// with the values position by position; the divisor is the total of all the
// weights). 0.0 for no values.
double aggregate_values(std::span<const double> values, AggregationMethod method,
                        std::span<const double> expert_weights = {});

// The quadrant of the four category totals; a tie counts as the positive side.
Quadrant determine_quadrant(double total_strength, double total_weakness, double total_opportunity,
                            double total_threat) noexcept;

}  // namespace tralvo::domain
