#pragma once

// ComparisonView: the page "Perbandingan Ahli". For every factor of the
// active project it sets the rating each expert gave beside the aggregated
// weight, rating and score, and exports that table as CSV. The columns are
// rebuilt on every refresh: the three base columns, one column per expert
// of the project (headed by the name, 110 pixels wide and not stretching,
// so that spare width goes to the others), then the three aggregates. The
// page only reads: it never reports a change.

#include <memory>
#include <string>

#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

class ComparisonView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Perbandingan Ahli"; }
    std::string guide_title() const override { return "Panduan \u2014 Perbandingan Ahli"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // Rebuilds the columns for the active project's experts and refills the
    // rows; without an active project, the base columns and no row.
    void refresh() override;

    // The command of "Ekspor CSV": the comparison as the service computes
    // it now (not the table's contents) into the file the user picks.
    FlowEnd on_export();

    // The page's parts, by name.
    const DataTable& table() const noexcept { return *table_; }
    const IconButton& export_button() const noexcept { return *export_button_; }

  private:
    void build() override;
    void build_actions();
    void build_table();

    std::shared_ptr<DataTable> table_;
    std::shared_ptr<IconButton> export_button_;
};

}  // namespace tralvo::presentation
