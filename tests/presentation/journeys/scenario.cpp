/*
 * Types one fixed analysis into the real window and checks every page and export against a second
 * service that got the same data by direct calls. The scenario holds both the typed text and the
 * number it stands for, so parsing is tested along the way. The steps of run() build on each
 * other: factors and experts need a project, assessments need both, and the exports need all of
 * it. Some expected figures are also written out by hand, so that an error shared by the window
 * and the reference still shows.
 */
#include "scenario.hpp"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/exporters/file_names.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/main_window/help/about_dialog.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/main_window/project_summary.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/comparison_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_rows.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/matrix/matrix_view.hpp"
#include "tralvo/presentation/views/matrix/position_texts.hpp"
#include "tralvo/presentation/views/result_view.hpp"
#include "tralvo/text/number_format.hpp"

#include "support/gui/input.hpp"
#include "support/in_memory_repository.hpp"
#include "user.hpp"

namespace tralvo::presentation::journey {
namespace {

using test_support::TempHome;

using domain::FactorCategory;
using domain::ViewMode;
using Rows = std::vector<std::vector<std::string>>;

std::string label_of(FactorCategory category) {
    return std::string(domain::label(category));
}

// The item id of the row whose cell `column` holds `text`.
std::string row_with(const std::string& tree, const std::string& column, const std::string& text) {
    // Called without a value, the treeview's `set` reads a cell. The first match wins, so the
    // texts looked up must be unique in their column.
    for (const std::string& item : tk::call(tree, "children", "").strings())
        if (tk::call(tree, "set", item, column).str() == text) return item;
    // Not fatal: the caller gets an empty item id and goes on, with the failure recorded.
    ADD_FAILURE() << "no row with " << column << " = " << text;
    return {};
}

// The expert's rating of the row's factor, as the comparison shows it.
std::string rating_cell(const application::ComparisonRowDTO& row, const std::string& expert_id) {
    for (const application::ExpertAssessmentDTO& value : row.expert_values)
        if (value.expert_id == expert_id) return text::format_general(value.rating);
    // An expert who has not rated the factor is shown as a dash, which keeps a missing rating
    // apart from a number.
    return "\u2014";
}

}  // namespace

// Built once and shared by all tests, so the reference stays valid until the process ends.
const Scenario& coffee_shop() {
    // An assessment names its expert and its factor by their index in the lists above it. Decimals
    // are typed with a comma in some entries and a point in others, so both "3,5" and "3.5" have
    // to be read as 3.5.
    static const Scenario scenario{
        .project = "Kedai Kopi Senja",
        .description = "Analisis SWOT kedai kopi di dekat kampus",
        .rating_scale = domain::RatingScale::SKALA_1_4,
        .aggregation_method = domain::AggregationMethod::TERBOBOT,
        .weight_input_mode = domain::WeightInputMode::RELATIF,
        .factors = {{FactorCategory::STRENGTH, "Resep kopi khas", "Racikan gula aren sendiri"},
                    {FactorCategory::WEAKNESS, "Modal kerja terbatas", ""},
                    {FactorCategory::OPPORTUNITY, "Tren kopi susu", "Digemari mahasiswa"},
                    {FactorCategory::THREAT, "Pesaing waralaba", ""}},
        .experts = {{"Bu Rina", "3", 3.0}, {"Pak Dedi", "1", 1.0}},
        // Relative weights on the rating scale: each expert's are scaled to
        // add up to 1 within the internal and within the external group.
        .assessments = {{0, 0, "3", "4", 3.0, 4.0},
                        {0, 1, "2", "2", 2.0, 2.0},
                        {0, 2, "3,5", "3", 3.5, 3.0},
                        {0, 3, "1,5", "2", 1.5, 2.0},
                        {1, 0, "1", "4", 1.0, 4.0},
                        {1, 1, "4", "1", 4.0, 1.0},
                        {1, 2, "1.5", "4", 1.5, 4.0},
                        {1, 3, "3.5", "3", 3.5, 3.0}},
        .strategies = {{StrategyCell::SO, "Buka gerai kedua dekat kampus", false},
                       {StrategyCell::WT, "Kurangi stok bahan yang mahal", true}},
    };
    return scenario;
}

// Has its own store in memory and never touches the home folder, so nothing the window does can
// change what the checks expect.
std::unique_ptr<application::ProjectService> reference_service(const Scenario& scenario) {
    auto service = std::make_unique<application::ProjectService>(
        std::make_shared<test_support::InMemoryProjectRepository>(),
        application::ProjectServiceOptions{.identity_source = test_support::identity_source()});
    service->create_project({.name = scenario.project,
                             .description = scenario.description,
                             .rating_scale = scenario.rating_scale,
                             .aggregation_method = scenario.aggregation_method,
                             .weight_input_mode = scenario.weight_input_mode});
    // The service hands out the ids, so they are collected in scenario order. An assessment's
    // index then finds its id, and at() throws if a scenario names an expert or factor it does not
    // have.
    std::vector<std::string> factors;
    for (const FactorEntry& f : scenario.factors)
        factors.push_back(
            service
                ->add_factor({.category = f.category, .name = f.name, .description = f.description})
                .id);
    std::vector<std::string> experts;
    for (const ExpertEntry& e : scenario.experts)
        experts.push_back(service->add_expert({.name = e.name, .weight = e.weight}).id);
    // Uses the numbers where the journey types the texts. If the window misreads a text, its
    // tables differ from the reference.
    for (const AssessmentEntry& a : scenario.assessments)
        service->set_assessment(experts.at(a.expert), factors.at(a.factor), a.weight, a.rating);
    for (const StrategyEntry& s : scenario.strategies)
        service->add_strategy(code(s.cell), s.text);
    return service;
}

// Walks through all the pages as a user would and afterwards goes back to the one that was shown.
// Two runs can be compared page by page because both follow the order of VIEW_TYPES.
PagesSeen pages_seen(MainWindow& window) {
    const std::optional<ViewMode> shown = window.active_mode();
    PagesSeen seen;
    for (const PageType& type : VIEW_TYPES) {
        // The sidebar is searched for the button of this page, and the check below fails if there
        // was none to click.
        for (const auto& [mode, button] : window.sidebar().buttons())
            if (mode == type.mode) gui::click(button->path());
        EXPECT_EQ(window.active_mode(), type.mode);
        const std::string page = window.view(type.mode)->path();
        // Other pages are read once, but this one shows a single expert at a time and needs the
        // tour below.
        if (type.mode != ViewMode::ASSESSMENT) {
            seen.pages.emplace_back(type.mode, seen_texts(page));
            continue;
        }
        // Every expert's rows, the first expert's last, as a start shows them.
        const std::string selector =
            page_of<AssessmentView>(window, ViewMode::ASSESSMENT).expert_selector();
        std::vector<std::string> names = tk::call(selector, "cget", "-values").strings();
        // Moves the first expert to the end: Bu Rina, Pak Dedi becomes Pak Dedi, Bu Rina. The tour
        // then leaves Bu Rina selected. With no experts it rotates by nothing, as stepping past
        // the first name would leave the list.
        std::rotate(names.begin(), names.begin() + (names.empty() ? 0 : 1), names.end());
        std::vector<std::string> texts;
        for (const std::string& name : names) {
            choose(selector, name);
            const std::vector<std::string> one = seen_texts(page);
            texts.insert(texts.end(), one.begin(), one.end());
        }
        // The texts of all the experts are joined into one entry, so the list still has one entry
        // per page.
        seen.pages.emplace_back(type.mode, texts);
    }
    seen.status_summary = text_of(window.status().summary_label());
    seen.sidebar_summary = text_of(window.sidebar().summary_label());
    // Nothing is restored if no page was active on entry.
    if (shown) window.set_view(*shown);
    return seen;
}

// --- The first journey --------------------------------------------------------

FirstJourney::FirstJourney(Start& start, const Scenario& scenario, std::filesystem::path exports,
                           std::function<void(Stage)> hook)
    : start_(start),
      scenario_(scenario),
      exports_(std::move(exports)),
      hook_(std::move(hook)),
      reference_(reference_service(scenario)) {
    // The scripted save dialog only returns a path, so the folder has to be there before the first
    // export. An existing folder is left as it is.
    std::filesystem::create_directories(exports_);
}

void FirstJourney::run() {
    // Runs one step under its name and tells whether to go on. Only fatal failures stop the
    // journey: after a failed EXPECT the remaining steps still run and report their own findings.
    const auto step = [](const char* name, auto fn) {
        // The trace has to live in the same scope as the call, so that failures deep inside the
        // step carry its name.
        SCOPED_TRACE(name);
        fn();
        return !::testing::Test::HasFatalFailure();
    };
    // The && chain skips everything after a step that failed fatally, since a later step would
    // work on data that was never entered.
    step("first-run About", [this] { close_first_run_about(); }) &&
        step("new project", [this] { create_project(); }) &&
        step("factors", [this] { add_factors(); }) && step("experts", [this] { add_experts(); }) &&
        step("assessments", [this] { assess_everything(); }) &&
        step("comparison", [this] { check_comparison(); }) &&
        step("result", [this] { check_result(); }) &&
        step("strategies", [this] { add_strategies(); }) &&
        step("result exports", [this] { export_result_page(); }) &&
        step("CSV exports", [this] { export_csv_pages(); });
}

void FirstJourney::show_by_sidebar(ViewMode mode) {
    for (const auto& [key, button] : window().sidebar().buttons())
        if (key == mode) gui::click(button->path());
    // Fatal, because what follows a page change reads and clicks that page.
    ASSERT_EQ(window().active_mode(), mode);
}

PagesSeen FirstJourney::pages_seen() {
    // The namespace is needed here: inside the class the plain name would mean this method itself.
    return journey::pages_seen(window());
}

void FirstJourney::close_first_run_about() {
    const std::optional<std::string> about =
        wait_for_dialog("Tentang Tralvo", std::chrono::seconds(3));
    ASSERT_TRUE(about) << "the first-run About";
    // The full list is compared, so a second dialog open beside the About would fail as well.
    EXPECT_EQ(shown_dialog_titles(start_.root()), std::vector<std::string>{"Tentang Tralvo"});
    // Finds the C++ object behind the widget path, which gives access to the dialog's own close
    // button.
    const auto dialog = tk::widget_at<AboutDialog>(*about);
    ASSERT_TRUE(dialog);
    gui::click(dialog->close_button().path());
    EXPECT_TRUE(shown_dialog_titles(start_.root()).empty());

    // Dasbor, empty.
    EXPECT_EQ(window().active_mode(), ViewMode::DASHBOARD);
    EXPECT_EQ(text_of(window().status().message_label()), "Halaman: Dasbor");
    auto& dashboard = page_of<DashboardView>(window(), ViewMode::DASHBOARD);
    EXPECT_TRUE(table_rows(dashboard.table().tree()).empty());
    EXPECT_EQ(text_of(dashboard.header_note()), "Belum ada proyek aktif");
    EXPECT_EQ(text_of(dashboard.factor_card().value_label()), "0");
    // With no active project there is no score, and the card shows a dash where the factor count
    // shows 0.
    EXPECT_EQ(text_of(dashboard.ifas_card().value_label()), "\u2014");
}

void FirstJourney::create_project() {
    auto& dashboard = page_of<DashboardView>(window(), ViewMode::DASHBOARD);
    // The choices are given by the labels the user sees, while the checks below compare the domain
    // values. That covers the way from label to value.
    through_form(dashboard.new_button().path(), "Proyek Baru",
                 {{"name", scenario_.project},
                  {"description", scenario_.description},
                  {"rating_scale", std::string(domain::label(scenario_.rating_scale))},
                  {"aggregation_method", std::string(domain::label(scenario_.aggregation_method))},
                  {"weight_input_mode", std::string(domain::label(scenario_.weight_input_mode))}});
    const auto project = start_.service().active_project();
    ASSERT_TRUE(project) << "the new project is active";
    EXPECT_EQ(project->name, scenario_.project);
    EXPECT_EQ(project->description, scenario_.description);
    EXPECT_EQ(project->aggregation_method, scenario_.aggregation_method);
    // A project without factors scores 0.00 on both sides and is still given a quadrant: the
    // origin counts as Agresif (SO).
    EXPECT_EQ(table_rows(dashboard.table().tree()),
              (Rows{{scenario_.project, "0", "0", "0.00", "0.00", "Agresif (SO)"}}));
    EXPECT_EQ(text_of(dashboard.header_note()), "Proyek aktif: " + scenario_.project);
    // Only the beginning is compared, so the rest of the text is free to vary.
    EXPECT_TRUE(text_of(window().status().autosave_label()).starts_with("Tersimpan otomatis"));
    EXPECT_EQ(text_of(dashboard.expert_card().hint_label()),
              domain::label(scenario_.aggregation_method));
}

void FirstJourney::add_factors() {
    show_by_sidebar(ViewMode::FACTOR);
    auto& page = page_of<FactorView>(window(), ViewMode::FACTOR);
    // Filled in the order of entry, so the table check covers the order of the rows as well as
    // their content.
    Rows expected;
    for (const FactorEntry& f : scenario_.factors) {
        through_form(
            page.add_button().path(), "Faktor Baru",
            {{"category", label_of(f.category)}, {"name", f.name}, {"description", f.description}});
        // The form was given no value for the last column, which therefore has to be empty.
        expected.push_back({std::string(domain::code(f.category)), label_of(f.category), f.name,
                            f.description, ""});
    }
    EXPECT_EQ(table_rows(page.table().tree()), expected);
    EXPECT_EQ(text_of(page.header_note()), "4 faktor ditampilkan");
    // Comes last in the step: the hook may switch the theme, which rebuilds the pages, and `page`
    // must not be used after that.
    if (hook_) hook_(Stage::FactorsAdded);
}

void FirstJourney::add_experts() {
    // By the keyboard this time.
    gui::key(window().content(), "<Control-Key-3>");
    // The shortcut has to have worked before the page is looked up, because page_of throws for a
    // page that was never made.
    ASSERT_EQ(window().active_mode(), ViewMode::EXPERT);
    auto& page = page_of<ExpertView>(window(), ViewMode::EXPERT);
    for (const ExpertEntry& e : scenario_.experts)
        through_form(page.add_button().path(), "Ahli Baru",
                     {{"name", e.name}, {"weight", e.typed_weight}});
    Rows expected;
    // The weight is expected in the program's own notation, not as it was typed. Nothing has been
    // assessed yet, so the count is 0 and the cells after it are empty.
    for (const ExpertEntry& e : scenario_.experts)
        expected.push_back({e.name, text::format_general(e.weight), "0", "", "", ""});
    EXPECT_EQ(table_rows(page.table().tree()), expected);
    EXPECT_EQ(text_of(page.header_note()), "2 ahli terdaftar");
}

void FirstJourney::assess_everything() {
    // Through the view menu this time.
    invoke_menu(window().menu(), "Tampilan", "Penilaian");
    ASSERT_EQ(window().active_mode(), ViewMode::ASSESSMENT);
    // Each expert is completed before the next one is chosen. The entries are filtered by expert
    // index, so the scenario may list them in any grouping.
    for (std::size_t expert = 0; expert < scenario_.experts.size(); ++expert) {
        SCOPED_TRACE(scenario_.experts[expert].name);
        // The page is made again by a theme change: look it up each time.
        auto& page = page_of<AssessmentView>(window(), ViewMode::ASSESSMENT);
        choose(page.expert_selector(), scenario_.experts[expert].name);
        Rows expected;
        for (const AssessmentEntry& a : scenario_.assessments) {
            if (a.expert != expert) continue;
            const FactorEntry& factor = scenario_.factors.at(a.factor);
            // Clicking the row picks the factor that the two entry fields below apply to.
            click_row(page.table().tree(), row_with(page.table().tree(), "name", factor.name));
            // The field is emptied first, as typing adds to the text already there.
            gui::clear_text(page.weight_entry());
            gui::type(page.weight_entry(), a.typed_weight);
            gui::clear_text(page.rating_entry());
            gui::type(page.rating_entry(), a.typed_rating);
            gui::click(page.save_button().path());
            // Rows are collected in the order of the assessments, while the table has its own
            // order. The scenario therefore has to list each expert's assessments in factor order.
            expected.push_back({std::string(domain::code(factor.category)),
                                label_of(factor.category), factor.name,
                                text::format_general(a.weight), text::format_general(a.rating)});
        }
        EXPECT_EQ(table_rows(page.table().tree()), expected);
        // Called once, between the two experts. The second one is then assessed on a page that a
        // theme switch may have rebuilt.
        if (expert == 0 && hook_) hook_(Stage::FirstExpertAssessed);
    }
    // What the experts' page counts now.
    show_by_sidebar(ViewMode::EXPERT);
    // The third cell counts the expert's assessments, and each expert has rated all four factors.
    for (const std::vector<std::string>& row :
         table_rows(page_of<ExpertView>(window(), ViewMode::EXPERT).table().tree()))
        EXPECT_EQ(row.at(2), "4") << row.at(0);
}

void FirstJourney::check_comparison() {
    gui::key(window().content(), "<Control-Key-5>");
    ASSERT_EQ(window().active_mode(), ViewMode::COMPARISON);
    auto& page = page_of<ComparisonView>(window(), ViewMode::COMPARISON);
    // The rating columns follow this order of experts, so the cells are built in it too.
    const std::vector<application::ExpertDTO> experts = reference_->list_experts();
    Rows expected;
    for (const application::ComparisonRowDTO& row : reference_->comparison()) {
        // A row has three fixed cells, then one rating per expert, then the combined weight,
        // rating and score. With two experts that makes eight.
        std::vector<std::string> cells{row.category, row.category_label, row.factor_name};
        for (const application::ExpertDTO& expert : experts)
            cells.push_back(rating_cell(row, expert.id));
        cells.insert(cells.end(), {three_decimals(row.weight), three_decimals(row.rating),
                                   three_decimals(row.score)});
        expected.push_back(cells);
    }
    EXPECT_EQ(table_rows(page.table().tree()), expected);
    // The headings are checked separately, since the row check would not notice two experts' names
    // changing places.
    EXPECT_EQ(tk::call(page.table().tree(), "heading", "expert_0", "-text").str(), "Bu Rina");
    EXPECT_EQ(tk::call(page.table().tree(), "heading", "expert_1", "-text").str(), "Pak Dedi");
    EXPECT_EQ(text_of(page.header_note()), "4 faktor \u00b7 2 ahli");
    // Worked out by hand: W's weights 0.4 and 0.8 of their groups, weighted
    // 3:1 by expertise, give 0.5; its ratings 2 and 1 give 1.75.
    EXPECT_EQ(expected.at(1), (std::vector<std::string>{"W", "Kelemahan", "Modal kerja terbatas",
                                                        "2", "1", "0.500", "1.750", "0.875"}));
}

void FirstJourney::check_result() {
    show_by_sidebar(ViewMode::RESULT);
    auto& page = page_of<ResultView>(window(), ViewMode::RESULT);
    const std::optional<application::SwotResultDTO> result = reference_->result();
    ASSERT_TRUE(result);
    // First the page is compared with the reference, which covers every row. The fixed figures
    // further down then pin the reference itself.
    Rows expected;
    for (const application::FactorScoreDTO& s : result->scores)
        expected.push_back({s.category, s.category_label, s.name, three_decimals(s.weight),
                            three_decimals(s.rating), three_decimals(s.score)});
    EXPECT_EQ(table_rows(page.table().tree()), expected);
    EXPECT_EQ(text_of(page.ifas_card().value_label()), three_decimals(result->ifas));
    EXPECT_EQ(text_of(page.efas_card().value_label()), three_decimals(result->efas));
    // The plus in the format writes the sign for positive values too, because the cards show it.
    EXPECT_EQ(text_of(page.x_card().value_label()), fmt::format("{:+.3f}", result->x));
    EXPECT_EQ(text_of(page.y_card().value_label()), fmt::format("{:+.3f}", result->y));
    EXPECT_EQ(text_of(page.position_label()), "Posisi: " + result->quadrant_label);
    // By hand: S 0.5 x 4, W 0.5 x 1.75, O 0.6 x 3.25, T 0.4 x 2.25.
    EXPECT_EQ(text_of(page.ifas_card().value_label()), "2.875");
    // O's weights are 3.5 of 5 and 1.5 of 5, so 0.7 and 0.3. Weighted 3:1 they give (3 x 0.7 +
    // 0.3) / 4 = 0.6, which leaves T 0.4. The total is then 1.95 + 0.9 = 2.85.
    EXPECT_EQ(text_of(page.efas_card().value_label()), "2.850");
    // The strengths' score less the weaknesses': 2 - 0.875.
    EXPECT_EQ(text_of(page.x_card().value_label()), "+1.125");
    // The opportunities' score less the threats': 1.95 - 0.9. Both coordinates are positive, which
    // puts the project in the SO quadrant.
    EXPECT_EQ(text_of(page.y_card().value_label()), "+1.050");
    EXPECT_EQ(text_of(page.position_label()), "Posisi: Agresif (SO)");

    // So do the status bar and the sidebar.
    const std::vector<application::ProjectSummaryDTO> summaries = reference_->list_projects();
    ASSERT_EQ(summaries.size(), 1u);
    // The expected texts come from the reference's summary, whose single project is the
    // scenario's.
    const SummaryTexts summary = summary_texts(&summaries.front());
    EXPECT_EQ(text_of(window().status().summary_label()), summary.status);
    EXPECT_EQ(text_of(window().sidebar().summary_label()), summary.sidebar);
    // The status bar rounds to two decimals, so the 2.875 of the result page reads 2.88 here.
    EXPECT_EQ(summary.status, "4 faktor \u00b7 2 ahli \u00b7 IFAS 2.88 \u00b7 EFAS 2.85");

    // The dashboard's row of the project says the same.
    show_by_sidebar(ViewMode::DASHBOARD);
    const auto& dashboard = page_of<DashboardView>(window(), ViewMode::DASHBOARD);
    // The same row read 0.00 after the project was created, so this also shows that the dashboard
    // follows later changes.
    EXPECT_EQ(table_rows(dashboard.table().tree()),
              (Rows{{scenario_.project, "4", "2", fmt::format("{:.2f}", result->ifas),
                     fmt::format("{:.2f}", result->efas), result->quadrant_label}}));
}

void FirstJourney::add_strategies() {
    gui::key(window().content(), "<Control-Key-6>");
    ASSERT_EQ(window().active_mode(), ViewMode::MATRIX);
    auto& page = page_of<MatrixView>(window(), ViewMode::MATRIX);
    // The scenario says for each strategy whether it is added by the Return key or by the button,
    // so both ways are covered.
    for (const StrategyEntry& s : scenario_.strategies) {
        StrategyCellSection& section = page.strategy_editor().section(s.cell);
        gui::type(section.entry(), s.text);
        if (s.by_return)
            gui::key(section.entry(), "Return");
        else
            gui::click(section.add_button().path());
    }
    // Checked only after all the strategies are in, so adding one must not disturb another cell's
    // list.
    for (const StrategyEntry& s : scenario_.strategies) {
        const StrategyCellSection& section = page.strategy_editor().section(s.cell);
        // Exactly one row is expected, which limits a scenario to one strategy per cell. That is
        // also why each text is numbered 1.
        ASSERT_EQ(section.rows().size(), 1u) << code(s.cell);
        const StrategyRow& row = section.rows().front();
        EXPECT_EQ(tk::call(row.canvas, "itemcget", row.text_item, "-text").str(), "1. " + s.text);
        EXPECT_EQ(tk::call(section.entry(), "get").str(), "") << "emptied after adding";
    }
    // The rows above are what the window shows. This compares what the program's own service has
    // stored.
    EXPECT_EQ(start_.service().strategies(), reference_->strategies());

    const std::optional<application::SwotResultDTO> result = reference_->result();
    ASSERT_TRUE(result);
    // The card is compared with the texts made for the reference's result, and the chip is then
    // checked once more as a fixed text.
    const PositionTexts texts = position_texts(*result);
    const PositionCard& card = page.position_card();
    EXPECT_EQ(text_of(card.chip()), texts.chip);
    EXPECT_EQ(text_of(card.quadrant_label()), texts.quadrant);
    EXPECT_EQ(text_of(card.coords_label()), texts.coords);
    EXPECT_EQ(text_of(card.ifas_box()), texts.ifas);
    EXPECT_EQ(text_of(card.efas_box()), texts.efas);
    EXPECT_EQ(text_of(card.x_box()), texts.x);
    EXPECT_EQ(text_of(card.y_box()), texts.y);
    EXPECT_EQ(text_of(card.totals_label()), texts.totals);
    EXPECT_EQ(text_of(card.advice_label()), texts.advice);
    EXPECT_EQ(text_of(card.chip()), "Strategi utama: SO");
    EXPECT_EQ(text_of(page.header_note()), main_strategy_text(result->strategy));
    // The point is optional, so it has to be there before its coordinates are read.
    ASSERT_TRUE(page.point());
    // Compares the numbers behind the drawing, allowing only for the last bits of rounding in the
    // doubles.
    EXPECT_DOUBLE_EQ(page.point()->x, result->x);
    EXPECT_DOUBLE_EQ(page.point()->y, result->y);
    // Last in the step for the same reason as in add_factors: `page` and `card` may be gone after
    // a theme switch.
    if (hook_) hook_(Stage::StrategiesAdded);
}

std::filesystem::path FirstJourney::export_through(const std::string& button,
                                                   const std::string& name) {
    const std::filesystem::path file = exports_ / name;
    // Queued before the click, since the export asks for its file name while the click is handled.
    start_.dialogs().files().answer_save_file(platform::path_to_utf8(file));
    // Clicks, then closes the message that reports the end of the export and returns its title and
    // text for the check.
    const Shown shown = click_and_acknowledge(button);
    EXPECT_EQ(shown, (Shown{"Ekspor selesai", "Berkas disimpan di:\n" +
                                                  infrastructure::exporters::display_path(file)}));
    // The answer must have been used. One left over would be taken by the next export and save it
    // under the wrong name.
    EXPECT_TRUE(start_.dialogs().files().script_done());
    return file;
}

void FirstJourney::export_result_page() {
    show_by_sidebar(ViewMode::RESULT);
    // Looks the page up for each click and so keeps no reference from one export to the next.
    const auto page = [this]() -> ResultView& {
        return page_of<ResultView>(window(), ViewMode::RESULT);
    };
    files_.report_pdf = export_through(page().pdf_button().path(), "laporan.pdf");
    files_.result_csv = export_through(page().result_button().path(), "hasil.csv");
    files_.result_factors = export_through(page().factors_button().path(), "faktor-hasil.csv");
    files_.strategies_csv = export_through(page().strategies_button().path(), "strategi.csv");

    // The names the program proposes are separate from those the script answers with: the report
    // is offered as laporan-swot.pdf and saved as laporan.pdf.
    std::vector<std::string> offered;
    for (const gui::DialogCall& call : start_.dialogs().files().calls(gui::DialogKind::SaveFile))
        offered.push_back(call.save_file.initial_file);
    // These are the first save dialogs of the journey, so the whole list of calls can be compared.
    EXPECT_EQ(offered, (std::vector<std::string>{"laporan-swot.pdf", "hasil-swot.csv",
                                                 "faktor-swot.csv", "strategi-swot.csv"}));

    // The files hold what the exporters write for the reference's project.
    const std::optional<application::ProjectSnapshot> snapshot = reference_->project_snapshot();
    ASSERT_TRUE(snapshot);
    namespace exporters = infrastructure::exporters;
    // A folder of its own keeps the reference's files from overwriting the ones under test, as
    // some have the same name.
    const std::filesystem::path own = exports_ / "reference";
    std::filesystem::create_directories(own);
    // The window's file and the exporter's are compared byte for byte, which covers separators,
    // number format and line ends.
    EXPECT_EQ(TempHome::read(files_.result_csv),
              TempHome::read(exporters::export_result_csv(own / "hasil.csv", *snapshot->project,
                                                          snapshot->result)));
    EXPECT_EQ(TempHome::read(files_.result_factors), TempHome::read(exporters::export_factors_csv(
                                                         own / "faktor.csv", *snapshot->project)));
    EXPECT_EQ(
        TempHome::read(files_.strategies_csv),
        TempHome::read(exporters::export_strategies_csv(own / "strategi.csv", *snapshot->project)));
    // The PDF is not compared with one from the reference, only checked for its opening signature
    // and end marker. A missing file becomes an empty text, for which both checks fail instead of
    // throwing.
    const std::string pdf = TempHome::read(files_.report_pdf).value_or("");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

void FirstJourney::export_csv_pages() {
    namespace exporters = infrastructure::exporters;
    // The folder was made by export_result_page, which therefore has to run before this step.
    const std::filesystem::path own = exports_ / "reference";
    const auto project = reference_->active_project();
    ASSERT_TRUE(project);

    show_by_sidebar(ViewMode::FACTOR);
    files_.factors_csv = export_through(
        page_of<FactorView>(window(), ViewMode::FACTOR).export_button().path(), "faktor.csv");
    // Writes over the reference file of the earlier factor export, which is no longer needed.
    EXPECT_EQ(TempHome::read(files_.factors_csv),
              TempHome::read(exporters::export_factors_csv(own / "faktor.csv", *project)));

    show_by_sidebar(ViewMode::ASSESSMENT);
    for (std::size_t i = 0; i < scenario_.experts.size(); ++i) {
        auto& page = page_of<AssessmentView>(window(), ViewMode::ASSESSMENT);
        // The page exports the expert that is selected, so each one is chosen before the click.
        choose(page.expert_selector(), scenario_.experts[i].name);
        // The files are numbered from 1 and kept in the experts' order. The import test relies on
        // that order to match a file with its expert.
        files_.assessment_csvs.push_back(export_through(
            page.export_button().path(), "penilaian-" + std::to_string(i + 1) + ".csv"));
        // The reference file has the same name in each round. It is read at once, before the next
        // expert's export replaces it.
        EXPECT_EQ(TempHome::read(files_.assessment_csvs.back()),
                  TempHome::read(exporters::export_assessments_csv(own / "penilaian.csv", *project,
                                                                   project->experts.at(i))));
    }

    show_by_sidebar(ViewMode::COMPARISON);
    files_.comparison_csv = export_through(
        page_of<ComparisonView>(window(), ViewMode::COMPARISON).export_button().path(),
        "perbandingan.csv");
    const std::vector<application::ExpertDTO> experts = reference_->list_experts();
    const std::vector<application::ComparisonRowDTO> rows = reference_->comparison();
    // This exporter takes the experts and rows directly, so the reference is asked for both and
    // not for its project.
    EXPECT_EQ(
        TempHome::read(files_.comparison_csv),
        TempHome::read(exporters::export_comparison_csv(own / "perbandingan.csv", experts, rows)));

    std::vector<std::string> offered;
    for (const gui::DialogCall& call : start_.dialogs().files().calls(gui::DialogKind::SaveFile))
        offered.push_back(call.save_file.initial_file);
    // The list of calls covers the whole journey: four from the result page, then one for the
    // factors, two for the experts and one for the comparison. The check also keeps the step to
    // the fifth entry below within the list.
    ASSERT_EQ(offered.size(), 8u);
    // Unlike the result page's fixed names, these contain the name of the project or of the
    // expert.
    EXPECT_EQ(std::vector<std::string>(offered.begin() + 4, offered.end()),
              (std::vector<std::string>{"faktor-" + scenario_.project + ".csv",
                                        "penilaian-Bu Rina.csv", "penilaian-Pak Dedi.csv",
                                        "perbandingan-" + scenario_.project + ".csv"}));
}

// Closes the window but leaves the Start object, whose service and settings can still be read. No
// step that needs the window may follow.
void FirstJourney::quit() {
    invoke_menu(window().menu(), "Berkas", "Keluar");
    EXPECT_FALSE(start_.running()) << "the exit command closes the window";
}

}  // namespace tralvo::presentation::journey
