#pragma once

// FactorView: the page "Faktor", where the user writes down the strengths,
// weaknesses, opportunities and threats of the active project. One table of
// the factors, narrowed by the category filter on the page and by the
// toolbar's search text; add and edit through the factor form, delete after
// a question, move one place up or down within the factor's own category,
// import factors from a CSV file and export every factor to one.
//
// The main window makes it with tk::create<FactorView>(content, service,
// theme), hands it every change of the toolbar's search text through
// set_filter, and calls refresh() whenever the page is shown (and after a
// search change while it is shown).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/builders/inputs.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

class FactorView : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Faktor"; }
    std::string guide_title() const override { return "Panduan \u2014 Faktor"; }
    std::string guide_intro() const override;
    GuideBlocks guide_blocks() const override;

    // Keeps the search text as given; the table follows at the next refresh.
    void set_filter(std::string_view query) { query_ = query; }
    const std::string& filter_text() const noexcept { return query_; }

    // The factors of the chosen category that match the search, in their
    // order, and the note "<n> faktor ditampilkan"; the no-project note
    // without an active project. No row stays selected.
    void refresh() override;

    // The page's parts, for the tests.
    const std::string& category_filter() const noexcept { return filter_.path(); }
    const DataTable& table() const noexcept { return *table_; }
    const IconButton& import_button() const noexcept { return *import_; }
    const IconButton& export_button() const noexcept { return *export_; }
    const IconButton& add_button() const noexcept { return *add_; }
    const IconButton& edit_button() const noexcept { return *edit_; }
    const IconButton& delete_button() const noexcept { return *delete_; }
    const IconButton& up_button() const noexcept { return *up_; }
    const IconButton& down_button() const noexcept { return *down_; }

  private:
    void build() override;
    void build_filter();
    void build_actions();
    void build_table();

    // The category that the filter shows; none for all of them.
    std::optional<domain::FactorCategory> selected_category() const;

    void on_import();
    void on_export();
    void on_add();
    void on_edit();
    void on_delete();
    void on_move_up() { on_move(-1); }
    void on_move_down() { on_move(1); }
    void on_move(int direction);

    std::string query_;
    Combobox filter_;
    std::shared_ptr<DataTable> table_;
    std::shared_ptr<IconButton> import_;
    std::shared_ptr<IconButton> export_;
    std::shared_ptr<IconButton> add_;
    std::shared_ptr<IconButton> edit_;
    std::shared_ptr<IconButton> delete_;
    std::shared_ptr<IconButton> up_;
    std::shared_ptr<IconButton> down_;
};

}  // namespace tralvo::presentation
