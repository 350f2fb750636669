#include "tralvo/domain/calculation.hpp"

#include <algorithm>
#include <cmath>

#include "tralvo/domain/neumaier_sum.hpp"

namespace tralvo::domain {
namespace {

double arithmetic_mean(std::span<const double> values) {
    return neumaier_sum(values) / static_cast<double>(values.size());
}

// The n-th root of the product of the values. When the running product
// overflows to infinity or underflows to zero although every value is
// positive, the root is taken through the mean of the logarithms instead;
// every other panel keeps the exact product form.
double geometric_mean(std::span<const double> values) {
    double product = 1.0;
    for (double v : values)
        product *= v;
    if (product > 0 && std::isfinite(product)) {
        return std::pow(product, 1.0 / static_cast<double>(values.size()));
    }
    // A zero among the values makes the aggregate zero, also when the
    // product had overflowed before it and turned into not-a-number.
    if (std::any_of(values.begin(), values.end(), [](double v) { return v <= 0; })) return 0.0;
    NeumaierSum log_sum;
    for (double v : values)
        log_sum.add(std::log(v));
    return std::exp(log_sum.result() / static_cast<double>(values.size()));
}

double weighted_mean(std::span<const double> values, std::span<const double> expert_weights) {
    const double total_weight = expert_weights.empty() ? 0.0 : neumaier_sum(expert_weights);
    if (total_weight <= 0) return arithmetic_mean(values);
    NeumaierSum weighted;
    const std::size_t pairs = std::min(values.size(), expert_weights.size());
    for (std::size_t i = 0; i < pairs; ++i)
        weighted.add(expert_weights[i] * values[i]);
    return weighted.result() / total_weight;
}

}  // namespace

std::vector<double> normalize_group(std::span<const double> values) {
    const double total = neumaier_sum(values);
    std::vector<double> result(values.size(), 0.0);
    if (total <= 0) return result;
    std::transform(values.begin(), values.end(), result.begin(),
                   [total](double v) { return v / total; });
    return result;
}

double aggregate_values(std::span<const double> values, AggregationMethod method,
                        std::span<const double> expert_weights) {
    if (values.empty()) return 0.0;
    switch (method) {
        case AggregationMethod::ARITMATIK:
            return arithmetic_mean(values);
        case AggregationMethod::GEOMETRIS:
            return geometric_mean(values);
        case AggregationMethod::TERBOBOT:
            break;
    }
    return weighted_mean(values, expert_weights);
}

Quadrant determine_quadrant(double total_strength, double total_weakness, double total_opportunity,
                            double total_threat) noexcept {
    const bool internal_positive = total_strength >= total_weakness;
    const bool external_positive = total_opportunity >= total_threat;
    if (internal_positive) return external_positive ? Quadrant::AGRESIF : Quadrant::DIVERSIFIKASI;
    return external_positive ? Quadrant::TURN_AROUND : Quadrant::DEFENSIF;
}

}  // namespace tralvo::domain
