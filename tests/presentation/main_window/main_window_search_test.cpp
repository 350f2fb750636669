// The toolbar's search reaching the factor page: typing switches to it and
// narrows it letter by letter; blanks only, or the emptying on focus, make
// the page without showing it; deleting the text while it is shown lists
// every factor again.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/views/factor_view.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/input.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The project and its four factors exist before open() builds the window, and the tests expect the
// rows in the order added here. The helpers below reach through window_, so a test has to call
// open() first.
class SearchTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        service().create_project({.name = "Toko Kopi"});
        // "P" leaves three of these names, "Pa" two and "Pas" one, so each typed letter has to
        // drop a row.
        for (const char* name : {"Pasar luas", "Pabrik tua", "Modal kecil", "Pelanggan setia"})
            service().add_factor({.category = domain::FactorCategory::STRENGTH, .name = name});
    }

    // Null until something has made the page, which is how the tests tell whether it exists. The
    // pointer owns nothing, so ask again after a theme change, which rebuilds the page.
    FactorView* factor_page() const {
        return dynamic_cast<FactorView*>(window_->view(ViewMode::FACTOR).get());
    }
    std::vector<std::string> rows() const {
        std::vector<std::string> names;
        // The names come from the tree widget and not from the page's filter text, so a filter
        // stored without a refresh would show up here. The page must exist.
        const std::string& tree = factor_page()->table().tree();
        for (const std::string& iid : tk::call(tree, "children", "").strings())
            names.push_back(tk::call(tree, "set", iid, "name").str());
        return names;
    }
    // Puts the focus into the search field (its placeholder goes) and types
    // one letter after the other: one report for each.
    void type_in_search(const std::string& letters) {
        const std::string& entry = window_->toolbar().search_entry();
        tk::call("focus", "-force", entry);
        // The focus event has to be handled before the first letter arrives, or the letter would
        // meet the placeholder.
        update();
        // Splits by byte, so it suits ASCII letters only.
        for (const char letter : letters)
            gui::type(entry, std::string(1, letter));
    }
};

TEST_F(SearchTest, ThreeLettersSwitchToTheFactorPageAndNarrowItLetterByLetter) {
    MainWindow& window = open();
    const std::string& entry = window.toolbar().search_entry();
    tk::call("focus", "-force", entry);
    update();
    ASSERT_NE(factor_page(), nullptr) << "the emptying on focus made the page";
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);

    gui::type(entry, "P");
    // Kept to show further down that later letters refresh this page instead of building another.
    const FactorView* page = factor_page();
    EXPECT_EQ(window.active_mode(), ViewMode::FACTOR);
    EXPECT_EQ(status_message(), "Halaman: Faktor");
    EXPECT_EQ(page->filter_text(), "P");
    EXPECT_THAT(rows(), ElementsAre("Pasar luas", "Pabrik tua", "Pelanggan setia"));

    gui::type(entry, "a");
    EXPECT_THAT(rows(), ElementsAre("Pasar luas", "Pabrik tua"));
    gui::type(entry, "s");
    EXPECT_EQ(factor_page(), page) << "the same page, refreshed";
    EXPECT_EQ(window.query(), "Pas");
    EXPECT_THAT(rows(), ElementsAre("Pasar luas"));

    gui::clear_text(entry);
    EXPECT_EQ(window.query(), "");
    EXPECT_THAT(rows(), ElementsAre("Pasar luas", "Pabrik tua", "Modal kecil", "Pelanggan setia"));
    EXPECT_EQ(window.active_mode(), ViewMode::FACTOR);
}

TEST_F(SearchTest, BlanksOnlyMakeTheFactorPageWithTheirFilterWithoutShowingIt) {
    MainWindow& window = open();
    type_in_search("  ");
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
    EXPECT_EQ(status_message(), "Halaman: Dasbor");
    ASSERT_NE(factor_page(), nullptr);
    // The blanks reach the filter untrimmed, though they are not enough to switch pages.
    EXPECT_EQ(factor_page()->filter_text(), "  ");
    EXPECT_THAT(window.cached_modes(), ElementsAre(ViewMode::DASHBOARD, ViewMode::FACTOR));
}

TEST_F(SearchTest, CtrlFOnThePlaceholderReportsAnEmptyFilterToTheFactorPage) {
    MainWindow& window = open();
    // The key goes to the content area, so the shortcut has to work from outside the search field.
    gui::key(window.content(), "<Control-f>");
    ASSERT_NE(factor_page(), nullptr);
    EXPECT_EQ(factor_page()->filter_text(), "");
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
}

TEST_F(SearchTest, AFactorPageRebuiltByAThemeChangeDoesNotInheritTheSearch) {
    MainWindow& window = open();
    type_in_search("Mod");
    EXPECT_THAT(rows(), ElementsAre("Modal kecil"));
    window.toggle_theme();
    EXPECT_EQ(window.active_mode(), ViewMode::FACTOR);
    // Field and filter start over together: with the placeholder back, a filter still at "Mod"
    // would hide three rows with nothing to explain it.
    EXPECT_EQ(factor_page()->filter_text(), "");
    EXPECT_THAT(rows(), ElementsAre("Pasar luas", "Pabrik tua", "Modal kecil", "Pelanggan setia"));
    EXPECT_TRUE(window.toolbar().placeholder_active());
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test
