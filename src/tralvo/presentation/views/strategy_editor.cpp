/*
 * Lays out one StrategyCellSection for each entry of domain::STRATEGY_CELLS in a two-column grid
 * and passes clicks on to the editor's handlers together with the cell's code. The sections are
 * made in build(), not in the constructor, so section() finds nothing before build() has run.
 */
#include "tralvo/presentation/views/strategy_editor.hpp"

#include <stdexcept>
#include <utility>

#include "tralvo/domain/strategy_cells.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

StrategyEditor::StrategyEditor(const std::string& parent, Theme& theme,
                               StrategyEditorHandlers handlers)
    : tk::Widget(tk::new_path(parent)), theme_(theme), handlers_(std::move(handlers)) {
    tk::call("frame", path(), "-bg", theme.colors().bg);
    // Columns of one uniform group share their width by weight, so equal weights keep both halves
    // the same width whatever their texts need.
    for (int column = 0; column < 2; ++column)
        configure_column(path(), column, {.weight = 1, .uniform = "strategy-cell"});
}

void StrategyEditor::build() {
    int i = 0;
    for (const std::string_view cell : domain::STRATEGY_CELLS) {
        // The handlers capture this string by value, since they run long after the loop has ended.
        const std::string code(cell);
        auto section =
            tk::create<StrategyCellSection>(path(), theme_, code,
                                            StrategyCellHandlers{
                                                .add = guarded([this, code] {
                                                    // Tested at the click, so an editor made without
                                                    // this handler ignores the button.
                                                    if (handlers_.add) handlers_.add(code);
                                                }),
                                                .remove = guarded([this, code](int index) {
                                                    if (handlers_.remove)
                                                        handlers_.remove(code, index);
                                                }),
                                            });
        // Index 3 gives row 1, column 1, which is padded by 6 on its left and top: the gaps lie
        // between cells, not around the grid.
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

StrategyCellSection& StrategyEditor::section(std::string_view cell) const {
    for (const auto& section : sections_)
        if (section->cell() == cell) return *section;
    throw std::out_of_range("no strategy cell " + std::string(cell));
}

}  // namespace tralvo::presentation
