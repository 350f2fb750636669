/*
 * Finishes a compensated sum and offers it for a whole span.
 */
#include "tralvo/domain/neumaier_sum.hpp"

#include <cmath>

namespace tralvo::domain {

double NeumaierSum::result() const noexcept {
    // An infinite item or an overflowing total makes the compensation NaN; leaving it out keeps
    // the infinite total instead of turning it into NaN.
    if (compensation_ != 0.0 && std::isfinite(compensation_)) return total_ + compensation_;
    return total_;
}

double neumaier_sum(std::span<const double> values) noexcept {
    NeumaierSum sum;
    for (double v : values)
        sum.add(v);
    return sum.result();
}

}  // namespace tralvo::domain
