/*
 * Stateless helpers that turn selector positions, rating bounds and stored assessments into what
 * the page shows, treating an out-of-range index or an absent assessment as an ordinary case.
 */
#include "tralvo/presentation/views/assessment_choices.hpp"

#include "tralvo/text/number_format.hpp"

namespace tralvo::presentation {

std::int64_t selector_index_after_refresh(std::int64_t previous, std::size_t count) {
    // With a count of 0 the result is still 0, which is then no valid position.
    if (previous >= 0 && static_cast<std::uint64_t>(previous) < count) return previous;
    return 0;
}

std::optional<std::string> expert_at(std::int64_t index, const std::vector<std::string>& ids) {
    if (index < 0 || static_cast<std::uint64_t>(index) >= ids.size()) return std::nullopt;
    return ids[static_cast<std::size_t>(index)];
}

std::string rating_range_hint(double rating_min, double rating_max) {
    return "Rentang rating " + text::format_general(rating_min) + "\u2013" +
           text::format_general(rating_max);
}

AssessmentTexts assessment_texts(const std::optional<domain::Assessment>& assessment) {
    if (!assessment) return {};
    return {text::format_general(assessment->weight()), text::format_general(assessment->rating())};
}

}  // namespace tralvo::presentation
