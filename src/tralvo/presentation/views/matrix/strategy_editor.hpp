#pragma once

// StrategyEditor: the strategy matrix of the matrix page as a 2 x 2 grid of
// StrategyCellSections in the order of EDITOR_CELLS: SO and WO in the top
// row, ST and WT below, the two columns equally wide. The caller places it
// and says what adding and removing do.
//
//   auto editor = tk::create<StrategyEditor>(panel, theme, StrategyEditorHandlers{
//       .add = [weak](StrategyCell cell) { ... },
//       .remove = [weak](StrategyCell cell, int index) { ... }});
//   editor->section(StrategyCell::WT).render(texts);

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/views/matrix/strategy_cell.hpp"

namespace tralvo::presentation {

struct StrategyEditorHandlers {
    std::function<void(StrategyCell cell)> add;
    std::function<void(StrategyCell cell, int index)> remove;
};

class StrategyEditor : public tk::Widget {
  public:
    StrategyEditor(const std::string& parent, Theme& theme, StrategyEditorHandlers handlers);

    // The four sections, in the order SO, WO, ST, WT.
    const std::vector<std::shared_ptr<StrategyCellSection>>& sections() const noexcept {
        return sections_;
    }
    // The section of a cell.
    StrategyCellSection& section(StrategyCell cell) const;

  private:
    void build() override;

    Theme& theme_;
    StrategyEditorHandlers handlers_;
    std::vector<std::shared_ptr<StrategyCellSection>> sections_;
};

}  // namespace tralvo::presentation
