#pragma once

// The elements a document is laid out from, top to bottom.

#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/drawing.hpp"
#include "tralvo/infrastructure/pdf/paragraph.hpp"
#include "tralvo/infrastructure/pdf/spacer.hpp"
#include "tralvo/infrastructure/pdf/table.hpp"

namespace tralvo::infrastructure::pdf {

using Element = std::variant<Paragraph, Spacer, Table, Drawing>;
using Story = std::vector<Element>;

}  // namespace tralvo::infrastructure::pdf
