#pragma once

// MatrixView: the page "Matriks & Kuadran". A header over two columns of
// equal width: at the left a card with the quadrant map, which marks where
// the active project stands; at the right a scrollable panel with the
// position card and, below it, the strategy editor for the four cells of
// the strategy matrix.
//
// The page reads nothing while it is built; refresh() fills it from the
// service. Adding a strategy (the add button or Return in a cell's entry)
// saves at once and shows any error under "Gagal menyimpan", keeping what
// was typed; removing one asks nothing, and an error of the removal is left
// to the handler's boundary after the lists have been reloaded.

#include <memory>
#include <optional>
#include <string>

#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/matrix/position_card.hpp"
#include "tralvo/presentation/views/matrix/quadrant_map.hpp"
#include "tralvo/presentation/views/matrix/strategy_editor.hpp"
#include "tralvo/presentation/widgets/scrollable_frame.hpp"

namespace tralvo::presentation {

class MatrixView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Matriks & Kuadran"; }
    std::string guide_title() const override { return "Panduan \u2014 Matriks & Kuadran"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // Reloads the four lists, the map's point and the position card.
    void refresh() override;

    // The page's parts, for the main window's tests and ours.
    const std::string& quadrant_canvas() const noexcept { return canvas_; }
    const ScrollableFrame& panel() const noexcept { return *panel_; }
    const PositionCard& position_card() const noexcept { return *card_; }
    const StrategyEditor& strategy_editor() const noexcept { return *editor_; }
    // The point the map shows: none until a refresh finds a result.
    const std::optional<QuadrantPoint>& point() const noexcept { return point_; }

  private:
    void build() override;
    void build_quadrant(const std::string& columns);
    void build_info_panel(const std::string& columns);
    // Redraws the whole map from the point and the canvas's size.
    void draw_quadrant();
    void clear_quadrant();
    void on_add_strategy(StrategyCell cell);
    void on_remove_strategy(StrategyCell cell, int index);

    std::optional<QuadrantPoint> point_;
    std::string canvas_;
    std::shared_ptr<RoundedCard> map_card_;
    std::shared_ptr<ScrollableFrame> panel_;
    std::shared_ptr<PositionCard> card_;
    std::shared_ptr<StrategyEditor> editor_;
};

}  // namespace tralvo::presentation
