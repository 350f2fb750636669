// The project settings page: the card and the empty-state panel that a
// refresh swaps, the rows, and "Ubah Pengaturan" over a real project file in
// a temporary home, with the scripted dialogs (the real form once).

#include "tralvo/presentation/views/settings_view.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"

#include "presentation/views/page_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/screenshot.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation::page_test {
namespace {

using gui::DialogKind;
using gui::font_of;
using gui::option;
using gui::placement;
using gui::Shown;
using ::testing::HasSubstr;

// The order matters: the tests take the name at index 0 and the scale at index 1, and one test
// pairs this list with its captions by index. Each entry points to a member that holds the window
// path of a value label.
const std::vector<std::string SettingsRows::*> ROW_KEYS{
    &SettingsRows::name, &SettingsRows::rating_scale, &SettingsRows::aggregation_method,
    &SettingsRows::weight_input_mode};

// Most tests put a project into the service, open the page, script the answer of the form, click
// the edit button and then compare four things: the row texts, the stored file, the recorded
// dialogs and changes_. A scripted answer has to be in place before the click that opens the form.
class SettingsViewTest : public PageTest<SettingsView> {
  protected:
    // Keeps the row texts as they stand at the moment of the report. Comparing them later with the
    // final texts shows whether the page had refreshed before it reported.
    void seen_at_change(const SettingsView& page) override { values_at_change_ = values(page); }

    void create_with(const std::string& name, domain::RatingScale scale,
                     domain::AggregationMethod method, domain::WeightInputMode mode,
                     const std::string& description = "") {
        // The project goes in through the service and not through the page, so a page that is
        // already open needs a refresh to show it.
        service_.create_project({.name = name,
                                 .description = description,
                                 .rating_scale = scale,
                                 .aggregation_method = method,
                                 .weight_input_mode = mode});
    }

    // The four value labels' texts, in row order.
    static std::vector<std::string> values(const SettingsView& page) {
        std::vector<std::string> texts;
        // Each member pointer picks a window path out of the rows, and the text is read from the
        // live widget, so the result is what the label shows now and not what the project holds.
        for (const auto key : ROW_KEYS)
            texts.push_back(option(page.rows().*key, "-text"));
        return texts;
    }
    // What stands in row 2 of the page.
    static std::vector<std::string> in_row_2(const SettingsView& page) {
        // Tk lists here just the windows that grid manages in that row. A card or panel taken out
        // of the grid still exists but drops out of this list, which is how the tests see the
        // swap.
        return tk::call("grid", "slaves", page.path(), "-row", 2).strings();
    }
    // Every window below `window`.
    static std::size_t descendants(const std::string& window) {
        // The window itself is not counted. With two children, one of which has a child of its
        // own, the sum is (1 + 1) + (1 + 0) = 3.
        std::size_t count = 0;
        for (const std::string& child : tk::call("winfo", "children", window).strings())
            count += 1 + descendants(child);
        return count;
    }

    // Reads the file through a new repository, so the result is what was written and not what the
    // service remembers. The reference points into projects_, which the next call replaces, so
    // don't hold one across a second call.
    const domain::Project& stored_project() {
        projects_ = infrastructure::repositories::JsonProjectRepository(store_file_).list_all();
        // This check does not stop the function when it fails; with an empty list the at(0) below
        // throws instead of reading past the end.
        EXPECT_EQ(projects_.size(), 1u);
        return projects_.at(0);
    }

    std::vector<std::string> values_at_change_;
    std::vector<domain::Project> projects_;
};

// The form answers with option codes and not with the labels on screen: "1-4" is the code behind
// "1–4 (baku IFAS/EFAS)".
const FormValues SAME_CODES{
    {"rating_scale", "1-4"}, {"aggregation_method", "aritmatik"}, {"weight_input_mode", "relatif"}};

// --- Layout, the card and the panel -------------------------------------------

TEST_F(SettingsViewTest, WithoutAProjectThePanelStandsAndEditingIsRefused) {
    auto page = open_unrefreshed();
    EXPECT_TRUE(in_row_2(*page).empty()) << "nothing until the first refresh";
    EXPECT_EQ(note(*page), "");
    // Until a refresh fills them, all four value labels hold an em dash as placeholder.
    EXPECT_EQ(values(*page), std::vector<std::string>(4, "\u2014"));

    page->refresh();
    // Lets Tk work through its pending events and layout, so that the geometry checks below see
    // the finished state.
    tk::Runtime::current().update();
    EXPECT_EQ(in_row_2(*page), std::vector<std::string>{page->empty_panel()});
    EXPECT_EQ(placement("grid", page->empty_panel(), "-sticky"), "ew");
    // An empty manager name means that no geometry manager holds the card: it exists but takes no
    // room on the page.
    EXPECT_EQ(tk::call("winfo", "manager", page->card().path()).str(), "");
    const std::string message = tk::call("winfo", "children", page->empty_panel()).strings().at(0);
    EXPECT_EQ(option(message, "-text"), "Belum ada proyek aktif. Buat proyek dahulu di Dasbor.");
    EXPECT_EQ(note(*page), "Belum ada proyek aktif");

    // Without an active project the click must end in the error message, with no form opened and
    // no change reported.
    gui::click(page->edit_button().path());
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Belum ada proyek", "Buat proyek dahulu di Dasbor."}}));
    EXPECT_TRUE(dialogs_->calls(DialogKind::Form).empty());
    EXPECT_EQ(changes_, 0);
}

TEST_F(SettingsViewTest, RefreshesSwapCardAndPanelAndAddNoWidget) {
    auto page = open_view();
    // Taken while the panel stands and the card is out of the grid. Both exist from the start, so
    // the count has to stay the same through every swap below.
    const std::size_t widgets = descendants(page->path());

    service_.create_project({.name = "Proyek A"});
    // Several refreshes in a row must give the same page as one; a refresh that built new widgets
    // would raise the count.
    for (int i = 0; i < 3; ++i)
        page->refresh();
    tk::Runtime::current().update();
    EXPECT_EQ(in_row_2(*page), std::vector<std::string>{page->card().path()});
    EXPECT_EQ(placement("grid", page->card().path(), "-sticky"), "ew");
    EXPECT_EQ(tk::call("winfo", "manager", page->empty_panel()).str(), "");
    EXPECT_TRUE(tk::call("winfo", "ismapped", page->card().path()).to_bool());
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek A");
    EXPECT_EQ(descendants(page->path()), widgets);

    // Dereferencing the identity needs an active project, which the one created above provides.
    service_.delete_project(*service_.active_project_id());
    page->refresh();
    page->refresh();
    tk::Runtime::current().update();
    EXPECT_EQ(in_row_2(*page), std::vector<std::string>{page->empty_panel()});
    EXPECT_EQ(tk::call("winfo", "manager", page->card().path()).str(), "");
    EXPECT_EQ(note(*page), "Belum ada proyek aktif");
    EXPECT_EQ(descendants(page->path()), widgets);
}

TEST_F(SettingsViewTest, TheCardShowsTheNameAndTheLabelsOfTheSettings) {
    // The name has 98 characters, enough both to wrap in its row and to be shortened in the note.
    // Its first 59 end inside a word, at "di ti", and the ellipsis makes 60. All of them are
    // ASCII, so substr, which counts bytes, counts characters here.
    const std::string name =
        "Analisis pengembangan usaha kedai kopi susu gula aren di tiga kota besar selama dua "
        "tahun ke depan";
    create_with(name, domain::RatingScale::SKALA_1_4, domain::AggregationMethod::ARITMATIK,
                domain::WeightInputMode::RELATIF);
    auto page = open_view();
    EXPECT_EQ(values(*page),
              (std::vector<std::string>{name, "1\u20134 (baku IFAS/EFAS)", "Rata-rata aritmatik",
                                        "Relatif (normalisasi otomatis)"}))
        << "an en dash (U+2013) in the scale";
    // The note's line keeps to the name's first 59 characters and an
    // ellipsis, so that the guide button keeps its place.
    EXPECT_EQ(note(*page), "Proyek aktif: " + name.substr(0, 59) + "\u2026");

    const Palette& c = theme_.colors();
    const std::vector<std::string> captions{"Nama proyek", "Skala penilaian", "Metode agregasi",
                                            "Mode input bobot"};
    std::vector<int> caption_widths;
    for (std::size_t i = 0; i < ROW_KEYS.size(); ++i) {
        const std::string value = page->rows().*ROW_KEYS[i];
        // Climbs from the value label to its row frame, since the page hands out the paths of the
        // value labels and not those of the rows.
        const std::string row = tk::call("winfo", "parent", value).str();
        EXPECT_EQ(tk::call("winfo", "parent", row).str(), page->card().body());
        EXPECT_EQ(placement("pack", row, "-pady"), "10 0");
        // Pack lists its windows in packing order, so the caption has to come first and the value
        // second.
        const std::vector<std::string> parts = tk::call("pack", "slaves", row).strings();
        // Stops the test here on failure, because parts[0] and parts[1] are read right after.
        ASSERT_EQ(parts.size(), 2u);
        EXPECT_EQ(parts[1], value);
        EXPECT_EQ(option(parts[0], "-text"), captions[i]);
        EXPECT_EQ(option(parts[0], "-fg"), c.muted);
        // For a text label Tk counts this width in characters, whereas the wrap length of 420
        // below is in pixels.
        EXPECT_EQ(option(parts[0], "-width"), "22");
        caption_widths.push_back(gui::winfo("width", parts[0]));
        EXPECT_EQ(option(value, "-fg"), c.text);
        EXPECT_EQ(option(value, "-bg"), c.surface);
        EXPECT_EQ(option(value, "-wraplength"), "420");
        EXPECT_THAT(font_of(value), HasSubstr("bold"));
    }
    EXPECT_EQ(caption_widths, std::vector<int>(4, caption_widths[0]))
        << "the caption column keeps its width beside a wrapped name";
    const std::string title = tk::call("pack", "slaves", page->card().body()).strings().at(0);
    EXPECT_EQ(option(title, "-text"), "Pengaturan Proyek Aktif");
    EXPECT_THAT(font_of(title), HasSubstr("11 bold"));

    // The long name wraps in the value column.
    const std::string value = page->rows().name;
    // The requested width includes the label's border and padding on top of the wrapped text,
    // hence the 8 pixels of slack over the wrap length.
    EXPECT_LE(gui::winfo("reqwidth", value), 420 + 8);
    // The scale's short text fits on one line, so a taller name label proves that the name really
    // wrapped.
    EXPECT_GT(gui::winfo("reqheight", value), gui::winfo("reqheight", page->rows().rating_scale));
    // The card grew to hold the wrapped name.
    EXPECT_GE(gui::winfo("height", page->card().path()),
              gui::winfo("reqheight", page->card().body()) + 2 * 20);
}

TEST_F(SettingsViewTest, TheFirstOfTwoProjectsWithTheActiveIdentityIsShown) {
    // Both projects share one identity and differ in name and scale, so the checks can tell which
    // was picked. The list goes straight into the repository, without passing through
    // create_project.
    application::ProjectService service(
        std::make_shared<test_support::InMemoryProjectRepository>(std::vector<domain::Project>{
            domain::Project("0000000a", "Pertama", "", domain::RatingScale::SKALA_1_5),
            domain::Project("0000000a", "Kedua", "", domain::RatingScale::SKALA_1_10)}),
        {.identity_source = test_support::identity_source()});
    auto page = open_on(service);
    EXPECT_EQ(values(*page).at(0), "Pertama");
    // Even a cancelled form is recorded with its fields, so the preset can be read without saving
    // anything.
    dialogs_->cancel_form();
    gui::click(page->edit_button().path());
    // Field 0 is the scale. "1-5" belongs to the first project; the second would have given
    // "1-10".
    EXPECT_EQ(dialogs_->calls(DialogKind::Form).at(0).fields.at(0).value,
              FieldValue(std::string("1-5")));
}

// --- Editing ------------------------------------------------------------------

TEST_F(SettingsViewTest, TheFormIsPresetByTheCodesAndSavesTheChoice) {
    // All three settings start different from the answer scripted below, so a setting that was not
    // saved would show. The description is filled because the form has no field for it and it must
    // survive the save.
    create_with("Proyek A", domain::RatingScale::SKALA_1_10, domain::AggregationMethod::GEOMETRIS,
                domain::WeightInputMode::MANUAL, "Kedai kopi");
    auto page = open_view();
    dialogs_->answer_form({{"rating_scale", "1-5"},
                           {"aggregation_method", "terbobot"},
                           {"weight_input_mode", "relatif"}});
    gui::click(page->edit_button().path());

    const gui::DialogCall& form = dialogs_->calls().at(0);
    EXPECT_EQ(form.kind, DialogKind::Form);
    EXPECT_EQ(form.parent, page->path());
    EXPECT_EQ(form.title, "Ubah Pengaturan Proyek");
    // The whole list is compared, with the order of the fields and options included. Each preset
    // value is a code such as "1-10", while the second part of each option is the label shown for
    // it.
    const std::vector<FieldSpec> expected{
        {.key = "rating_scale",
         .label = "Skala penilaian",
         .kind = FieldKind::Combo,
         .value = "1-10",
         .options = {{"1-4", "1\u20134 (baku IFAS/EFAS)"},
                     {"1-5", "1\u20135 (Likert)"},
                     {"1-10", "1\u201310"}}},
        {.key = "aggregation_method",
         .label = "Metode agregasi",
         .kind = FieldKind::Combo,
         .value = "geometris",
         .options = {{"aritmatik", "Rata-rata aritmatik"},
                     {"geometris", "Rata-rata geometris"},
                     {"terbobot", "Rata-rata terbobot keahlian"}}},
        {.key = "weight_input_mode",
         .label = "Mode input bobot",
         .kind = FieldKind::Combo,
         .value = "manual",
         .options = {{"relatif", "Relatif (normalisasi otomatis)"}, {"manual", "Desimal manual"}}}};
    EXPECT_EQ(form.fields, expected);

    EXPECT_EQ(values(*page), (std::vector<std::string>{"Proyek A", "1\u20135 (Likert)",
                                                       "Rata-rata terbobot keahlian",
                                                       "Relatif (normalisasi otomatis)"}));
    EXPECT_EQ(changes_, 1);
    // Had the report come before the refresh, the recorded texts would still hold the old labels,
    // such as "Rata-rata geometris".
    EXPECT_EQ(values_at_change_, values(*page)) << "refreshed before the report";
    const domain::Project& project = stored_project();
    EXPECT_EQ(project.rating_scale, domain::RatingScale::SKALA_1_5);
    EXPECT_EQ(project.aggregation_method, domain::AggregationMethod::TERBOBOT);
    EXPECT_EQ(project.weight_input_mode, domain::WeightInputMode::RELATIF);
    EXPECT_EQ(project.name, "Proyek A") << "name and description pass unchanged";
    EXPECT_EQ(project.description, "Kedai kopi");
}

TEST_F(SettingsViewTest, AnUnchangedConfirmStillSavesAndReports) {
    create_project();
    auto page = open_view();
    const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // Setting the file's time back a day makes a rewrite visible even where file times are coarse;
    // two writes in quick succession could carry the same time.
    std::filesystem::last_write_time(store_file_, long_ago);
    dialogs_->answer_form(SAME_CODES);
    gui::click(page->edit_button().path());

    EXPECT_GT(std::filesystem::last_write_time(store_file_), long_ago) << "projects.json rewritten";
    EXPECT_EQ(stored_project().name, "Proyek A");
    // Confirming counts as a change even when the codes are the same as before.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(dialogs_->calls().size(), 1u) << "the form alone";
}

TEST_F(SettingsViewTest, ACancelSavesNothingAndAFailedSaveShowsGagalMenyimpan) {
    create_project();
    auto page = open_view();
    std::filesystem::last_write_time(
        store_file_, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24));
    // As the file system keeps it (Windows' file times are coarser).
    const auto long_ago = std::filesystem::last_write_time(store_file_);
    dialogs_->cancel_form();
    gui::click(page->edit_button().path());
    // An unchanged file time shows that cancelling wrote nothing.
    EXPECT_EQ(std::filesystem::last_write_time(store_file_), long_ago);

    // "1-6" is none of the codes the form offers, so this save fails on the value while the store
    // still works.
    dialogs_->answer_form({{"rating_scale", "1-6"},
                           {"aggregation_method", "aritmatik"},
                           {"weight_input_mode", "relatif"}});
    gui::click(page->edit_button().path());
    // Comes after the refused code so that the two errors have separate causes: the next answer is
    // valid and fails in the writing alone.
    break_store();
    dialogs_->answer_form({{"rating_scale", "1-10"},
                           {"aggregation_method", "aritmatik"},
                           {"weight_input_mode", "relatif"}});
    gui::click(page->edit_button().path());

    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].title, "Gagal menyimpan");
    EXPECT_THAT(errors[0].message, HasSubstr("1-6"));
    EXPECT_EQ(errors[1].title, "Gagal menyimpan");
    EXPECT_THAT(errors[1].message, HasSubstr("Not a directory"));
    // The row follows the project the service holds, so it reads the new scale although the write
    // failed. The text is therefore no proof of a save; changes_ stays at 0.
    EXPECT_EQ(values(*page).at(1), "1\u201310") << "the scale in memory";
    EXPECT_EQ(changes_, 0);
}

// --- The real form and the screenshots ------------------------------------------

TEST_F(SettingsViewTest, TheRealFormShowsTheLabelsAndSavesTheChosenCode) {
    // Manual input is chosen so that the check at the end can show that a field left alone in the
    // form keeps its value.
    create_with("Proyek A", domain::RatingScale::SKALA_1_5, domain::AggregationMethod::ARITMATIK,
                domain::WeightInputMode::MANUAL);
    auto page = open_view();
    // Has to happen before the click, which would otherwise go to the scripted dialogs.
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    // The first function opens the form, the second receives the path of its window and works it.
    // An ASSERT that fails in the second leaves just that function, so the checks after the call
    // still run.
    EXPECT_TRUE(gui::run_modal(
        [&] { gui::click(page->edit_button().path()); },
        [&](const std::string& window) {
            auto form = tk::widget_at<FormDialog>(window);
            ASSERT_TRUE(form);
            EXPECT_EQ(tk::call("wm", "title", window).str(), "Ubah Pengaturan Proyek");
            // The combo box returns the label it shows, not the code, so this also checks that the
            // preset code was turned into its label.
            EXPECT_EQ(tk::call(form->widget("rating_scale"), "get").str(), "1\u20135 (Likert)");
            EXPECT_EQ(tk::call(form->widget("weight_input_mode"), "get").str(), "Desimal manual");
            EXPECT_EQ(tk::call(form->widget("aggregation_method"), "cget", "-values").strings(),
                      (std::vector<std::string>{"Rata-rata aritmatik", "Rata-rata geometris",
                                                "Rata-rata terbobot keahlian"}));
            // Sets the label; the stored scale checked below shows that the form turned it back
            // into the code.
            tk::call(form->widget("rating_scale"), "set", "1\u201310");
            gui::click(form->confirm_button()->path());
        }));
    EXPECT_EQ(stored_project().rating_scale, domain::RatingScale::SKALA_1_10);
    EXPECT_EQ(stored_project().weight_input_mode, domain::WeightInputMode::MANUAL);
    EXPECT_EQ(values(*page).at(1), "1\u201310");
    EXPECT_EQ(changes_, 1);
}

TEST_F(SettingsViewTest, EmptyAndWithTheSampleInBothThemes) {
    for (const ThemeMode mode : THEME_MODES) {
        theme_.apply(mode);
        auto page = open_view();
        const auto shot = [mode](const std::string& state) {
            gui::shoot_if_asked(".", "settings-" + state + "-" + std::string(code(mode)));
        };
        shot("empty");
        // The page is already open at this point, so the sample appears with the refresh that
        // follows.
        application::create_sample_project(service_);
        page->refresh();
        EXPECT_EQ(values(*page).at(0), std::string(application::SAMPLE_NAME));
        shot("sample");
        // Without this the next theme would open on the sample and its "empty" picture would show
        // a project.
        service_.delete_project(*service_.active_project_id());
        page->destroy();
    }
    // Puts the light theme back, whichever mode the loop ended on.
    theme_.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation::page_test
