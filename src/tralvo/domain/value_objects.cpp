#include "tralvo/domain/value_objects.hpp"

#include <cmath>
#include <string_view>

#include "tralvo/domain/exceptions.hpp"

namespace tralvo::domain {
namespace {

// The one number check of the records, in its fixed order: a number at
// all, then finite, then not below zero. Zero and negative zero pass.
double as_non_negative(std::string_view field, NumberInput value) {
    if (!value) throw ValidationError(std::string(field), "harus berupa bilangan");
    if (!std::isfinite(*value)) {
        throw ValidationError(std::string(field), "harus berupa bilangan berhingga");
    }
    if (*value < 0) throw ValidationError(std::string(field), "tidak boleh negatif");
    return *value;
}

}  // namespace

Weight::Weight(NumberInput value) : value_(as_non_negative("weight", value)) {}

Assessment::Assessment(NumberInput weight, NumberInput rating)
    : weight_(as_non_negative("weight", weight)), rating_(as_non_negative("rating", rating)) {}

}  // namespace tralvo::domain
