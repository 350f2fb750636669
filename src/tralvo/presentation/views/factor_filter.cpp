/*
 * Translates positions in the category filter into categories and narrows a list of factors by a
 * search text. The entries and filter_category() both follow the order of
 * domain::FACTOR_CATEGORIES, shifted by the one entry for all categories. Searching folds the case
 * of both the query and the factor's texts before comparing them.
 */
#include "tralvo/presentation/views/factor_filter.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "tralvo/text/casefold.hpp"
#include "tralvo/text/whitespace.hpp"

namespace tralvo::presentation {

std::vector<std::string> category_filter_entries() {
    std::vector<std::string> entries{"Semua kategori"};
    for (const domain::FactorCategory category : domain::FACTOR_CATEGORIES)
        entries.emplace_back(domain::label(category));
    return entries;
}

std::optional<domain::FactorCategory> filter_category(int index) noexcept {
    // Values below 1 are rejected first, so the cast never sees a negative number. With four
    // categories, index 4 gives element 3, and index 5 gives no category.
    if (index < 1 || static_cast<std::size_t>(index) > domain::FACTOR_CATEGORIES.size())
        return std::nullopt;
    return domain::FACTOR_CATEGORIES[static_cast<std::size_t>(index) - 1];
}

std::string search_key(std::string_view query) {
    return text::casefold(text::strip_view(query));
}

// The key must already be folded, as only the factor's texts are folded here. An empty key matches
// every factor.
bool matches_search(const application::FactorDTO& factor, std::string_view key) {
    return text::casefold(factor.name).find(key) != std::string::npos ||
           text::casefold(factor.description).find(key) != std::string::npos;
}

std::vector<application::FactorDTO> search_factors(std::vector<application::FactorDTO> factors,
                                                   std::string_view query) {
    const std::string key = search_key(query);
    if (key.empty()) return factors;
    std::erase_if(factors, [&key](const application::FactorDTO& factor) {
        return !matches_search(factor, key);
    });
    return factors;
}

}  // namespace tralvo::presentation
