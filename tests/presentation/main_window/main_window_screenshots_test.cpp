// The whole window on every page with the sample project, in both themes,
// with the sidebar expanded and collapsed: each page fills the content area
// beside the sidebar. Then the window at its least size on the Hasil page,
// and the matrix page of a project whose Y is 0, whose dot stands on the
// horizontal axis. With TRALVO_SHOT_DIR set it also writes a screenshot of
// each (tools/screenshots keeps two of them for the README).

#include <string>

#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/config/constants.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

class MainWindowScreenshots : public MainWindowTest {
  protected:
    void shoot(const std::string& name) {
        gui::shoot_if_asked(root_, "main-" + name, gui::Framing::WithMenuBar);
    }
};

TEST_F(MainWindowScreenshots, EveryPageInBothThemesWithTheSidebarExpandedAndCollapsed) {
    application::create_sample_project(service());
    MainWindow& window = open();
    for (const ThemeMode mode : THEME_MODES) {
        window.set_theme(mode);
        int number = 0;
        for (const PageType& type : VIEW_TYPES) {
            ++number;
            if (!type.make) continue;
            const std::string page_code(domain::code(type.mode));
            SCOPED_TRACE(std::string(code(mode)) + " " + page_code);
            window.set_view(type.mode);
            for (const bool collapsed : {false, true}) {
                if (collapsed) window.sidebar().toggle();
                update();
                const int sidebar = collapsed ? 56 : 200;
                const auto page = window.view(type.mode);
                EXPECT_EQ(winfo("width", window.sidebar().path()), sidebar);
                EXPECT_EQ(winfo("x", page->path()), 20);
                EXPECT_EQ(winfo("width", page->path()), 1100 - sidebar - 40);
                EXPECT_TRUE(tk::call("winfo", "ismapped", page->path()).to_bool());
                shoot(std::string(code(mode)) + "-" + std::to_string(number) + "-" + page_code +
                      (collapsed ? "-collapsed" : "-expanded"));
            }
            window.sidebar().toggle();
        }
    }
}

TEST_F(MainWindowScreenshots, TheLeastSizeAndADotOnTheAxisInBothThemes) {
    application::create_sample_project(service());
    // Equal threats and opportunities, strengths above weaknesses: X 1.5, Y 0.
    service().create_project({.name = "Proyek Seimbang"});
    const std::string expert = service().add_expert({.name = "Ani"}).id;
    const std::pair<domain::FactorCategory, double> ratings[] = {
        {domain::FactorCategory::STRENGTH, 4},
        {domain::FactorCategory::WEAKNESS, 1},
        {domain::FactorCategory::OPPORTUNITY, 3},
        {domain::FactorCategory::THREAT, 3}};
    for (const auto& [category, rating] : ratings) {
        const std::string factor =
            service()
                .add_factor({.category = category, .name = std::string(domain::label(category))})
                .id;
        service().set_assessment(expert, factor, 1, rating);
    }
    ASSERT_EQ(service().result()->y, 0);
    const std::string balanced = *service().active_project_id();
    const std::string sample = service().list_projects().front().id;
    settings_.window_size = config::WINDOW_MIN_SIZE;
    MainWindow& window = open();
    for (const ThemeMode mode : THEME_MODES) {
        window.set_theme(mode);
        SCOPED_TRACE(code(mode));
        service().set_active_project(sample);
        window.set_view(ViewMode::RESULT);
        update();
        EXPECT_EQ(winfo("width", root_), config::WINDOW_MIN_SIZE.first);
        shoot(std::string(code(mode)) + "-least-size-result");
        service().set_active_project(balanced);
        window.set_view(ViewMode::MATRIX);
        update();
        shoot(std::string(code(mode)) + "-matrix-dot-on-the-axis");
    }
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test
