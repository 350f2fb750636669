#pragma once

// SettingsView: the page "Pengaturan Proyek". A read-only card shows the
// active project's name and its three calculation settings; "Ubah
// Pengaturan" changes the settings through one form preset by the project's
// codes. Without an active project the page shows its empty-state panel in
// place of the card. Both are built once; a refresh only chooses which of
// the two stands in the page, so refreshing adds no widget.
//
// Confirming the form saves the project even when nothing was changed. Name
// and description are passed on as they are; they are edited on the
// dashboard.

#include <memory>
#include <optional>
#include <string>

#include "tralvo/application/dto.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/presentation/widgets/rounded_card.hpp"

namespace tralvo::presentation {

// The value labels of the settings card, one member per row, in display
// order.
struct SettingsRows {
    std::string name;
    std::string rating_scale;
    std::string aggregation_method;
    std::string weight_input_mode;
};

class SettingsView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Pengaturan Proyek"; }
    std::string guide_title() const override { return "Panduan \u2014 Pengaturan Proyek"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // Shows the active project's settings in the card, or the empty-state
    // panel when no project is active.
    void refresh() override;

    // The page's parts, by name.
    const RoundedCard& card() const noexcept { return *card_; }
    const std::string& empty_panel() const noexcept { return empty_; }
    // The value labels of the card's rows.
    const SettingsRows& rows() const noexcept { return rows_; }
    const IconButton& edit_button() const noexcept { return *edit_button_; }

  private:
    void build() override;
    void build_actions();
    void build_card();
    // A row with `caption` beside its value label; returns the value label.
    std::string build_row(const std::string& caption);
    // The first summary with the active identity, or none.
    std::optional<application::ProjectSummaryDTO> active_summary() const;

    void on_edit();

    std::shared_ptr<IconButton> edit_button_;
    std::shared_ptr<RoundedCard> card_;
    SettingsRows rows_;
    std::string empty_;
};

}  // namespace tralvo::presentation
