#include "tralvo/presentation/main_window/page_registry.hpp"

#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/settings_view.hpp"

namespace tralvo::presentation {
namespace {

using domain::ViewMode;

template <class Page>
std::shared_ptr<BaseView> make_page(const std::string& parent, application::ProjectService& service,
                                    Theme& theme) {
    return tk::create<Page>(parent, service, theme);
}

}  // namespace

const std::array<PageType, 8> VIEW_TYPES{{
    {ViewMode::DASHBOARD, MenuCommand::ViewDashboard, &make_page<DashboardView>},
    {ViewMode::FACTOR, MenuCommand::ViewFactor, nullptr},
    {ViewMode::EXPERT, MenuCommand::ViewExpert, nullptr},
    {ViewMode::ASSESSMENT, MenuCommand::ViewAssessment, nullptr},
    {ViewMode::COMPARISON, MenuCommand::ViewComparison, nullptr},
    {ViewMode::MATRIX, MenuCommand::ViewMatrix, nullptr},
    {ViewMode::RESULT, MenuCommand::ViewResult, nullptr},
    {ViewMode::SETTINGS, MenuCommand::ViewSettings, &make_page<SettingsView>},
}};

PageFactory page_factory(ViewMode mode) noexcept {
    for (const PageType& type : VIEW_TYPES)
        if (type.mode == mode) return type.make;
    return nullptr;
}

bool set_factor_filter(BaseView&, std::string_view) {
    return false;
}

}  // namespace tralvo::presentation
