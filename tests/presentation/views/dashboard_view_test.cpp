// The dashboard: its layout, the table, cards and note that a refresh
// shows, and every action, over a real project file in a temporary home
// with the scripted dialogs (the real ones once each for the form and the
// information).

#include "tralvo/presentation/views/dashboard_view.hpp"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"

#include "presentation/dialogs/dialog_probe.hpp"
#include "presentation/views/flow_test_page.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using application::ProjectSummaryDTO;
using gui::DialogKind;
using gui::Shown;
using probe::option;
using probe::placement;
using ::testing::HasSubstr;

const std::string SAMPLE(application::SAMPLE_NAME);
// Must stay below SAMPLE: objects at namespace scope in one source file are constructed in order
// of declaration, and this text is built from SAMPLE during that start-up.
const std::string SAMPLE_INFO = "Proyek '" + SAMPLE +
                                "' dibuat dan dijadikan proyek aktif.\nBuka halaman Faktor, "
                                "Penilaian, dan Hasil untuk melihat isinya.";

// What a stat card shows.
struct CardText {
    // Both fields hold the label text exactly as displayed, so a score is "2.50" and a missing
    // value is the em dash, never a number.
    std::string value;
    std::string hint;

    // Compares both texts, which lets a test compare the whole vector from cards() in a single
    // EXPECT_EQ.
    bool operator==(const CardText&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CardText. Without it a failed comparison would print the raw bytes of the struct instead of the
// two texts.
void PrintTo(const CardText& card, std::ostream* out) {
    *out << "{\"" << card.value << "\", \"" << card.hint << "\"}";
}

// Stores like the in-memory store, but refuses with an AppError from the
// `failing`-th save on.
class RefusingStore : public test_support::InMemoryProjectRepository {
  public:
    // The count is one-based. With 4, saves one to three reach the in-memory store and the fourth
    // and every later one throw.
    explicit RefusingStore(std::size_t failing) : failing_(failing) {}
    void save(const domain::Project& project) override {
        // The counter grows before the comparison, so refused attempts count as well and the store
        // never recovers. Throwing before the base call means that nothing of the refused project
        // is stored.
        if (++saves_ >= failing_) throw domain::AppError("Penyimpanan menolak proyek");
        InMemoryProjectRepository::save(project);
    }

  private:
    std::size_t failing_;
    std::size_t saves_ = 0;
};

// Actions go through real clicks on the widgets, and results are read back from three places: the
// Tk widgets, the service, and the project file. The inherited changes_ and dialogs_at_change_,
// together with note_at_change_, record what the page had already done when it reported a change,
// which is how the tests check the order of refresh, dialog and report.
class DashboardViewTest : public FlowTest {
  protected:
    // The dashboard in ".", refreshed unless told otherwise; change reports
    // note the dialogs opened so far and the header note.
    std::shared_ptr<DashboardView> open_dashboard(bool refreshed = true) {
        // Pages opened this way work on service_, whose projects stored() can read back. A page
        // over another service leaves no trace in stored().
        return open_dashboard_on(service_, refreshed);
    }
    // Takes the service separately so that a test can put a prepared or refusing store behind the
    // page while keeping the same scripted dialogs and change recording.
    std::shared_ptr<DashboardView> open_dashboard_on(application::ProjectService& service,
                                                     bool refreshed = true) {
        auto page = tk::create<DashboardView>(".", service, theme_);
        page->set_dialogs(dialogs_);
        // Captures a raw pointer on purpose: a shared_ptr to the page inside a callback that the
        // page itself keeps would be an ownership cycle, and the page would never be freed.
        page->set_on_change([this, shown = page.get()] {
            ++changes_;
            // Taken at the moment of the report: 0 means that the report came before the first
            // dialog, 1 that one dialog had already been opened.
            dialogs_at_change_ = dialogs_->calls().size();
            // Reads the label as it is now, so if a page reported before refreshing, the old note
            // would be recorded here and the tests would notice.
            note_at_change_ = note(*shown);
        });
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        if (refreshed) page->refresh();
        // Lets Tk finish the geometry and pending events. Positions from winfo and simulated
        // clicks are only meaningful once the widgets have been laid out.
        tk::Runtime::current().update();
        return page;
    }

    // Goes through the service and not the page, so it adds nothing to changes_. The new project
    // becomes the active one: after creating A and then B, B is active.
    std::string create(const std::string& name) {
        return service_.create_project({.name = name})->id;
    }

    static std::string note(const BaseView& page) { return option(page.header_note(), "-text"); }
    static std::vector<std::string> row_ids(const DashboardView& page) {
        // The empty string names the invisible root item of a Treeview, so this gives the
        // top-level rows in display order. Their item ids are the project identities.
        return tk::call(page.table().tree(), "children", "").strings();
    }
    // The cells come in column order: project, factors, experts, IFAS, EFAS, quadrant. Index 0 is
    // therefore the project name.
    static std::vector<std::string> row(const DashboardView& page, const std::string& id) {
        return tk::call(page.table().tree(), "item", id, "-values").strings();
    }
    static std::vector<std::string> selection(const DashboardView& page) {
        return tk::call(page.table().tree(), "selection").strings();
    }
    // Replaces the whole selection without a mouse event, and update() then delivers the events it
    // causes. Selecting alone does not make the project active; that takes a button or a double
    // click.
    static void select(const DashboardView& page, const std::string& id) {
        tk::call(page.table().tree(), "selection", "set", id);
        tk::Runtime::current().update();
    }
    static CardText card(const StatCard& card) {
        return {option(card.value_label(), "-text"), option(card.hint_label(), "-text")};
    }
    // The order is factors, experts, IFAS, EFAS, and the expected vectors as well as lookups such
    // as at(1) for the expert card depend on it.
    static std::vector<CardText> cards(const DashboardView& page) {
        return {card(page.factor_card()), card(page.expert_card()), card(page.ifas_card()),
                card(page.efas_card())};
    }

    // The projects as a fresh load of projects.json sees them.
    std::vector<domain::Project> stored() const {
        // Builds a new repository on each call, so the result comes from the file on disk and
        // cannot be satisfied by what service_ merely holds in memory.
        return infrastructure::repositories::JsonProjectRepository(store_file_).list_all();
    }
    // Keeps the order of the file and any repeated names, so loading the sample twice yields its
    // name twice.
    std::vector<std::string> stored_project_names() const {
        std::vector<std::string> names;
        for (const domain::Project& p : stored())
            names.push_back(p.name);
        return names;
    }

    // Overwritten by each report, so it only tells about the latest one.
    std::string note_at_change_;
};

// After a refresh without projects the two counts read 0 with a hint, while the two scores stay a
// dash. Before the first refresh all four cards are dashes with empty hints, so the two states can
// be told apart.
const std::vector<CardText> NO_PROJECT_CARDS{
    {"0", "belum ada proyek"}, {"0", "belum ada proyek"}, {"\u2014", ""}, {"\u2014", ""}};

// --- Layout and the state without projects ------------------------------------

TEST_F(DashboardViewTest, LaysOutHeaderCardsBarAndTableInOneColumn) {
    // Left unrefreshed so that the texts set while the page is built are still visible.
    auto page = open_dashboard(false);
    EXPECT_EQ(note(*page), "Kelola proyek SWOT Anda di sini") << "until the first refresh";
    EXPECT_EQ(cards(*page), std::vector<CardText>(4, {"\u2014", ""}));
    EXPECT_EQ(option(page->header_title(), "-text"), "Dasbor");
    EXPECT_TRUE(page->guide_button()) << "the page has a guide";

    // Tk lists the most recently managed widget first, so the table is at 0, the button bar at 1,
    // the cards' frame at 2 and the header at 3.
    const std::vector<std::string> rows = tk::call("grid", "slaves", page->path()).strings();
    ASSERT_EQ(rows.size(), 4u);  // newest first
    const std::string stats = rows[2];
    const std::string bar = rows[1];
    EXPECT_EQ(rows[0], page->table().path());
    EXPECT_EQ(placement("grid", stats, "-row"), "1");
    // A pair is top then bottom: 16 pixels above the cards and none below, since the bar brings
    // its own 16 above it.
    EXPECT_EQ(placement("grid", stats, "-pady"), "16 0");
    EXPECT_EQ(placement("grid", bar, "-row"), "2");
    EXPECT_EQ(placement("grid", bar, "-pady"), "16 8");
    EXPECT_EQ(placement("grid", page->table().path(), "-row"), "3");
    EXPECT_EQ(placement("grid", page->table().path(), "-sticky"), "nesw");
    // A row with weight takes up spare height, so the table grows when the window does.
    EXPECT_EQ(tk::call("grid", "rowconfigure", page->path(), 3, "-weight").to_int(), 1);

    // The cards: equal columns, titles and accents.
    const Palette& c = theme_.colors();
    // Listed in column order, because the loop index below is also the expected grid column. The
    // accent is looked for on the value label.
    const std::vector<std::pair<const StatCard*, std::pair<std::string, std::string>>> expected{
        {&page->factor_card(), {"Jumlah Faktor", c.primary}},
        {&page->expert_card(), {"Jumlah Ahli", "#0ea5e9"}},
        {&page->ifas_card(), {"IFAS", "#10b981"}},
        {&page->efas_card(), {"EFAS", "#f59e0b"}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [card, text] = expected[i];
        EXPECT_EQ(option(card->title_label(), "-text"), text.first);
        EXPECT_EQ(option(card->value_label(), "-fg"), text.second);
        EXPECT_EQ(placement("grid", card->path(), "-column"), std::to_string(i));
        // Only the cards after the first have a left gap, which puts 8 pixels between neighbours
        // and leaves the row flush with the page edge.
        EXPECT_EQ(placement("grid", card->path(), "-padx"), i == 0 ? "0" : "8 0");
        // Grid columns that share a uniform group get widths in strict proportion to their
        // weights, so a long value cannot widen one card at the cost of the others.
        EXPECT_EQ(tk::call("grid", "columnconfigure", stats, i, "-uniform").str(), "stat");
    }

    // The bar reads left to right: its caption, then the buttons in reverse
    // order of packing, the primary "Proyek Baru" at the right edge.
    const std::vector<const IconButton*> left_to_right{&page->sample_button(),
                                                       &page->delete_button(), &page->edit_button(),
                                                       &page->open_button(), &page->new_button()};
    const std::vector<std::string> captions{"Muat Contoh", "Hapus", "Ubah", "Jadikan Aktif",
                                            "Proyek Baru"};
    // pack lists its widgets in packing order, oldest first, so index 0 is the caption. The
    // buttons cannot be checked the same way, because their packing order runs opposite to what is
    // seen.
    const std::string caption = tk::call("pack", "slaves", bar).strings().at(0);
    EXPECT_EQ(option(caption, "-text"), "Daftar Proyek");
    // Starts at the caption, and each button must then begin strictly further right than the
    // widget before it. Screen positions are compared, so the check holds whatever the font widths
    // are.
    int x = tk::call("winfo", "rootx", caption).to_int();
    for (std::size_t i = 0; i < left_to_right.size(); ++i) {
        EXPECT_EQ(probe::button_text(*left_to_right[i]), captions[i]);
        const int next = tk::call("winfo", "rootx", left_to_right[i]->path()).to_int();
        EXPECT_LT(x, next) << captions[i];
        x = next;
    }
    EXPECT_EQ(option(page->new_button().path(), "-bg"),
              button_colors(c, ButtonKind::Primary).background);
    EXPECT_EQ(option(page->delete_button().path(), "-bg"),
              button_colors(c, ButtonKind::Danger).background);
    EXPECT_EQ(option(page->open_button().path(), "-bg"),
              button_colors(c, ButtonKind::Default).background);

    const std::string tree = page->table().tree();
    EXPECT_EQ(tk::call(tree, "cget", "-height").to_int(), 10);
    std::vector<std::string> headings;
    // Joins heading and anchor into one string per column, as in "Faktor center", so a wrong text,
    // alignment or column order shows up in one comparison.
    for (const std::string& column : tk::call(tree, "cget", "-columns").strings())
        headings.push_back(tk::call(tree, "heading", column, "-text").str() + " " +
                           tk::call(tree, "column", column, "-anchor").str());
    EXPECT_EQ(headings, (std::vector<std::string>{"Proyek w", "Faktor center", "Ahli center",
                                                  "IFAS center", "EFAS center", "Kuadran w"}))
        << "the widths stretch with the page";
}

// The counterpart of the unrefreshed state in the layout test: here a refresh has run and found
// nothing to show.
TEST_F(DashboardViewTest, WithoutProjectsTheTableIsEmptyAndTheCardsSayNoProject) {
    auto page = open_dashboard();
    EXPECT_TRUE(row_ids(*page).empty());
    EXPECT_TRUE(selection(*page).empty());
    EXPECT_EQ(cards(*page), NO_PROJECT_CARDS);
    EXPECT_EQ(note(*page), "Belum ada proyek aktif");
}

TEST_F(DashboardViewTest, ActionsOnTheSelectionFirstAskForOne) {
    create("Proyek A");
    auto page = open_dashboard();
    // Needed because the refresh has selected the row of the active project. The empty list clears
    // that selection, and without this step the buttons would act on Proyek A.
    tk::call(page->table().tree(), "selection", "set", tk::List{});
    const std::vector<std::pair<const IconButton*, std::string>> cases{
        {&page->open_button(), "Pilih proyek yang akan dibuka."},
        {&page->edit_button(), "Pilih proyek yang akan diubah."},
        {&page->delete_button(), "Pilih proyek yang akan dihapus."}};
    std::vector<Shown> expected;
    // Each click must add exactly one message, in this order; the lists are compared once after
    // the loop.
    for (const auto& [button, message] : cases) {
        gui::click(button->path());
        expected.push_back({"Belum dipilih", message});
    }
    EXPECT_EQ(dialogs_->errors(), expected);
    // Three errors out of three calls proves that no form and no confirmation was opened as well.
    EXPECT_EQ(dialogs_->calls().size(), cases.size()) << "nothing but the guard's dialog";
    EXPECT_EQ(changes_, 0);
    EXPECT_EQ(stored_project_names(), std::vector<std::string>{"Proyek A"});
}

// The identity serves as the Treeview item id, and Tk refuses to insert an id that already exists,
// so the second project has to be passed over for the refresh to reach the third.
TEST_F(DashboardViewTest, TwoStoredProjectsWithOneIdentityGiveOneRowTheFirst) {
    // A hand-edited project file: the table can hold one row per identity.
    application::ProjectService service(
        std::make_shared<test_support::InMemoryProjectRepository>(std::vector<domain::Project>{
            domain::Project("0000000a", "Pertama"), domain::Project("0000000a", "Kedua"),
            domain::Project("0000000b", "Lain")}),
        {.identity_source = test_support::identity_source()});
    auto page = open_dashboard_on(service);
    // Three stored projects give two rows, and the one after the duplicate is still listed.
    EXPECT_EQ(row_ids(*page), (std::vector<std::string>{"0000000a", "0000000b"}));
    EXPECT_EQ(row(*page, "0000000a").at(0), "Pertama");
    EXPECT_EQ(note(*page), "Proyek aktif: Pertama");
}

// --- The sample ---------------------------------------------------------------

TEST_F(DashboardViewTest, LoadingTheSampleShowsItStoresItAndTellsTheUserLast) {
    auto page = open_dashboard();
    gui::click(page->sample_button().path());

    const std::vector<std::string> ids = row_ids(*page);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(row(*page, ids[0]),
              (std::vector<std::string>{SAMPLE, "12", "2", "2.50", "2.92", "Agresif (SO)"}));
    // The row of the new project is selected by the refresh, with no click on the table.
    EXPECT_EQ(selection(*page), ids);
    EXPECT_EQ(cards(*page), (std::vector<CardText>{{"12", "1\u20134 (baku IFAS/EFAS)"},
                                                   {"2", "Rata-rata aritmatik"},
                                                   {"2.50", "\u03a3S + \u03a3W"},
                                                   {"2.92", "\u03a3O + \u03a3T"}}));
    EXPECT_EQ(note(*page), "Proyek aktif: " + SAMPLE);

    EXPECT_EQ(changes_, 1);
    // Had the report come first, the note recorded here would still be "Belum ada proyek aktif".
    EXPECT_EQ(note_at_change_, "Proyek aktif: " + SAMPLE) << "refreshed before the report";
    EXPECT_EQ(dialogs_at_change_, 0u) << "the information comes after the report";
    ASSERT_EQ(dialogs_->calls().size(), 1u);
    EXPECT_EQ(dialogs_->calls().back().kind, DialogKind::Info);
    EXPECT_EQ(dialogs_->calls().back().parent, page->path());
    EXPECT_EQ(dialogs_->infos(), (std::vector<Shown>{{"Data contoh dimuat", SAMPLE_INFO}}));

    // Loaded again from the file, so this shows that the project with its 12 factors and 2 experts
    // was really written under the identity of the row.
    const std::vector<domain::Project> projects = stored();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0].id, ids[0]);
    EXPECT_EQ(projects[0].name, SAMPLE);
    EXPECT_EQ(projects[0].factors.size(), 12u);
    EXPECT_EQ(projects[0].experts.size(), 2u);
}

TEST_F(DashboardViewTest, TheSampleTwiceGivesTwoProjectsTheSecondActive) {
    auto page = open_dashboard();
    gui::click(page->sample_button().path());
    gui::click(page->sample_button().path());
    const std::vector<std::string> ids = row_ids(*page);
    ASSERT_EQ(ids.size(), 2u);
    // The names are equal, so only the identities keep the two rows apart.
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(row(*page, ids[0]).at(0), SAMPLE);
    EXPECT_EQ(row(*page, ids[1]).at(0), SAMPLE);
    EXPECT_EQ(selection(*page), std::vector<std::string>{ids[1]});
    EXPECT_EQ(service_.active_project_id(), ids[1]);
    EXPECT_EQ(stored_project_names(), (std::vector<std::string>{SAMPLE, SAMPLE}));
    EXPECT_EQ(changes_, 2);
}

// Loading the sample takes several saves and is not undone as a whole, so the page has to refresh
// and report after a failure too.
TEST_F(DashboardViewTest, ASampleRefusedMidwayStillShowsThePartThatIsActive) {
    // The fourth save (the third factor's) is refused: the project and two
    // factors are stored, the third factor is in memory only.
    application::ProjectService service(std::make_shared<RefusingStore>(4),
                                        {.identity_source = test_support::identity_source()});
    auto page = open_dashboard_on(service);
    gui::click(page->sample_button().path());

    // The message is the text of the AppError thrown by the store, passed on unchanged.
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Gagal memuat contoh", "Penyimpanan menolak proyek"}}));
    EXPECT_TRUE(dialogs_->infos().empty());
    const std::vector<std::string> ids = row_ids(*page);
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(row(*page, ids[0]).at(0), SAMPLE);
    EXPECT_EQ(selection(*page), ids);
    EXPECT_EQ(note(*page), "Proyek aktif: " + SAMPLE);
    // Compared with the service's own count, not a fixed number, because the factor whose save was
    // refused is still in memory. What matters is that the card agrees with the service.
    EXPECT_EQ(card(page->factor_card()).value,
              std::to_string(service.list_projects().at(0).factor_count));
    EXPECT_EQ(changes_, 1) << "the main window's summary follows the active project";
    // The successful load reports with no dialog opened yet; the failed one reports after its
    // error dialog, hence 1 here.
    EXPECT_EQ(dialogs_at_change_, 1u) << "after the error dialog";
}

// --- New, open, edit ----------------------------------------------------------

TEST_F(DashboardViewTest, ANewProjectComesFromTheFormAndIsAppendedActive) {
    // With one project already there, the new one is expected at index 1, which shows that it is
    // appended and not put in front.
    create("Proyek A");
    auto page = open_dashboard();
    // The answer must be set before the click, because the click opens the form and uses the
    // answer at once. Choices are given as codes such as "1-5", not as the labels shown.
    dialogs_->answer_form({{"name", "Proyek B"},
                           {"description", "Toko kopi"},
                           {"rating_scale", "1-5"},
                           {"aggregation_method", "terbobot"},
                           {"weight_input_mode", "manual"}});
    gui::click(page->new_button().path());

    const gui::DialogCall& form = dialogs_->calls().at(0);
    EXPECT_EQ(form.kind, DialogKind::Form);
    EXPECT_EQ(form.title, "Proyek Baru");
    // Each option pairs the code that the form returns with the label that the user sees. The
    // initial values are also checked: 1-4, aritmatik and relatif.
    const std::vector<FieldSpec> expected{
        {.key = "name", .label = "Nama proyek", .value = "", .required = true},
        {.key = "description", .label = "Deskripsi", .kind = FieldKind::Multiline, .value = ""},
        {.key = "rating_scale",
         .label = "Skala penilaian",
         .kind = FieldKind::Combo,
         .value = "1-4",
         .options = {{"1-4", "1\u20134 (baku IFAS/EFAS)"},
                     {"1-5", "1\u20135 (Likert)"},
                     {"1-10", "1\u201310"}}},
        {.key = "aggregation_method",
         .label = "Metode agregasi",
         .kind = FieldKind::Combo,
         .value = "aritmatik",
         .options = {{"aritmatik", "Rata-rata aritmatik"},
                     {"geometris", "Rata-rata geometris"},
                     {"terbobot", "Rata-rata terbobot keahlian"}}},
        {.key = "weight_input_mode",
         .label = "Mode input bobot",
         .kind = FieldKind::Combo,
         .value = "relatif",
         .options = {{"relatif", "Relatif (normalisasi otomatis)"}, {"manual", "Desimal manual"}}}};
    EXPECT_EQ(form.fields, expected);

    const std::vector<std::string> ids = row_ids(*page);
    ASSERT_EQ(ids.size(), 2u);
    // Without factors both scores are 0.00, and the quadrant column reads Agresif (SO) for that
    // case.
    EXPECT_EQ(row(*page, ids[1]),
              (std::vector<std::string>{"Proyek B", "0", "0", "0.00", "0.00", "Agresif (SO)"}));
    EXPECT_EQ(selection(*page), std::vector<std::string>{ids[1]});
    // The first two hints follow the chosen scale and aggregation method, so they differ from the
    // sample's although the counts are 0. The scores are 0.00 and not dashes, because there is an
    // active project.
    EXPECT_EQ(cards(*page), (std::vector<CardText>{{"0", "1\u20135 (Likert)"},
                                                   {"0", "Rata-rata terbobot keahlian"},
                                                   {"0.00", "\u03a3S + \u03a3W"},
                                                   {"0.00", "\u03a3O + \u03a3T"}}));
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek B");
    EXPECT_EQ(changes_, 1);

    const std::vector<domain::Project> projects = stored();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[1].name, "Proyek B");
    EXPECT_EQ(projects[1].description, "Toko kopi");
    EXPECT_EQ(projects[1].rating_scale, domain::RatingScale::SKALA_1_5);
    EXPECT_EQ(projects[1].aggregation_method, domain::AggregationMethod::TERBOBOT);
    EXPECT_EQ(projects[1].weight_input_mode, domain::WeightInputMode::MANUAL);
}

TEST_F(DashboardViewTest, ANewProjectThatCannotBeSavedShowsGagalMenyimpan) {
    create("Proyek A");
    auto page = open_dashboard();
    // Only the scale varies, so the first failure below can only come from its code.
    const auto answer = [](const char* scale) {
        return FormValues{{"name", "Proyek B"},
                          {"description", ""},
                          {"rating_scale", scale},
                          {"aggregation_method", "aritmatik"},
                          {"weight_input_mode", "relatif"}};
    };
    dialogs_->answer_form(answer("1-7"));  // a code that names no scale
    gui::click(page->new_button().path());
    // Broken only after the first attempt, so the first error comes from the bad scale and the
    // second, with valid answers, from writing the file.
    break_store();
    dialogs_->answer_form(answer("1-4"));
    gui::click(page->new_button().path());

    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].title, "Gagal menyimpan");
    EXPECT_THAT(errors[0].message, HasSubstr("1-7"));
    EXPECT_EQ(errors[1].title, "Gagal menyimpan");
    // The system's own error text reaches the user inside the message.
    EXPECT_THAT(errors[1].message, HasSubstr("Not a directory"));
    EXPECT_EQ(row_ids(*page).size(), 1u);
    // The service is asked too: the project that could not be saved must not linger in memory,
    // where a later refresh would show it.
    EXPECT_EQ(service_.list_projects().size(), 1u);
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek A");
    EXPECT_EQ(changes_, 0);
}

// Button, repeated button, double click on a row and double click on a heading each give one
// report, so changes_ runs from 1 to 4.
TEST_F(DashboardViewTest, MakingAProjectActiveByButtonAndDoubleClick) {
    const std::string a = create("Proyek A");
    const std::string b = create("Proyek B");
    auto page = open_dashboard();
    // Proyek B was created last and is therefore active, so choosing A below is a real change.
    EXPECT_EQ(selection(*page), std::vector<std::string>{b});

    select(*page, a);
    gui::click(page->open_button().path());
    EXPECT_EQ(service_.active_project_id(), a);
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek A");
    EXPECT_EQ(changes_, 1);

    gui::click(page->open_button().path());  // already active: refreshed and reported again
    EXPECT_EQ(changes_, 2);

    gui::double_click_row(page->table().tree(), b);
    EXPECT_EQ(service_.active_project_id(), b);
    EXPECT_EQ(selection(*page), std::vector<std::string>{b});
    EXPECT_EQ(changes_, 3);

    // On a heading it acts on the current selection: the active row.
    for (int i = 0; i < 2; ++i) {
        // A y of 5 lies within the heading row at the top of the table. Two press and release
        // pairs at the same spot make Tk recognise a double click.
        tk::call("event", "generate", page->table().tree(), "<ButtonPress-1>", "-x", 30, "-y", 5);
        tk::call("event", "generate", page->table().tree(), "<ButtonRelease-1>", "-x", 30, "-y", 5);
    }
    tk::Runtime::current().update();
    EXPECT_EQ(service_.active_project_id(), b);
    EXPECT_EQ(changes_, 4);
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(stored_project_names(), (std::vector<std::string>{"Proyek A", "Proyek B"}))
        << "choosing writes nothing else";
}

TEST_F(DashboardViewTest, EditingMakesTheProjectActiveFirstAndSavesTheForm) {
    const std::string a = create("Proyek A");
    // Acts on the active project, so it has to run before Proyek B is created. All three choices
    // differ from the form's defaults, so the preset values checked below can only come from the
    // project.
    service_.update_project({.name = "Proyek A",
                             .description = "Lama",
                             .rating_scale = domain::RatingScale::SKALA_1_10,
                             .aggregation_method = domain::AggregationMethod::GEOMETRIS,
                             .weight_input_mode = domain::WeightInputMode::MANUAL});
    const std::string b = create("Proyek B");
    auto page = open_dashboard();
    select(*page, a);
    std::optional<std::string> active_while_asked;
    // Runs while the form is open. Looking at the active project only after the click could not
    // tell whether it changed before or after the form was asked.
    dialogs_->during_next_call([&] { active_while_asked = service_.active_project_id(); });
    dialogs_->answer_form({{"name", "Proyek A2"},
                           {"description", "Baru"},
                           {"rating_scale", "1-4"},
                           {"aggregation_method", "terbobot"},
                           {"weight_input_mode", "relatif"}});
    gui::click(page->edit_button().path());

    EXPECT_EQ(active_while_asked, a);
    const gui::DialogCall& form = dialogs_->calls().at(0);
    EXPECT_EQ(form.title, "Ubah Proyek");
    // Collects the initial values in field order: name, description, scale, method, weight mode.
    std::vector<FieldValue> preset;
    for (const FieldSpec& field : form.fields)
        preset.push_back(field.value);
    EXPECT_EQ(preset, (std::vector<FieldValue>{"Proyek A", "Lama", "1-10", "geometris", "manual"}));

    // The row is looked up by the old identity, so a rename keeps the project's id.
    EXPECT_EQ(row(*page, a).at(0), "Proyek A2");
    EXPECT_EQ(selection(*page), std::vector<std::string>{a});
    EXPECT_EQ(cards(*page).at(1), (CardText{"0", "Rata-rata terbobot keahlian"}));
    EXPECT_EQ(changes_, 1);
    const std::vector<domain::Project> projects = stored();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0].name, "Proyek A2");
    EXPECT_EQ(projects[0].description, "Baru");
    EXPECT_EQ(projects[0].rating_scale, domain::RatingScale::SKALA_1_4);
    EXPECT_EQ(projects[0].aggregation_method, domain::AggregationMethod::TERBOBOT);
    EXPECT_EQ(projects[0].weight_input_mode, domain::WeightInputMode::RELATIF);
    // The edited project keeps its first place in the file and Proyek B remains second.
    EXPECT_EQ(projects[1].id, b);
}

// Edit makes the selected project active before it asks, and neither a cancel nor a failed save
// takes that back. The page must therefore refresh and report in both cases, or its note and the
// main window would name the former project.
TEST_F(DashboardViewTest, ACancelledOrFailedEditStillShowsTheProjectNowActive) {
    const std::string a = create("Proyek A");
    const std::string b = create("Proyek B");
    auto page = open_dashboard();
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek B");

    select(*page, a);
    dialogs_->cancel_form();
    gui::click(page->edit_button().path());
    EXPECT_EQ(service_.active_project_id(), a);
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek A");
    EXPECT_EQ(selection(*page), std::vector<std::string>{a});
    EXPECT_EQ(changes_, 1) << "the main window's summary names Proyek A too";
    EXPECT_EQ(note_at_change_, "Proyek aktif: Proyek A");

    select(*page, b);
    // Broken after the first half, so the cancelled edit runs on a working store and only this
    // save fails.
    break_store();
    dialogs_->answer_form({{"name", "Proyek B2"},
                           {"description", ""},
                           {"rating_scale", "1-4"},
                           {"aggregation_method", "aritmatik"},
                           {"weight_input_mode", "relatif"}});
    gui::click(page->edit_button().path());
    ASSERT_EQ(dialogs_->errors().size(), 1u);
    EXPECT_EQ(dialogs_->errors()[0].title, "Gagal menyimpan");
    EXPECT_EQ(service_.active_project_id(), b);
    EXPECT_EQ(selection(*page), std::vector<std::string>{b});
    EXPECT_EQ(changes_, 2);
    // No dialog was opened after the report, so the form and the error dialog both came before it.
    EXPECT_EQ(dialogs_at_change_, dialogs_->calls().size()) << "after the error dialog";
    EXPECT_EQ(note_at_change_, note(*page));
}

TEST_F(DashboardViewTest, EditingAProjectThatVanishedEndsSilently) {
    const std::string a = create("Proyek A");
    create("Proyek B");
    auto page = open_dashboard();
    select(*page, a);
    // Deleted behind the page's back and without a refresh, so the row of Proyek A can still be
    // selected and the button finds a project that no longer exists.
    service_.delete_project(a);  // gone from the service, still listed
    gui::click(page->edit_button().path());
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(changes_, 0);
}

// --- Delete -------------------------------------------------------------------

TEST_F(DashboardViewTest, DeletingTheActiveProjectActivatesTheFirstRemainingOne) {
    const std::string a = create("Proyek A");
    const std::string b = create("Proyek B");
    const std::string c = create("Proyek C");
    // Proyek C would be active otherwise. With the middle one active, its removal shows that the
    // first project takes over and not the one that followed it.
    service_.set_active_project(b);
    auto page = open_dashboard();

    select(*page, b);
    // A refused confirmation must leave the rows alone and send no report.
    dialogs_->answer_confirm(false);
    gui::click(page->delete_button().path());
    EXPECT_EQ(row_ids(*page).size(), 3u);
    EXPECT_EQ(changes_, 0);

    dialogs_->answer_confirm(true);
    gui::click(page->delete_button().path());
    // Holds both confirmations, the refused one at 0 and the accepted one at 1.
    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::Confirm);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].title, "Hapus proyek");
    EXPECT_EQ(asked[1].message, "Hapus proyek 'Proyek B' beserta seluruh faktornya?");
    EXPECT_TRUE(asked[1].confirm.danger);
    EXPECT_EQ(row_ids(*page), (std::vector<std::string>{a, c}));
    EXPECT_EQ(service_.active_project_id(), a);
    EXPECT_EQ(selection(*page), std::vector<std::string>{a});
    EXPECT_EQ(note(*page), "Proyek aktif: Proyek A");
    EXPECT_EQ(stored_project_names(), (std::vector<std::string>{"Proyek A", "Proyek C"}));
    EXPECT_EQ(changes_, 1);

    // A project that is not active: the active one stays.
    select(*page, c);
    dialogs_->answer_confirm(true);
    gui::click(page->delete_button().path());
    EXPECT_EQ(service_.active_project_id(), a);
    EXPECT_EQ(selection(*page), std::vector<std::string>{a});

    // The last one: back to the state without projects.
    dialogs_->answer_confirm(true);
    // No selection is set first: the refresh after the previous deletion has already selected
    // Proyek A.
    gui::click(page->delete_button().path());
    EXPECT_TRUE(row_ids(*page).empty());
    EXPECT_EQ(cards(*page), NO_PROJECT_CARDS);
    EXPECT_EQ(note(*page), "Belum ada proyek aktif");
    EXPECT_TRUE(stored().empty());
    // Three confirmed deletions, one report each; the refused one is not counted.
    EXPECT_EQ(changes_, 3);
}

// --- Guide --------------------------------------------------------------------

TEST_F(DashboardViewTest, TheGuideHasThirteenBlocksWithTheSharedTablesLast) {
    auto page = open_dashboard();
    const GuideBlocks blocks = page->guide_blocks();
    using enum GuideBlockKind;
    // The kinds are compared as one sequence, which fixes the number of blocks and their order for
    // the indexes used below.
    std::vector<GuideBlockKind> kinds;
    for (const GuideBlock& block : blocks)
        kinds.push_back(block.kind);
    EXPECT_EQ(kinds, (std::vector<GuideBlockKind>{Heading, Paragraph, Heading, Paragraph, Paragraph,
                                                  Heading, Paragraph, Heading, Table, Heading,
                                                  Table, Heading, Table}));
    EXPECT_EQ(blocks[0].text, "Urutan pengerjaan yang disarankan");
    EXPECT_EQ(blocks[4].text,
              "Klik ganda pada satu baris tabel sama dengan menekan Jadikan Aktif.");
    EXPECT_EQ(blocks[8].headers, (std::vector<std::string>{"Kolom", "Arti"}));
    // One row for each of the six table columns, so a new column in the table also needs a line in
    // the guide.
    ASSERT_EQ(blocks[8].rows.size(), 6u);
    EXPECT_EQ(blocks[8].rows[5],
              (std::vector<std::string>{"Kuadran",
                                        "Posisi strategi hasil perhitungan, misalnya "
                                        "Agresif (SO)."}));
    EXPECT_EQ(blocks[9].text, "Kategori faktor SWOT");
    // Compared with the shared constant, so the page must show that table as it is and not a copy
    // that could drift from it.
    EXPECT_EQ(blocks[10], KATEGORI_BLOCK);
    EXPECT_EQ(blocks[11].text, "Istilah hasil perhitungan");
    EXPECT_EQ(blocks[12], ISTILAH_BLOCK);

    // Gives the path of the opened window, or nothing when there is no guide to show; the path is
    // then used to find the dialog.
    const std::optional<std::string> window = page->show_guide();
    ASSERT_TRUE(window);
    EXPECT_EQ(tk::call("wm", "title", *window).str(), "Panduan \u2014 Dasbor");
    auto guide = tk::widget_at<PageGuide>(*window);
    ASSERT_TRUE(guide && guide->intro_label());
    EXPECT_EQ(option(*guide->intro_label(), "-text"),
              "Dasbor adalah titik awal pemakaian aplikasi: di sini proyek SWOT dibuat, "
              "diaktifkan, dan dilihat ringkasannya.");
}

// --- The real dialogs ----------------------------------------------------------

TEST_F(DashboardViewTest, TheRealFormMakesAProjectAndTheRealInformationFollowsTheSample) {
    auto page = open_dashboard();
    // Replaces the scripted dialogs that open_dashboard set, so from here on the clicks open real
    // windows and dialogs_ records nothing.
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    // The first callable opens the dialog, and its click does not return until the dialog is
    // closed. The second one works on the open window and has to close it, here with the confirm
    // button.
    EXPECT_TRUE(gui::run_modal([&] { gui::click(page->new_button().path()); },
                               [&](const std::string& window) {
                                   auto form = tk::widget_at<FormDialog>(window);
                                   ASSERT_TRUE(form);
                                   EXPECT_EQ(tk::call("wm", "title", window).str(), "Proyek Baru");
                                   // The real combo box holds the label and not the code. The
                                   // method is set by its label as well, and the stored GEOMETRIS
                                   // below shows that the form turns it back into a code.
                                   EXPECT_EQ(tk::call(form->widget("rating_scale"), "get").str(),
                                             "1\u20134 (baku IFAS/EFAS)");
                                   gui::type(form->widget("name"), "Kedai Kopi");
                                   tk::call(form->widget("aggregation_method"), "set",
                                            "Rata-rata geometris");
                                   gui::click(form->confirm_button()->path());
                               }));
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].name, "Kedai Kopi");
    EXPECT_EQ(stored()[0].aggregation_method, domain::AggregationMethod::GEOMETRIS);
    EXPECT_EQ(note(*page), "Proyek aktif: Kedai Kopi");

    EXPECT_TRUE(gui::run_modal(
        [&] { gui::click(page->sample_button().path()); },
        [&](const std::string& window) {
            const probe::Shown shown = probe::shown(window);
            EXPECT_EQ(shown.title, "Data contoh dimuat");
            EXPECT_EQ(shown.message, SAMPLE_INFO);
            EXPECT_EQ(note(*page), "Proyek aktif: " + SAMPLE) << "refreshed behind the dialog";
            // Presses the last button of the message, which closes it and lets the click on the
            // sample button return.
            gui::click(probe::message_dialog(window)->buttons().back()->path());
        }));
    // One row from the form and one from the sample, matching the two reports.
    EXPECT_EQ(row_ids(*page).size(), 2u);
    EXPECT_EQ(changes_, 2);
}

// --- Screenshots ---------------------------------------------------------------

TEST_F(DashboardViewTest, EmptyAndWithTheSampleInBothThemes) {
    // With TRALVO_SHOT_DIR set, screenshots of each theme, for people to look at.
    const char* dir = std::getenv("TRALVO_SHOT_DIR");
    for (const ThemeMode mode : THEME_MODES) {
        // Applied before the page is created, so its widgets are built in the colours of this
        // theme.
        theme_.apply(mode);
        auto page = open_dashboard();
        const auto shot = [&](const std::string& state) {
            // An unset variable and an empty one both skip the picture, while the rest of the test
            // still runs in each theme.
            if (!dir || !*dir) return;
            // Does nothing if the directory already exists, so it can be called for each shot.
            std::filesystem::create_directories(dir);
            const auto file = std::filesystem::path(dir) /
                              ("dashboard-" + state + "-" + std::string(code(mode)) + ".png");
            EXPECT_TRUE(gui::screenshot(".", file.string())) << file;
        };
        shot("empty");
        gui::click(page->sample_button().path());
        EXPECT_EQ(row_ids(*page).size(), 1u);
        shot("sample");
        // Puts the service back to no projects, so the next theme also starts with an empty page
        // and ends with exactly one row. The sample has just become active, so there is an
        // identity to take.
        service_.delete_project(*service_.active_project_id());
        // Removes the page from the main window; otherwise the page of the next theme would be
        // packed beside it and both would appear in the picture.
        page->destroy();
    }
    // Leaves the theme in a fixed mode, whichever mode THEME_MODES ends with.
    theme_.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
