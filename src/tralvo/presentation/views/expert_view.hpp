#pragma once

// ExpertView: the page "Ahli", the panel of experts of the active project
// whose assessments the calculation aggregates. One table of the experts in
// the order they were added, with their expertise weight in the general
// number form and the number of factors each has assessed; add and edit
// through the expert form, delete after a question.
//
// The main window makes it with tk::create<ExpertView>(content, service,
// theme) and calls refresh() whenever the page is shown.

#include <memory>
#include <string>

#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

class ExpertView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Ahli"; }
    std::string guide_title() const override { return "Panduan \u2014 Ahli"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // One row per expert and the note "<n> ahli terdaftar"; the no-project
    // note without an active project. No row stays selected.
    void refresh() override;

    // The page's parts, for the tests.
    const DataTable& table() const noexcept { return *table_; }
    const IconButton& add_button() const noexcept { return *add_; }
    const IconButton& edit_button() const noexcept { return *edit_; }
    const IconButton& delete_button() const noexcept { return *delete_; }

  private:
    void build() override;
    void build_actions();
    void build_table();

    void on_add();
    void on_edit();
    void on_delete();

    std::shared_ptr<DataTable> table_;
    std::shared_ptr<IconButton> add_;
    std::shared_ptr<IconButton> edit_;
    std::shared_ptr<IconButton> delete_;
};

}  // namespace tralvo::presentation
