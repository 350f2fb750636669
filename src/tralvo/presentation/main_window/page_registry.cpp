/*
 * Ties each view mode to a function that makes its page, so callers handle pages as BaseView
 * without naming the concrete class. One template supplies all the functions, and page_factory()
 * finds them through the table.
 */
#include "tralvo/presentation/main_window/page_registry.hpp"

#include "tralvo/presentation/tk/widget.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/comparison_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/matrix/matrix_view.hpp"
#include "tralvo/presentation/views/result_view.hpp"
#include "tralvo/presentation/views/settings_view.hpp"

namespace tralvo::presentation {
namespace {

using domain::ViewMode;

// The return type turns the concrete pointer into a BaseView pointer, giving every instance the
// one signature that PageFactory needs.
template <class Page>
std::shared_ptr<BaseView> make_page(const std::string& parent, application::ProjectService& service,
                                    Theme& theme) {
    return tk::create<Page>(parent, service, theme);
}

}  // namespace

// Position counts: EXPERT at index 2 answers to Ctrl+3. Too few entries would still compile and
// leave null factories at the end.
const std::array<PageType, 8> VIEW_TYPES{{
    {ViewMode::DASHBOARD, MenuCommand::ViewDashboard, &make_page<DashboardView>},
    {ViewMode::FACTOR, MenuCommand::ViewFactor, &make_page<FactorView>},
    {ViewMode::EXPERT, MenuCommand::ViewExpert, &make_page<ExpertView>},
    {ViewMode::ASSESSMENT, MenuCommand::ViewAssessment, &make_page<AssessmentView>},
    {ViewMode::COMPARISON, MenuCommand::ViewComparison, &make_page<ComparisonView>},
    {ViewMode::MATRIX, MenuCommand::ViewMatrix, &make_page<MatrixView>},
    {ViewMode::RESULT, MenuCommand::ViewResult, &make_page<ResultView>},
    {ViewMode::SETTINGS, MenuCommand::ViewSettings, &make_page<SettingsView>},
}};

PageFactory page_factory(ViewMode mode) noexcept {
    // Compares modes instead of indexing, so the enum's numeric values need not match the table
    // order.
    for (const PageType& type : VIEW_TYPES)
        if (type.mode == mode) return type.make;
    return nullptr;
}

bool set_factor_filter(BaseView& page, std::string_view query) {
    // The pointer form of the cast yields null for another page type instead of throwing.
    auto* factor = dynamic_cast<FactorView*>(&page);
    if (!factor) return false;
    factor->set_filter(query);
    return true;
}

}  // namespace tralvo::presentation
