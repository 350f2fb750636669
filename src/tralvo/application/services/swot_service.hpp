#pragma once

// The calculation pipeline of the quantitative SWOT method: each expert's
// weights normalised per group (in the relative weight mode), the experts'
// values aggregated per factor, the aggregated weights renormalised per
// group, the factors scored and totalled, and the quadrant placed.

#include "tralvo/application/services/swot_calculator.hpp"

namespace tralvo::application {

// Stateless: every call computes afresh from the project as it is and
// changes nothing in it. Nothing is rounded.
class SwotService final : public SwotCalculator {
  public:
    domain::SwotResult calculate(const domain::Project& project) const override;
};

}  // namespace tralvo::application
