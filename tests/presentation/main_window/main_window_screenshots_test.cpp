// The whole window on every page with the sample project, in both themes,
// with the sidebar expanded and collapsed: each page fills the content area
// beside the sidebar. With TRALVO_SHOT_DIR set it also writes a screenshot
// of each (tools/screenshots keeps two of them for the README).

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

class MainWindowScreenshots : public MainWindowTest {
  protected:
    void shoot(const std::string& name) {
        const char* dir = std::getenv("TRALVO_SHOT_DIR");
        if (!dir || !*dir) return;
        fs::create_directories(dir);
        const fs::path file = fs::path(dir) / ("main-" + name + ".png");
        EXPECT_TRUE(gui::screenshot_toplevel(root_, file.string())) << file;
    }
};

TEST_F(MainWindowScreenshots, EveryPageInBothThemesWithTheSidebarExpandedAndCollapsed) {
    application::create_sample_project(service());
    MainWindow& window = open();
    for (const ThemeMode mode : THEME_MODES) {
        window.set_theme(code(mode));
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

}  // namespace
}  // namespace tralvo::presentation::main_window_test
