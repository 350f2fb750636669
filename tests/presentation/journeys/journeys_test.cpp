// The program as its user meets it, from an empty home folder on: the first
// start with the whole coffee-shop analysis typed in and exported, the
// second start that finds it as it was left, the exported CSV files
// imported into a new project, and the theme switched in the middle.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/main_window/help/donation_dialog.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/text/number_format.hpp"

#include "journey_fixture.hpp"
#include "scenario.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"
#include "user.hpp"

namespace tralvo::presentation::journey {
namespace {

using namespace std::chrono_literals;
using domain::ViewMode;
using test_support::TempHome;

// Reads the file anew on each call, so a test sees what was saved and not what a Start still holds
// in memory. A missing file gives a null value.
nlohmann::json stored_settings() {
    const std::optional<std::string> text = TempHome::read(working_folder() / "settings.json");
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// Closes the reminder of a second start once it shows; fails when it does
// not, or when anything else shows with it or after it.
void close_the_reminder_once(Start& start) {
    // The reminder does not have to be there at once: the wait gives it up to three seconds.
    const std::optional<std::string> reminder = wait_for_dialog("Dukung Tralvo", 3s);
    ASSERT_TRUE(reminder) << "the donation reminder of the second start";
    EXPECT_EQ(shown_dialog_titles(start.root()), std::vector<std::string>{"Dukung Tralvo"});
    const auto dialog = tk::widget_at<DonationDialog>(*reminder);
    ASSERT_TRUE(dialog);
    gui::click(dialog->close_button().path());
    // The condition is never true, so this simply lets the program run for 1.2 seconds. A second
    // dialog that comes late would be open by the time of the check below.
    gui::wait_until([] { return false; }, 1200ms);
    EXPECT_TRUE(shown_dialog_titles(start.root()).empty()) << "one reminder, and no About";
}

// The texts without the treeviews' selected rows, which a rebuilt page does
// not keep.
std::vector<std::string> without_selection(std::vector<std::string> texts) {
    // Works on its own copy of the list, so the caller's texts keep their selection lines.
    std::erase_if(texts, [](const std::string& t) { return t.starts_with("selected row"); });
    return texts;
}

TEST_F(JourneyTest, AFirstStartFromNothingToEveryExport) {
    ASSERT_FALSE(fs::exists(projects_file()));
    Start& first = start();
    // The journey works on `first`, so it has to be finished before start() is called again, which
    // destroys that run.
    FirstJourney journey(first, coffee_shop(), exports());
    journey.run();
    // An ASSERT inside run() leaves only the function it stands in. Without this check the test
    // would go on with a half-entered project.
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_TRUE(shown_dialog_titles(first.root()).empty());
    EXPECT_EQ(first.settings().donation_nag_count(), 1) << "counted, not shown, after About";
    EXPECT_TRUE(first.opened().empty()) << "no link was followed";
    // The first start's usage ping, and the silent update check once due:
    // asked for, never run.
    EXPECT_THAT(first.threads(), ::testing::Contains("usage-report"));
    // Holds whether or not the update check has come due by now, and fails for a worker of another
    // name.
    EXPECT_THAT(first.threads(), ::testing::Each(::testing::AnyOf("usage-report", "update-check")));
    // The id and a copy of the project are taken while the program still runs, to be compared with
    // the files it leaves behind.
    const std::string id = first.service().active_project_id().value_or("");
    const domain::Project project = *first.service().active_project();
    journey.quit();

    // What the first start leaves in the home folder.
    const nlohmann::json settings = stored_settings();
    EXPECT_EQ(settings["last_project_id"], id);
    EXPECT_EQ(settings["theme_mode"], "light");
    // A fresh repository parses the file itself, so this checks what is on disk. Comparing with a
    // list of one also shows that no second project was stored.
    EXPECT_EQ(infrastructure::repositories::JsonProjectRepository(projects_file()).list_all(),
              std::vector<domain::Project>{project});
    for (const fs::path& file : {journey.files().report_pdf, journey.files().result_csv,
                                 journey.files().factors_csv, journey.files().comparison_csv})
        EXPECT_EQ(file.parent_path(), exports()) << file;
}

TEST_F(JourneyTest, ASecondStartFindsEverythingAsItWasAndShowsTheReminderOnce) {
    PagesSeen before;
    std::string id;
    {
        // The block keeps `first` and its journey from being used after the next start() has
        // destroyed that run.
        Start& first = start();
        FirstJourney journey(first, coffee_shop(), exports());
        journey.run();
        ASSERT_FALSE(HasFatalFailure());
        // Must come before quit(), because it clicks through the pages of a living window.
        before = journey.pages_seen();
        id = first.service().active_project_id().value_or("");
        journey.quit();
    }
    // Kept as raw text: the later comparisons then notice a rewrite that changes only the order or
    // the layout of the JSON.
    const std::optional<std::string> written = TempHome::read(projects_file());
    ASSERT_TRUE(written);

    Start& second = start();
    EXPECT_EQ(second.service().active_project_id(), id);
    EXPECT_EQ(second.window().active_mode(), ViewMode::DASHBOARD);
    close_the_reminder_once(second);
    EXPECT_EQ(second.settings().donation_nag_count(), 2);

    const PagesSeen after = pages_seen(second.window());
    // Stops here on a different number of pages, since the loop below indexes both lists with the
    // same i.
    ASSERT_EQ(after.pages.size(), before.pages.size());
    for (std::size_t i = 0; i < after.pages.size(); ++i)
        EXPECT_EQ(after.pages[i], before.pages[i]) << "page " << i + 1;
    EXPECT_EQ(after.status_summary, before.status_summary);
    EXPECT_EQ(after.sidebar_summary, before.sidebar_summary);
    // The page tour above clicked through every page and chose each expert in turn, and none of
    // that may write to the project file.
    EXPECT_EQ(TempHome::read(projects_file()), written) << "looking changes nothing";

    invoke_menu(second.window().menu(), "Berkas", "Keluar");
    EXPECT_FALSE(second.running());
    EXPECT_EQ(TempHome::read(projects_file()), written) << "byte for byte";

    // A third start shows neither dialog.
    Start& third = start();
    // Again a plain wait: an absence can only be checked after giving a dialog the time to appear.
    gui::wait_until([] { return false; }, 1500ms);
    EXPECT_TRUE(shown_dialog_titles(third.root()).empty());
}

TEST_F(JourneyTest, TheExportedCsvFilesGiveANewProjectTheSameFactorsAndAssessments) {
    ExportFiles files;
    // Declared outside the block and filled with copies, because the first run and its service are
    // gone by the time the import is compared.
    std::optional<domain::Project> original;
    std::optional<application::SwotResultDTO> original_result;
    {
        Start& first = start();
        FirstJourney journey(first, coffee_shop(), exports());
        journey.run();
        ASSERT_FALSE(HasFatalFailure());
        files = journey.files();
        original = *first.service().active_project();
        original_result = first.service().result();
        journey.quit();
    }

    Start& again = start();
    close_the_reminder_once(again);
    MainWindow& window = again.window();
    // The aggregation method is set to the expertise-weighted one, as in the first project. The
    // result could not be expected to match if the experts' ratings were combined in another way.
    through_form(page_of<DashboardView>(window, ViewMode::DASHBOARD).new_button().path(),
                 "Proyek Baru",
                 {{"name", "Kedai Kopi Senja (impor)"},
                  {"aggregation_method", "Rata-rata terbobot keahlian"}});
    // The home folder is the same, so the store holds the first run's project beside the new one.
    ASSERT_EQ(again.service().list_projects().size(), 2u);
    ASSERT_NE(again.service().active_project_id(), original->id);

    gui::key(window.content(), "<Control-Key-2>");
    // The answer is queued before the click, because the file dialog is asked for while the click
    // is being handled.
    again.dialogs().files().answer_open_file(platform::path_to_utf8(files.factors_csv));
    EXPECT_EQ(
        click_and_acknowledge(page_of<FactorView>(window, ViewMode::FACTOR).import_button().path()),
        (Shown{"Impor selesai", "4 faktor ditambahkan, 0 baris dilewati."}));

    // The assessment files name no expert: the panel is entered again.
    gui::key(window.content(), "<Control-Key-3>");
    // The experts are entered in their original order, which the loops below rely on when they
    // pair old and new experts by index. The weight is turned back into text because the form is
    // filled by typing.
    for (const domain::Expert& expert : original->experts)
        through_form(page_of<ExpertView>(window, ViewMode::EXPERT).add_button().path(), "Ahli Baru",
                     {{"name", expert.name}, {"weight", text::format_general(expert.weight)}});

    gui::key(window.content(), "<Control-Key-4>");
    // The journey exported one file per expert, in the experts' order, so file i belongs to expert
    // i.
    ASSERT_EQ(files.assessment_csvs.size(), original->experts.size());
    for (std::size_t i = 0; i < original->experts.size(); ++i) {
        auto& page = page_of<AssessmentView>(window, ViewMode::ASSESSMENT);
        // The expert is chosen first, since the ratings in the file go to the one selected on the
        // page.
        choose(page.expert_selector(), original->experts[i].name);
        again.dialogs().files().answer_open_file(platform::path_to_utf8(files.assessment_csvs[i]));
        EXPECT_EQ(click_and_acknowledge(page.import_button().path()),
                  (Shown{"Impor selesai", "4 penilaian diterapkan, 0 baris dilewati."}));
    }
    // Every queued answer was used: one for the factors and one for each expert.
    EXPECT_TRUE(again.dialogs().files().script_done());

    const auto imported = again.service().active_project();
    ASSERT_TRUE(imported);
    ASSERT_EQ(imported->factors.size(), original->factors.size());
    // Factors are paired by position, and their ids are left out of the comparison because the
    // import makes new factors. The order field is compared, so the sequence has to survive the
    // export too.
    for (std::size_t f = 0; f < original->factors.size(); ++f) {
        const domain::Factor& was = original->factors[f];
        const domain::Factor& now = imported->factors[f];
        EXPECT_EQ(std::tie(now.category, now.name, now.description, now.action, now.order),
                  std::tie(was.category, was.name, was.description, was.action, was.order));
    }
    ASSERT_EQ(imported->experts.size(), original->experts.size());
    for (std::size_t e = 0; e < original->experts.size(); ++e)
        for (std::size_t f = 0; f < original->factors.size(); ++f) {
            SCOPED_TRACE(original->experts[e].name + " / " + original->factors[f].name);
            // Each side is looked up with its own project's factor id, as the two projects do not
            // share ids.
            const auto was = original->experts[e].assessments.find(original->factors[f].id);
            const auto now = imported->experts[e].assessments.find(imported->factors[f].id);
            ASSERT_TRUE(was && now);
            EXPECT_EQ(*now, *was);
        }
    const std::optional<application::SwotResultDTO> result = again.service().result();
    ASSERT_TRUE(result);
    // Compares the figures and the quadrant alone, leaving out the rest of the result.
    EXPECT_EQ(std::tie(result->ifas, result->efas, result->x, result->y, result->quadrant),
              std::tie(original_result->ifas, original_result->efas, original_result->x,
                       original_result->y, original_result->quadrant));

    // The next start comes back to the imported project, the second one.
    const std::optional<std::string> imported_id = again.service().active_project_id();
    // `window` belongs to this run and must not be used after the start() that follows.
    invoke_menu(window.menu(), "Berkas", "Keluar");
    Start& next = start();
    EXPECT_EQ(next.service().active_project_id(), imported_id);
    EXPECT_EQ(text_of(page_of<DashboardView>(next.window(), ViewMode::DASHBOARD).header_note()),
              "Proyek aktif: Kedai Kopi Senja (impor)");
}

TEST_F(JourneyTest, SwitchingTheThemeMidwayChangesNoDataAndKeepsThePage) {
    Start& first = start();
    MainWindow& window = first.window();
    int shots = 0;
    // One switch: the page shown stays, rebuilt in the new colours, with the
    // same texts; the project and its file stay as they were.
    const auto switch_theme = [&](const std::function<void()>& act, ThemeMode expected) {
        // Everything on this side of act() is remembered by value, paths and texts included,
        // because the switch destroys the page they came from.
        const ViewMode mode = window.active_mode().value_or(ViewMode::DASHBOARD);
        const std::string old_page = window.view(mode)->path();
        const std::vector<std::string> seen = seen_texts(old_page);
        const std::optional<std::string> stored = TempHome::read(projects_file());
        const domain::Project data = *first.service().active_project();

        act();

        EXPECT_EQ(window.theme().mode(), expected);
        EXPECT_EQ(window.active_mode(), mode) << "the page is kept";
        // The page is asked for again: it has a new widget path, so the old path must no longer
        // exist.
        const std::string page = window.view(mode)->path();
        EXPECT_FALSE(tk::call("winfo", "exists", old_page).to_bool()) << "built again";
        EXPECT_EQ(tk::call(page, "cget", "-bg").str(), window.theme().colors().bg);
        EXPECT_EQ(text_of(window.status().message_label()), "Tema: " + std::string(code(expected)));
        EXPECT_EQ(without_selection(seen_texts(page)), without_selection(seen));
        EXPECT_EQ(*first.service().active_project(), data);
        EXPECT_EQ(TempHome::read(projects_file()), stored);
        // With TRALVO_SHOT_DIR set, the window after each switch, for people.
        gui::shoot_if_asked(
            first.root(),
            "journey-theme-" + std::to_string(++shots) + "-" + std::string(code(expected)),
            gui::Framing::WithMenuBar);
    };
    // Returns the action instead of doing it, so that switch_theme can record the state first. The
    // label is captured by value and outlives this call.
    const auto by_menu = [&](const char* label) {
        return [&window, label] { invoke_menu(window.menu(), "Tampilan", label, "Tema"); };
    };
    // The toolbar has one button for both directions. The journey uses it once to go from dark to
    // light and once to go back to dark.
    const auto by_toolbar = [&window] { gui::click(window.toolbar().theme_button()->path()); };

    std::vector<Stage> switched;
    // The journey calls this in the middle of its steps, so each step after a switch works on
    // rebuilt pages. That the journey still passes its own checks is part of the test.
    FirstJourney journey(first, coffee_shop(), exports(), [&](Stage stage) {
        SCOPED_TRACE(static_cast<int>(stage));
        switched.push_back(stage);
        switch (stage) {
            case Stage::FactorsAdded:
                switch_theme(by_menu("Gelap"), ThemeMode::Dark);
                break;
            case Stage::FirstExpertAssessed:
                switch_theme(by_toolbar, ThemeMode::Light);
                break;
            case Stage::StrategiesAdded:
                switch_theme(by_toolbar, ThemeMode::Dark);
                break;
        }
    });
    journey.run();
    ASSERT_FALSE(HasFatalFailure());
    // Without this check the test would also pass if the journey never called the hook. It asks
    // for each stage once and in this order.
    EXPECT_EQ(switched, (std::vector<Stage>{Stage::FactorsAdded, Stage::FirstExpertAssessed,
                                            Stage::StrategiesAdded}));
    journey.quit();
    // The last of the three switches went to dark, and that is the one that must have been saved.
    EXPECT_EQ(stored_settings()["theme_mode"], "dark");
}

}  // namespace
}  // namespace tralvo::presentation::journey
