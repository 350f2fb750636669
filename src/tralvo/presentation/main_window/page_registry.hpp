#pragma once

// The pages of the main window's content area: which page type shows each
// ViewMode, in the order of the shortcuts Ctrl+1 to Ctrl+8 and of the view
// menu. Every page is made the same way, with its parent, the project
// service and the theme.
//
//   if (const PageFactory make = page_factory(ViewMode::EXPERT))
//       std::shared_ptr<BaseView> page = make(content, service, theme);

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/chrome/menu.hpp"
#include "tralvo/presentation/theme.hpp"
#include "tralvo/presentation/views/base_view.hpp"

namespace tralvo::presentation {

// Makes a page (constructor, then build()); it is not placed.
using PageFactory = std::shared_ptr<BaseView> (*)(const std::string& parent,
                                                  application::ProjectService& service,
                                                  Theme& theme);

// One page of the registry: its mode, the view menu's command that shows it,
// and the page type.
struct PageType {
    domain::ViewMode mode;
    MenuCommand menu_command;
    PageFactory make;
};

// In this order: Dasbor, Faktor, Ahli, Penilaian, Perbandingan Ahli,
// Matriks & Kuadran, Hasil, Pengaturan Proyek. Entry i is shown by
// Ctrl+(i + 1).
extern const std::array<PageType, 8> VIEW_TYPES;

// The page type of `mode` (null only for a value outside ViewMode).
PageFactory page_factory(domain::ViewMode mode) noexcept;

// Hands the search text to the factor page's filter (it shows at the page's
// next refresh). False, doing nothing, when `page` is not the factor page.
bool set_factor_filter(BaseView& page, std::string_view query);

}  // namespace tralvo::presentation
