// Texts of 3,000, 50,000 and 100,000 characters in every text field of a
// project: stored in projects.json before the start, or typed into the real
// forms and the strategy entry. Every page, the sidebar's summary, the
// status bar and the pages' dialogs show them without an X error (no window
// is, or asks to be, beyond X's limit), and the texts stay whole in
// projects.json and in the exports.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/enums.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/dialogs/form_dialog.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/matrix/matrix_view.hpp"
#include "tralvo/presentation/views/result_view.hpp"
#include "tralvo/presentation/views/settings_view.hpp"

#include "main_window_fixture.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/windows.hpp"

namespace tralvo::presentation::main_window_test {
namespace {

using domain::FactorCategory;
using infrastructure::repositories::JsonProjectRepository;

// `length` characters of words, different for each `field`, with no blank
// at either end (the services strip them).
std::string long_text(std::size_t length, const std::string& field) {
    std::string text;
    while (text.size() < length)
        text += field + " panjang sekali ";
    text.resize(length);
    text.back() = '.';
    return text;
}

// Whether `got` is `want`, without printing either.
::testing::AssertionResult same_text(const std::string& got, const std::string& want) {
    if (got == want) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "a text of " << got.size() << " bytes where one of "
                                         << want.size() << " was expected";
}

// The one project of projects.json, read by a repository of its own.
domain::Project stored_project() {
    const std::vector<domain::Project> projects =
        JsonProjectRepository(working_folder() / "projects.json").list_all();
    EXPECT_EQ(projects.size(), 1u);
    return projects.at(0);
}

class LongTexts : public MainWindowTest, public ::testing::WithParamInterface<std::size_t> {
  protected:
    std::string text(const std::string& field) const { return long_text(GetParam(), field); }

    // The main window with its own dialogs, the real ones.
    MainWindow& open_real() {
        MainWindowOptions with = options();
        with.dialogs = nullptr;
        return open(std::move(with));
    }

    void expect_fits(const std::string& window, const std::string& where) {
        EXPECT_EQ(gui::windows_beyond_x(window), std::vector<std::string>{}) << where;
    }

    // Runs `opener` (a click), which waits in a modal dialog: the dialog is
    // checked, then closed with Escape.
    void check_dialog(const std::function<void()>& opener, const std::string& where) {
        EXPECT_TRUE(gui::run_modal(opener, [&](const std::string& dialog) {
            expect_fits(dialog, where);
            gui::key(dialog, "Escape");
        })) << where;
    }

    // The form and the delete question of the page's first row.
    template <class Page>
    void check_edit_and_delete(const Page& page, const std::string& what) {
        for (const IconButton* button : {&page.edit_button(), &page.delete_button()}) {
            select_first_row(page.table());
            check_dialog([&] { gui::click(button->path()); }, what);
        }
    }

    // Opens the form by `opener`, types `texts` (field key, text) into the
    // real fields, and saves.
    void fill_form(const std::function<void()>& opener,
                   const std::vector<std::pair<std::string, std::string>>& texts) {
        EXPECT_TRUE(gui::run_modal(opener, [&](const std::string& dialog) {
            const auto form = tk::widget_at<FormDialog>(dialog);
            ASSERT_TRUE(form);
            for (const auto& [key, typed] : texts)
                gui::type(form->widget(key), typed);
            expect_fits(dialog, "form");
            gui::click(form->confirm_button()->path());
        }));
        update();
    }

    // Every page shown, each checked, and the dialogs that show the texts.
    // A page's header note names the project in a line that leaves the
    // guide button its whole width; the sidebar's summary keeps to a few
    // lines.
    void visit_every_page_and_dialog() {
        for (const PageType& type : VIEW_TYPES) {
            window_->set_view(type.mode);
            update();
            const std::string page(domain::code(type.mode));
            expect_fits(root_, page);
            const auto& guide = window_->view(type.mode)->guide_button();
            ASSERT_TRUE(guide) << page;
            EXPECT_GE(winfo("width", guide->path()), winfo("reqwidth", guide->path())) << page;
            EXPECT_LE(winfo("reqheight", window_->sidebar().summary_label()), 100) << page;
        }
        check_edit_and_delete(show<DashboardView>(ViewMode::DASHBOARD), "project");
        check_edit_and_delete(show<FactorView>(ViewMode::FACTOR), "factor");
        check_edit_and_delete(show<ExpertView>(ViewMode::EXPERT), "expert");

        // The expert selector's list, posted and taken down again.
        auto& assessment = show<AssessmentView>(ViewMode::ASSESSMENT);
        tk::call("ttk::combobox::Post", assessment.expert_selector());
        update();
        expect_fits(tk::call("ttk::combobox::PopdownWindow", assessment.expert_selector()).str(),
                    "expert list");
        tk::call("ttk::combobox::Unpost", assessment.expert_selector());
        update();

        auto& settings = show<SettingsView>(ViewMode::SETTINGS);
        check_dialog([&] { gui::click(settings.edit_button().path()); }, "settings form");
    }

    // The stored project's texts are the given ones, and the CSV exports
    // of the pages hold them whole.
    void expect_whole(const std::string& project, const std::string& factor,
                      const std::string& expert, const std::string& strategy) {
        const domain::Project stored = stored_project();
        EXPECT_TRUE(same_text(stored.name, project));
        EXPECT_TRUE(same_text(stored.factors.at(0).name, factor));
        EXPECT_TRUE(same_text(stored.experts.at(0).name, expert));
        EXPECT_TRUE(same_text(stored.strategies.find("SO")->back(), strategy));

        const auto scripted = std::make_shared<gui::ScriptedDialogs>();
        const fs::path factors_csv = home_.path() / "faktor.csv";
        const fs::path strategies_csv = home_.path() / "strategi.csv";
        scripted->answer_save_file(factors_csv.string());
        scripted->answer_save_file(strategies_csv.string());
        auto& factors = show<FactorView>(ViewMode::FACTOR);
        factors.set_dialogs(scripted);
        gui::click(factors.export_button().path());
        auto& result = show<ResultView>(ViewMode::RESULT);
        result.set_dialogs(scripted);
        gui::click(result.strategies_button().path());
        EXPECT_TRUE(scripted->script_done());
        const std::string factor_rows = test_support::TempHome::read(factors_csv).value_or("");
        const std::string strategy_rows = test_support::TempHome::read(strategies_csv).value_or("");
        EXPECT_TRUE(factor_rows.find(factor) != std::string::npos) << "the factor in its export";
        EXPECT_TRUE(strategy_rows.find(strategy) != std::string::npos)
            << "the strategy in its export";
    }
};

TEST_P(LongTexts, StoredTextsShowOnEveryPageAndInItsDialogsAndStayWhole) {
    application::ProjectService& s = service();
    s.create_project({.name = text("proyek"), .description = text("deskripsi")});
    for (const FactorCategory category : {FactorCategory::STRENGTH, FactorCategory::WEAKNESS,
                                          FactorCategory::OPPORTUNITY, FactorCategory::THREAT})
        s.add_factor({.category = category,
                      .name = text("faktor"),
                      .description = text("uraian"),
                      .action = text("tindakan")});
    const application::ExpertDTO expert = s.add_expert({.name = text("ahli"),
                                                        .phone = text("telepon"),
                                                        .email = text("surel"),
                                                        .notes = text("catatan")});
    for (const application::FactorDTO& factor : s.list_factors())
        s.set_assessment(expert.id, factor.id, 2.0, 3.0);
    for (const char* cell : {"SO", "WO", "ST", "WT"})
        s.add_strategy(cell, text("strategi"));
    settings_.last_project_id = s.active_project_id();
    // A new service reads the written file, as a new start does.
    service_.reset();

    open_real();
    visit_every_page_and_dialog();
    expect_whole(text("proyek"), text("faktor"), text("ahli"), text("strategi"));
}

TEST_P(LongTexts, TypedTextsShowOnEveryPageAndInItsDialogsAndAreSavedWhole) {
    open_real();
    auto& dashboard = show<DashboardView>(ViewMode::DASHBOARD);
    fill_form([&] { gui::click(dashboard.new_button().path()); },
              {{"name", text("proyek")}, {"description", text("deskripsi")}});
    auto& factors = show<FactorView>(ViewMode::FACTOR);
    fill_form(
        [&] { gui::click(factors.add_button().path()); },
        {{"name", text("faktor")}, {"description", text("uraian")}, {"action", text("tindakan")}});
    auto& experts = show<ExpertView>(ViewMode::EXPERT);
    fill_form([&] { gui::click(experts.add_button().path()); },
              {{"name", text("ahli")}, {"notes", text("catatan")}});
    auto& matrix = show<MatrixView>(ViewMode::MATRIX);
    const StrategyCellSection& so = matrix.strategy_editor().section(StrategyCell::SO);
    gui::type(so.entry(), text("strategi"));
    gui::key(so.entry(), "Return");

    visit_every_page_and_dialog();
    expect_whole(text("proyek"), text("faktor"), text("ahli"), text("strategi"));
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongTexts, ::testing::Values(3000, 50000, 100000));

}  // namespace
}  // namespace tralvo::presentation::main_window_test
