/*
 * Formats numbers for tables of factors and adds their rows, letting the table choose the row id
 * when the factor's own is already taken.
 */
#include "tralvo/presentation/views/factor_rows.hpp"

#include <fmt/format.h>

namespace tralvo::presentation {

std::string three_decimals(double value) {
    return fmt::format("{:.3f}", value);
}

void add_factor_row(DataTable& table, const std::string& factor_id,
                    const std::vector<std::string>& values) {
    if (!table.contains(factor_id)) {
        table.add(factor_id, values);
        return;
    }
    table.add(values);
}

}  // namespace tralvo::presentation
