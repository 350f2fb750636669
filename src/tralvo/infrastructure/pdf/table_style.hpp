#pragma once

// Table style commands. Each applies to a range of cells given by its first
// and last (column, row), counted from 0; a negative index counts from the
// end, −1 being the last. Commands apply in order, a later one over an
// earlier one for the same cell. A cell no command reaches is padded 6 pt
// left and right and 3 pt top and bottom, aligned left and at the bottom.

#include <variant>
#include <vector>

#include "tralvo/infrastructure/pdf/color.hpp"
#include "tralvo/infrastructure/pdf/paragraph_style.hpp"

namespace tralvo::infrastructure::pdf {

struct CellRange {
    int first_col = 0;
    int first_row = 0;
    int last_col = -1;
    int last_row = -1;
};

enum class VAlign { top, middle, bottom };
enum class Side { left, right, top, bottom };

// Outlines every cell of the range: the outer box and all inner lines.
struct GridCommand {
    CellRange range;
    double width = 1.0;
    Color color = kBlack;
};

struct VAlignCommand {
    CellRange range;
    VAlign align = VAlign::bottom;
};

struct AlignCommand {
    CellRange range;
    Alignment align = Alignment::left;
};

struct PaddingCommand {
    CellRange range;
    Side side = Side::left;
    double value = 0.0;
};

struct BackgroundCommand {
    CellRange range;
    Color color;
};

// Fills the range's rows with the colours in turn, the first on its first
// row. A row keeps its colour when the table continues on another page.
struct RowBackgroundsCommand {
    CellRange range;
    std::vector<Color> colors;
};

using TableCommand = std::variant<GridCommand, VAlignCommand, AlignCommand, PaddingCommand,
                                  BackgroundCommand, RowBackgroundsCommand>;

using TableStyle = std::vector<TableCommand>;

}  // namespace tralvo::infrastructure::pdf
