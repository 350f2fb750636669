#pragma once

// The plain rules of the assessment page: which entry of the expert
// selector a refresh keeps, which expert an entry stands for, the
// rating-range hint, and how a stored pair is shown.
//
//   selector_index_after_refresh(1, 2)       // 1: the same position, maybe another expert
//   selector_index_after_refresh(2, 2)       // 0: the first expert
//   expert_at(-1, ids)                       // none: the selector shows no entry
//   rating_range_hint(1.0, 4.0)              // "Rentang rating 1–4"
//   assessment_texts(Assessment(0.125, 2.5)) // {"0.125", "2.5"}

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/domain/value_objects.hpp"

namespace tralvo::presentation {

// The selector's index after a refresh that lists `count` experts (at least
// one): the index it had before, `previous` (-1 for none), while that is a
// position of the new list, else 0. The selector holds on to a position,
// not to an expert.
std::int64_t selector_index_after_refresh(std::int64_t previous, std::size_t count);

// The identity at the selector's `index`, or none when the index is no
// position of `ids` (-1: the selector's text matches none of its values).
std::optional<std::string> expert_at(std::int64_t index, const std::vector<std::string>& ids);

// "Rentang rating " and the two bounds in the general number form, joined
// by an en dash.
std::string rating_range_hint(double rating_min, double rating_max);

// The weight and the rating texts of a table row or of the two entries:
// both in the general number form, both empty when there is no assessment.
struct AssessmentTexts {
    std::string weight;
    std::string rating;

    bool operator==(const AssessmentTexts&) const = default;
};
AssessmentTexts assessment_texts(const std::optional<domain::Assessment>& assessment);

}  // namespace tralvo::presentation
