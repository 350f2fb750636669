#include "tralvo/presentation/views/factor_rows.hpp"

#include <fmt/format.h>

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation {

std::string three_decimals(double value) {
    return fmt::format("{:.3f}", value);
}

void add_factor_row(DataTable& table, const std::string& factor_id,
                    const std::vector<std::string>& values) {
    if (!tk::call(table.tree(), "exists", factor_id).to_bool()) {
        table.add(factor_id, values);
        return;
    }
    table.add(values);
}

}  // namespace tralvo::presentation
