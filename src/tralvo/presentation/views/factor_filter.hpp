#pragma once

// What the factor page shows: the entries of its category filter and the
// category each one stands for, and the search over the factors of that
// category. Pure functions, so the page only hands their results to Tk.
//
//   const std::optional<FactorCategory> category = filter_category(current_index);
//   const std::vector<FactorDTO> shown =
//       search_factors(service.list_factors(category), query);   // «  KOPI » finds «Kopi»

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/application/dto.hpp"
#include "tralvo/domain/enums.hpp"

namespace tralvo::presentation {

// The filter's entries: "Semua kategori", then the label of each category
// in the order S, W, O, T.
std::vector<std::string> category_filter_entries();

// The category of filter entry `index`: entries 1 to 4 are S, W, O and T;
// 0 ("Semua kategori"), -1 (no entry current) and anything else mean every
// category.
std::optional<domain::FactorCategory> filter_category(int index) noexcept;

// The search text as it is compared: white space stripped at both ends,
// then fully case-folded ("  STRASSE " gives "strasse").
std::string search_key(std::string_view query);

// Whether the factor's case-folded name, or else its case-folded
// description, contains `key` (a search_key). The action, the category and
// the identity are not searched.
bool matches_search(const application::FactorDTO& factor, std::string_view key);

// The factors that match `query`, in their order; all of them when the
// query is blank.
std::vector<application::FactorDTO> search_factors(std::vector<application::FactorDTO> factors,
                                                   std::string_view query);

}  // namespace tralvo::presentation
