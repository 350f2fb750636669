#pragma once

// AssessmentView: the page "Penilaian", on which the user enters, one expert
// at a time, the weight and the rating that the expert gives every factor
// of the active project. The expert selector chooses the expert by
// position; the table lists every factor with that expert's stored pair;
// selecting a row copies the pair into the entries "Bobot" and "Rating",
// and "Simpan Penilaian" stores the edited pair. One expert's assessments
// are written to and read from CSV files as well.
//
// The page reads the typed numbers; whether a number is acceptable (the
// rating scale's range, finite, not negative) is the service's decision,
// and the page shows its refusal.
//
// The main window makes it with tk::create<AssessmentView>(content, service,
// theme) and calls refresh() whenever the page is shown.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tralvo/presentation/builders/inputs.hpp"
#include "tralvo/presentation/tk/var.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

class AssessmentView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Penilaian"; }
    std::string guide_title() const override { return "Panduan \u2014 Penilaian"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // Refills the selector with the experts' names and keeps its position
    // (the first expert when that position is gone), sets the rating-range
    // hint and reloads the rows. Without an active project the selector and
    // the table are emptied and the no-project note shows; without experts
    // the table is emptied and the note asks for one. The entries, and the
    // hint in those two cases, keep their texts.
    void refresh() override;

    // The page's parts, for the tests.
    const std::string& expert_selector() const noexcept { return expert_combo_.path(); }
    const std::string& weight_entry() const noexcept { return weight_entry_; }
    const std::string& rating_entry() const noexcept { return rating_entry_; }
    const std::string& hint() const noexcept { return hint_; }
    const DataTable& table() const noexcept { return *table_; }
    const IconButton& import_button() const noexcept { return *import_; }
    const IconButton& export_button() const noexcept { return *export_; }
    const IconButton& save_button() const noexcept { return *save_; }

  private:
    void build() override;
    void build_expert_bar();
    void build_entry_row();
    void build_table();

    // The identity that the selector's current entry stands for, or none.
    std::optional<std::string> current_expert_id() const;
    // The table for the current expert, and the note "<n> faktor".
    void reload_rows();
    // The selected factor's stored pair into the entries.
    void load_selected();

    void on_import_csv();
    void on_export_csv();
    void on_save();

    std::vector<std::string> expert_ids_;
    tk::Var weight_var_;
    tk::Var rating_var_;
    Combobox expert_combo_;
    std::string weight_entry_;
    std::string rating_entry_;
    std::string hint_;
    std::shared_ptr<DataTable> table_;
    std::shared_ptr<IconButton> import_;
    std::shared_ptr<IconButton> export_;
    std::shared_ptr<IconButton> save_;
};

}  // namespace tralvo::presentation
