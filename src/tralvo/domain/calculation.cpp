#include "tralvo/domain/calculation.hpp"

#include <algorithm>
#include <cmath>

#include "tralvo/domain/neumaier_sum.hpp"

namespace tralvo::domain {
namespace {

// Finite values whose plain sum overflows are summed scaled down by a power
// of two that brings the largest of them below 1: scaling by it is exact
// (but for values so small against the largest that they count for nothing),
// and a sum of such values cannot overflow.
struct Scale {
    int exponent = 0;  // the values are multiplied by 2^-exponent

    static Scale below_one(std::span<const double> values) {
        double largest = 0.0;
        for (double v : values)
            largest = std::max(largest, std::fabs(v));
        Scale scale;
        std::frexp(largest, &scale.exponent);
        return scale;
    }

    double down(double v) const { return std::ldexp(v, -exponent); }
    double up(double v) const { return std::ldexp(v, exponent); }
};

double largest_of(std::span<const double> values) {
    return *std::max_element(values.begin(), values.end());
}

bool all_finite(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The compensated sum of the values scaled down by `scale`.
double scaled_sum(std::span<const double> values, Scale scale) {
    NeumaierSum sum;
    for (double v : values)
        sum.add(scale.down(v));
    return sum.result();
}

double arithmetic_mean(std::span<const double> values) {
    const double sum = neumaier_sum(values);
    const auto count = static_cast<double>(values.size());
    if (std::isfinite(sum) || !all_finite(values)) return sum / count;
    // A mean never exceeds the largest value, whatever the last rounding.
    const Scale scale = Scale::below_one(values);
    return std::min(scale.up(scaled_sum(values, scale) / count), largest_of(values));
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
    const std::size_t pairs = std::min(values.size(), expert_weights.size());
    NeumaierSum weighted;
    for (std::size_t i = 0; i < pairs; ++i)
        weighted.add(expert_weights[i] * values[i]);
    const double sum = weighted.result();
    if ((std::isfinite(sum) && std::isfinite(total_weight)) || !all_finite(values) ||
        !all_finite(expert_weights)) {
        return sum / total_weight;
    }
    // Weights and values scaled down apart: the products stay below 1, the
    // weights' scale cancels out, and the values' scale is undone.
    const std::span<const double> paired = values.first(pairs);
    if (paired.empty()) return 0.0;
    const Scale weight_scale = Scale::below_one(expert_weights);
    const Scale value_scale = Scale::below_one(paired);
    NeumaierSum scaled;
    for (std::size_t i = 0; i < pairs; ++i)
        scaled.add(weight_scale.down(expert_weights[i]) * value_scale.down(values[i]));
    const double mean = scaled.result() / scaled_sum(expert_weights, weight_scale);
    return std::min(value_scale.up(mean), largest_of(paired));
}

}  // namespace

std::vector<double> normalize_group(std::span<const double> values) {
    const double total = neumaier_sum(values);
    std::vector<double> result(values.size(), 0.0);
    if (total <= 0) return result;
    if (std::isfinite(total) || !all_finite(values)) {
        std::transform(values.begin(), values.end(), result.begin(),
                       [total](double v) { return v / total; });
        return result;
    }
    // Shares of a total that overflows, taken from the values scaled down.
    const Scale scale = Scale::below_one(values);
    const double scaled_total = scaled_sum(values, scale);
    std::transform(values.begin(), values.end(), result.begin(),
                   [&](double v) { return scale.down(v) / scaled_total; });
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
