#pragma once

// What the two analysis tables (the expert comparison and the result's
// score table) share: one row per factor under the factor's identity, and
// their numbers with three decimals.

#include <string>
#include <vector>

#include "tralvo/presentation/widgets/data_table.hpp"

namespace tralvo::presentation {

// Fixed-point with three decimals and a decimal point, whatever the
// locale: 0.1666… gives "0.167", 3.5 "3.500", -0.0001 "-0.000".
std::string three_decimals(double value);

// Appends the factor's row under its identity. A project file may hold two
// factors with one identity; the later one's row gets an item id that the
// table makes, so that every factor is listed and counted.
void add_factor_row(DataTable& table, const std::string& factor_id,
                    const std::vector<std::string>& values);

}  // namespace tralvo::presentation
