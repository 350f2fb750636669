#pragma once

// ResultView: the page "Hasil", the final figures of the active project:
// four stat cards (IFAS, EFAS, X and Y), the quadrant position, the score
// of every factor, and the exports of the PDF report and three CSV tables.
// Every refresh reads a freshly calculated result; every export takes a
// fresh snapshot of the project with its result. The page only reads: it
// never reports a change.

#include <memory>
#include <string>

#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/presentation/widgets/stat_card.hpp"

namespace tralvo::presentation {

class ResultView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Hasil"; }
    std::string guide_title() const override { return "Panduan \u2014 Hasil"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // The cards, the position and the score table from the active project's
    // result; without an active project, all of them emptied.
    void refresh() override;

    // The commands of the four export buttons. Each asks for the target in
    // the save dialog under its fixed file name and writes it with the
    // exporter; "Belum ada proyek" without an active project.
    FlowEnd on_export_pdf();         // "Laporan PDF": laporan-swot.pdf
    FlowEnd on_export_result();      // "Ekspor Hasil": hasil-swot.csv
    FlowEnd on_export_factors();     // "Ekspor Faktor": faktor-swot.csv
    FlowEnd on_export_strategies();  // "Ekspor Strategi": strategi-swot.csv

    // The page's parts, by name.
    const StatCard& ifas_card() const noexcept { return *card_ifas_; }
    const StatCard& efas_card() const noexcept { return *card_efas_; }
    const StatCard& x_card() const noexcept { return *card_x_; }
    const StatCard& y_card() const noexcept { return *card_y_; }
    const std::string& position_label() const noexcept { return quadrant_; }
    const DataTable& table() const noexcept { return *table_; }
    const IconButton& pdf_button() const noexcept { return *pdf_button_; }
    const IconButton& result_button() const noexcept { return *result_button_; }
    const IconButton& factors_button() const noexcept { return *factors_button_; }
    const IconButton& strategies_button() const noexcept { return *strategies_button_; }

  private:
    void build() override;
    void build_stats();
    void build_actions();
    void build_table();
    // The four cards back to "—" without a hint.
    void reset_stats();

    std::shared_ptr<StatCard> card_ifas_;
    std::shared_ptr<StatCard> card_efas_;
    std::shared_ptr<StatCard> card_x_;
    std::shared_ptr<StatCard> card_y_;
    std::string quadrant_;
    std::shared_ptr<IconButton> pdf_button_;
    std::shared_ptr<IconButton> result_button_;
    std::shared_ptr<IconButton> factors_button_;
    std::shared_ptr<IconButton> strategies_button_;
    std::shared_ptr<DataTable> table_;
};

}  // namespace tralvo::presentation
