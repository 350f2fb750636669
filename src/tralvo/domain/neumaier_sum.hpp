#pragma once

// Compensated summation (Neumaier's improvement of Kahan's method), the sum
// every calculation of the method uses: 0.1 + 0.2 + 0.3 gives exactly 0.6.

#include <cmath>
#include <span>

namespace tralvo::domain {

// Adds items one at a time, in order.
class NeumaierSum {
  public:
    void add(double x) noexcept {
        const double t = total_ + x;
        if (std::fabs(total_) >= std::fabs(x)) {
            compensation_ += (total_ - t) + x;
        } else {
            compensation_ += (x - t) + total_;
        }
        total_ = t;
    }

    // The total plus the compensation when that is non-zero and finite,
    // otherwise the plain total. 0.0 for no items.
    double result() const noexcept;

  private:
    double total_ = 0.0;
    double compensation_ = 0.0;
};

// The compensated sum of `values`, in their order.
double neumaier_sum(std::span<const double> values) noexcept;

}  // namespace tralvo::domain
