#pragma once

// DashboardView: the page "Dasbor", where projects are listed with their key
// figures, created, made active, edited and deleted, and where the sample
// project is loaded. Four stat cards show the active project's figures; the
// table lists every project and has the active one's row selected. The page
// keeps no project data: every refresh reads the service afresh.
//
// Every successful action refreshes the page and then reports the change.
// So do a cancelled or failed "Ubah" (the selected project was made active
// before the form opened) and a failed "Muat Contoh" (the part of the sample
// built before the error is active): the header note, the cards and the
// main window's summary always name the project that is active.

#include <memory>
#include <string>

#include "tralvo/application/dto.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/presentation/widgets/stat_card.hpp"

namespace tralvo::presentation {

class DashboardView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Dasbor"; }
    std::string guide_title() const override { return "Panduan \u2014 Dasbor"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // Refills the table from the service, selects the active project's row
    // and shows that project in the cards and the header note.
    void refresh() override;

    // The page's parts, by name.
    const DataTable& table() const noexcept { return *table_; }
    const StatCard& factor_card() const noexcept { return *factor_card_; }
    const StatCard& expert_card() const noexcept { return *expert_card_; }
    const StatCard& ifas_card() const noexcept { return *ifas_card_; }
    const StatCard& efas_card() const noexcept { return *efas_card_; }
    const IconButton& new_button() const noexcept { return *new_button_; }
    const IconButton& open_button() const noexcept { return *open_button_; }
    const IconButton& edit_button() const noexcept { return *edit_button_; }
    const IconButton& delete_button() const noexcept { return *delete_button_; }
    const IconButton& sample_button() const noexcept { return *sample_button_; }

  private:
    void build() override;
    void build_stats();
    void build_actions();
    void build_table();
    // The active project's figures, or those of no project.
    void update_stats(const application::ProjectSummaryDTO* summary);

    void on_new();
    void on_open();
    void on_edit();
    void on_delete();
    void on_load_sample();

    std::shared_ptr<StatCard> factor_card_;
    std::shared_ptr<StatCard> expert_card_;
    std::shared_ptr<StatCard> ifas_card_;
    std::shared_ptr<StatCard> efas_card_;
    std::shared_ptr<IconButton> new_button_;
    std::shared_ptr<IconButton> open_button_;
    std::shared_ptr<IconButton> edit_button_;
    std::shared_ptr<IconButton> delete_button_;
    std::shared_ptr<IconButton> sample_button_;
    std::shared_ptr<DataTable> table_;
};

}  // namespace tralvo::presentation
