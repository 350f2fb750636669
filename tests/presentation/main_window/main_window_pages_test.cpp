// Page switching: every page by its sidebar button, its view-menu entry and
// its Ctrl+number, each page made once and refreshed on every show, the
// autosave stamp only after a page reported a change, the toolbar's refresh,
// and the summary texts as a table.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/services/swot_service.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/main_window/project_summary.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

// The pages in shortcut order: the view menu's entry and the page's title.
struct PageRow {
    ViewMode mode;
    // The label by which the menu entry is invoked, so it has to match the view menu's text.
    const char* menu_label;
    // Compared with the page's own title and, after "Halaman: ", with the status text.
    const char* title;
};
// The position in the table decides the shortcut: the Dasbor at index 0 is Ctrl+1 and the project
// settings at index 7 are Ctrl+8. A page put in between moves the numbers of those after it.
constexpr PageRow kPages[] = {
    {ViewMode::DASHBOARD, "Dasbor", "Dasbor"},
    {ViewMode::FACTOR, "Faktor", "Faktor"},
    {ViewMode::EXPERT, "Ahli", "Ahli"},
    {ViewMode::ASSESSMENT, "Penilaian", "Penilaian"},
    {ViewMode::COMPARISON, "Perbandingan Ahli", "Perbandingan Ahli"},
    {ViewMode::MATRIX, "Matriks & Kuadran", "Matriks & Kuadran"},
    {ViewMode::RESULT, "Hasil", "Hasil"},
    {ViewMode::SETTINGS, "Pengaturan Proyek", "Pengaturan Proyek"},
};

TEST(PageRegistryTest, ListsEveryModeOnceInShortcutOrder) {
    // Equal sizes are asserted first because the loop uses one index for both tables. As no mode
    // appears twice in kPages, equality at each place also rules out duplicates in VIEW_TYPES.
    ASSERT_EQ(VIEW_TYPES.size(), std::size(kPages));
    for (std::size_t i = 0; i < VIEW_TYPES.size(); ++i)
        EXPECT_EQ(VIEW_TYPES[i].mode, kPages[i].mode) << "Ctrl+" << i + 1;
}

class PageSwitchTest : public MainWindowTest {
  protected:
    // Where each way of asking for a page starts: the Dasbor page again,
    // with another status text.
    void reset_to_dashboard() {
        // The order matters: set_view writes "Halaman: Dasbor" itself, so the "-" has to come
        // after it. Without the "-", the row of the Dasbor would pass even if the button, menu
        // entry or key did nothing.
        window_->set_view(ViewMode::DASHBOARD);
        window_->set_status("-");
    }
    void expect_shown(const PageRow& row) {
        SCOPED_TRACE(row.title);
        EXPECT_EQ(window_->active_mode(), row.mode);
        const auto page = window_->view(row.mode);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->title(), row.title);
        // Exactly one page may be packed, which also shows that the page before it was taken out
        // of the content area.
        EXPECT_THAT(packed(window_->content()), ElementsAre(page->path()));
        EXPECT_EQ(marked_button(), row.mode);
        EXPECT_EQ(status_message(), std::string("Halaman: ") + row.title);
    }
    void click_sidebar(ViewMode mode) {
        for (const auto& [key, button] : window_->sidebar().buttons())
            if (key == mode) gui::click(button->path());
    }
};

TEST_F(PageSwitchTest, EveryPageIsReachedByTheSidebarTheMenuAndItsShortcut) {
    open();
    for (std::size_t i = 0; i < std::size(kPages); ++i) {
        const PageRow& row = kPages[i];
        SCOPED_TRACE(row.title);
        // A mode without a factory has no page to show, so its row is passed over.
        if (!page_factory(row.mode)) continue;

        reset_to_dashboard();
        click_sidebar(row.mode);
        expect_shown(row);

        reset_to_dashboard();
        tk::call(view_menu(), "invoke", row.menu_label);
        update();
        expect_shown(row);

        reset_to_dashboard();
        // The index counts from 0 and the keys from 1, so i = 0 sends Ctrl+1.
        gui::key(window_->content(), "<Control-Key-" + std::to_string(i + 1) + ">");
        expect_shown(row);
    }
}

TEST_F(PageSwitchTest, AShownPageIsKeptWhileHiddenAndRefreshedEachTimeItIsShown) {
    MainWindow& window = open();
    const auto dashboard = window.view(ViewMode::DASHBOARD);
    // Counts the top-level rows of the Dasbor's table, asking Tk anew at each call, so the same
    // lambda serves before and after a refresh.
    const auto rows = [&] {
        auto& page = dynamic_cast<DashboardView&>(*dashboard);
        return tk::call(page.table().tree(), "children", "").strings().size();
    };
    EXPECT_EQ(rows(), 0u);

    window.set_view(ViewMode::SETTINGS);
    const auto settings_page = window.view(ViewMode::SETTINGS);
    // Hidden means unmapped, not destroyed: the widget still answers, and the pointer taken above
    // stays the one that is shown again later.
    EXPECT_FALSE(tk::call("winfo", "ismapped", dashboard->path()).to_bool());
    // Created directly in the service while the Dasbor is hidden, so its new row can only come
    // from the refresh on showing it.
    service().create_project({.name = "Proyek Baru"});
    window.set_view(ViewMode::DASHBOARD);
    EXPECT_EQ(window.view(ViewMode::DASHBOARD), dashboard) << "the same page object";
    EXPECT_EQ(rows(), 1u) << "refreshed when shown again";
    window.set_view(ViewMode::SETTINGS);
    EXPECT_EQ(window.view(ViewMode::SETTINGS), settings_page);
    EXPECT_THAT(window.cached_modes(), ElementsAre(ViewMode::DASHBOARD, ViewMode::SETTINGS));

    // The page shown, shown again: refreshed and named again, not unpacked.
    service().create_project({.name = "Proyek Kedua"});
    window.set_view(ViewMode::DASHBOARD);
    // Overwrites the text of the previous switch, so that finding "Halaman: Dasbor" again proves
    // that the second set_view to the same page wrote it.
    window.set_status("-");
    window.set_view(ViewMode::DASHBOARD);
    EXPECT_EQ(status_message(), "Halaman: Dasbor");
    EXPECT_EQ(rows(), 2u);
    EXPECT_THAT(packed(window.content()), ElementsAre(dashboard->path()));
}

TEST_F(PageSwitchTest, OnlyAReportedChangeWritesTheAutosaveStamp) {
    MainWindow& window = open();
    window.set_view(ViewMode::SETTINGS);
    window.set_view(ViewMode::DASHBOARD);
    update();
    EXPECT_EQ(autosave_text(), "") << "switching pages is no change";

    // The answers are queued before the click because the form is opened and answered while the
    // click is being handled.
    dialogs_->answer_form({{"name", "Proyek Kopi"},
                           {"description", ""},
                           {"rating_scale", "1-4"},
                           {"aggregation_method", "aritmatik"},
                           {"weight_input_mode", "relatif"}});
    auto& dashboard = dynamic_cast<DashboardView&>(*window.view(ViewMode::DASHBOARD));
    gui::click(dashboard.new_button().path());
    // Shows that the form was really asked for; otherwise there would be no new project for the
    // checks below.
    ASSERT_TRUE(dialogs_->script_done());
    // Only the fixed beginning is compared; what follows it in the stamp is left open.
    EXPECT_THAT(autosave_text(), StartsWith("Tersimpan otomatis \u00b7 "));
    EXPECT_EQ(status_summary(), "0 faktor \u00b7 0 ahli \u00b7 IFAS 0.00 \u00b7 EFAS 0.00");
    EXPECT_EQ(sidebar_summary(), "Proyek Kopi\nAgresif (SO)");

    // Later switches and refreshes leave the stamp as it is.
    const std::string stamp = autosave_text();
    window.set_view(ViewMode::SETTINGS);
    EXPECT_EQ(autosave_text(), stamp);
}

TEST_F(PageSwitchTest, TheToolbarsRefreshReloadsThePageShownAndTheSummary) {
    MainWindow& window = open();
    service().create_project({.name = "Dari Luar"});
    // The project was created past the window, which goes on showing the old summary until it is
    // told to refresh.
    EXPECT_EQ(status_summary(), "Belum ada proyek") << "not yet seen";
    gui::click(window.toolbar().action_buttons().at(0)->path());
    EXPECT_EQ(status_summary(), "0 faktor \u00b7 0 ahli \u00b7 IFAS 0.00 \u00b7 EFAS 0.00");
    EXPECT_EQ(sidebar_summary(), "Dari Luar\nAgresif (SO)");
    auto& dashboard = dynamic_cast<DashboardView&>(*window.view(ViewMode::DASHBOARD));
    EXPECT_EQ(tk::call(dashboard.table().tree(), "children", "").strings().size(), 1u);
    // A refresh reads again but changes nothing, so it leaves no autosave stamp.
    EXPECT_EQ(autosave_text(), "");
}

// The Dasbor's table and the summaries of the status bar and the sidebar
// share one calculation per project; switching pages calculates nothing
// again until something changes, and a change then only the active project
// for the summaries of a page other than the Dasbor.
TEST_F(PageSwitchTest, TheStartCalculatesEachProjectOnce) {
    // Passes each project on to the real SwotService and counts the calls, so the texts shown stay
    // correct while the number of calculations can be checked.
    class CountingCalculator : public application::SwotCalculator {
      public:
        domain::SwotResult calculate(const domain::Project& project) const override {
            ++calls;
            return application::SwotService().calculate(project);
        }
        // Mutable because calculate() is const in the interface.
        mutable std::size_t calls = 0;
    };
    const auto calculator = std::make_shared<CountingCalculator>();
    // Put in place before open(), since service() builds the store over the working folder only
    // while service_ is still empty.
    service_ = std::make_unique<application::ProjectService>(
        std::make_shared<test_support::InMemoryProjectRepository>(std::vector<domain::Project>{
            domain::Project("a", "Proyek A"), domain::Project("b", "Proyek B"),
            domain::Project("c", "Proyek C")}),
        application::ProjectServiceOptions{.calculator = calculator,
                                           .initial_project_id = "b",
                                           .identity_source = test_support::identity_source()});

    MainWindow& window = open();
    // Three projects, three calculations: the table needs all of them, and the summaries of the
    // active Proyek B reuse its result instead of asking for a fourth.
    EXPECT_EQ(calculator->calls, 3u);
    EXPECT_EQ(sidebar_summary(), "Proyek B\nAgresif (SO)");
    window.set_view(ViewMode::FACTOR);
    window.set_view(ViewMode::DASHBOARD);
    window.set_view(ViewMode::FACTOR);
    EXPECT_EQ(calculator->calls, 3u);

    // The factor goes to the active project, B. The next page is not the Dasbor, so only B is
    // calculated again, 3 + 1 = 4, and A and C are left alone.
    service().add_factor({.category = domain::FactorCategory::STRENGTH, .name = "Lokasi"});
    window.set_view(ViewMode::EXPERT);
    EXPECT_EQ(calculator->calls, 4u);
    EXPECT_EQ(status_summary(), "1 faktor \u00b7 0 ahli \u00b7 IFAS 0.00 \u00b7 EFAS 0.00");
}

// The eight pages take Ctrl+1 to Ctrl+8, so 9 belongs to none. The "-" must survive, because any
// switch, even to the page already shown, would write a status text.
TEST_F(PageSwitchTest, CtrlNineAndModesWithoutAPageChangeNothing) {
    MainWindow& window = open();
    window.set_status("-");
    gui::key(window.content(), "<Control-Key-9>");
    EXPECT_EQ(window.active_mode(), ViewMode::DASHBOARD);
    EXPECT_EQ(status_message(), "-");
    EXPECT_THAT(window.cached_modes(), ElementsAre(ViewMode::DASHBOARD));
}

application::ProjectSummaryDTO summary(std::string id, std::int64_t factors, std::int64_t experts,
                                       double ifas, double efas) {
    // The braces give the fields not set below their default values instead of leaving plain
    // numbers undefined.
    application::ProjectSummaryDTO dto{};
    dto.id = std::move(id);
    // Built from dto.id and not from the parameter, which has already been moved from.
    dto.name = "Proyek " + dto.id;
    dto.factor_count = factors;
    dto.expert_count = experts;
    dto.ifas = ifas;
    dto.efas = efas;
    dto.quadrant_label = "Agresif (SO)";
    return dto;
}

TEST(ProjectSummaryTest, TextsForTheActiveProjectOrNone) {
    struct Case {
        const char* name;
        std::optional<application::ProjectSummaryDTO> active;
        SummaryTexts expected;
    };
    const Case cases[] = {
        {"no active project", std::nullopt, {"Belum ada proyek", "Belum ada proyek aktif"}},
        {"two decimals, rounded",
         summary("a", 12, 2, 3.154, 2.8),
         {"12 faktor \u00b7 2 ahli \u00b7 IFAS 3.15 \u00b7 EFAS 2.80", "Proyek a\nAgresif (SO)"}},
        {"zeros",
         summary("b", 0, 0, 0.0, 0.0),
         {"0 faktor \u00b7 0 ahli \u00b7 IFAS 0.00 \u00b7 EFAS 0.00", "Proyek b\nAgresif (SO)"}},
    };
    // An absent project is handed over as a null pointer, a present one by the address inside the
    // optional. The figures are cut to two decimals by rounding, 3.154 to 3.15, and filled up to
    // two, 2.8 to 2.80.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(summary_texts(c.active ? &*c.active : nullptr), c.expected);
    }
}

}  // namespace
}  // namespace tralvo::presentation::main_window_test
