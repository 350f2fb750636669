#pragma once

// Sidebar: the main window's left navigation panel. From top to bottom: a
// header with the quadrant logo, the application name and the toggle "☰";
// one navigation button per NAV_ITEMS row; at the bottom edge a footer with
// the active-project summary and the version.
//
// Expanded (after construction) it is SIDEBAR_WIDTH pixels wide; collapsed
// it is SIDEBAR_COLLAPSED_WIDTH wide, its header holds only the toggle "»",
// the buttons show their glyphs alone and the footer is hidden. A press on
// the toggle switches at once. A click on a button hands its page to
// `on_navigate` and marks nothing: the caller shows the page and then calls
// set_active and set_summary.
//
//   auto sidebar = tk::create<Sidebar>(body, theme, [weak](domain::ViewMode mode) { ... });
//   pack(sidebar->path(), {.side = Side::Left, .fill = Fill::Y});
//   sidebar->set_active(domain::ViewMode::FACTOR);
//   sidebar->set_summary("Proyek A\nAgresif (SO)");

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"

namespace tralvo::presentation {

// A navigation button: the page it stands for, its label and glyph name.
struct NavItem {
    domain::ViewMode key;
    std::string_view label;
    std::string_view glyph;
};

// The buttons from top to bottom.
inline constexpr std::array NAV_ITEMS{
    NavItem{domain::ViewMode::DASHBOARD, "Dasbor", "dashboard"},
    NavItem{domain::ViewMode::FACTOR, "Faktor", "list"},
    NavItem{domain::ViewMode::EXPERT, "Ahli", "people"},
    NavItem{domain::ViewMode::ASSESSMENT, "Penilaian", "star"},
    NavItem{domain::ViewMode::COMPARISON, "Perbandingan", "compare"},
    NavItem{domain::ViewMode::MATRIX, "Matriks & Kuadran", "matrix"},
    NavItem{domain::ViewMode::RESULT, "Hasil", "chart"},
    NavItem{domain::ViewMode::SETTINGS, "Pengaturan", "settings"},
};

class Sidebar : public tk::Widget {
  public:
    using NavigateCallback = std::function<void(domain::ViewMode key)>;
    using Buttons = std::vector<std::pair<domain::ViewMode, std::shared_ptr<IconButton>>>;

    // A ttk frame in "Sidebar.TFrame" whose own width, not its content,
    // decides how wide it is; built expanded. The caller places it.
    Sidebar(const std::string& parent, Theme& theme, NavigateCallback on_navigate);

    // Switches between expanded and collapsed.
    void toggle();
    // Marks the button of `key` as the current page and releases the others;
    // no key releases them all.
    void set_active(std::optional<domain::ViewMode> key);
    // The footer's summary; it wraps at 160 pixels and at line breaks.
    void set_summary(const std::string& text);

    bool collapsed() const noexcept { return collapsed_; }

    // The parts, for tests.
    const std::string& header() const noexcept { return header_; }
    const std::string& brand_canvas() const noexcept { return brand_canvas_; }
    const std::string& titles() const noexcept { return titles_; }
    const std::string& name_label() const noexcept { return name_label_; }
    const std::string& toggle_button() const noexcept { return toggle_btn_; }
    const std::string& nav_container() const noexcept { return nav_container_; }
    // In NAV_ITEMS order.
    const Buttons& buttons() const noexcept { return buttons_; }
    const std::string& footer() const noexcept { return footer_; }
    const std::string& summary_label() const noexcept { return summary_label_; }
    const std::string& version_label() const noexcept { return version_label_; }

  private:
    void build() override;
    void build_header();
    std::string build_brand(const std::string& parent);
    void build_nav();
    void build_footer();
    void apply_collapsed_state();
    void apply_collapsed();
    void apply_expanded();

    bool collapsed_ = false;
    Theme& theme_;
    NavigateCallback on_navigate_;
    Buttons buttons_;
    std::string header_;
    std::string brand_canvas_;
    std::string titles_;
    std::string name_label_;
    std::string toggle_btn_;
    std::string nav_container_;
    std::string footer_;
    std::string summary_label_;
    std::string version_label_;
};

}  // namespace tralvo::presentation
