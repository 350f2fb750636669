/*
 * Builds a two-column grid of strategy sections and passes their add and remove events up to one
 * pair of handlers, tagged with the cell they came from. The constructor prepares only the frame
 * and columns; build() creates the sections and fills the vector that section() indexes.
 */
#include "tralvo/presentation/views/matrix/strategy_editor.hpp"

#include <utility>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

StrategyEditor::StrategyEditor(const std::string& parent, Theme& theme,
                               StrategyEditorHandlers handlers)
    : tk::Widget(tk::new_path(parent)), theme_(theme), handlers_(std::move(handlers)) {
    // The shared uniform group keeps both columns equally wide, whatever their contents ask for.
    frame_at(path(), {.bg = theme.colors().bg});
    for (int column = 0; column < 2; ++column)
        configure_column(path(), column, {.weight = 1, .uniform = "strategy-cell"});
}

void StrategyEditor::build() {
    int i = 0;
    for (const StrategyCell cell : EDITOR_CELLS) {
        // Both closures copy the loop's cell, because they run long after the iteration has ended.
        auto section =
            tk::create<StrategyCellSection>(path(), theme_, cell,
                                            StrategyCellHandlers{
                                                .add = guarded([this, cell] {
                                                    if (handlers_.add) handlers_.add(cell);
                                                }),
                                                .remove = guarded([this, cell](int index) {
                                                    if (handlers_.remove)
                                                        handlers_.remove(cell, index);
                                                }),
                                            });
        // Row by row: i = 2 gives row 1, column 0. The 6 pixel padding falls only between cells.
        const int row = i / 2;
        const int column = i % 2;
        grid(section->path(), {.row = row,
                               .column = column,
                               .sticky = Sticky::NSEW,
                               .padx = column == 1 ? Pad{6, 0} : Pad{0, 0},
                               .pady = row == 1 ? Pad{6, 0} : Pad{0, 0}});
        sections_.push_back(std::move(section));
        ++i;
    }
}

// Indexes by the enum's value, so EDITOR_CELLS must list the cells in ascending order of value
// from 0. Before build(), at() throws std::out_of_range.
StrategyCellSection& StrategyEditor::section(StrategyCell cell) const {
    return *sections_.at(static_cast<std::size_t>(cell));
}

}  // namespace tralvo::presentation
