// An example page written the way pages are meant to be written: the
// builders for its widgets, Dialogs for every dialog, attempt for the
// catch of its action. It lists the experts of the active project, filters
// them by the text typed in its bar, and adds one through the form flow.
// The tests drive it with the scripted dialogs, and once with the real form.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/dialogs/page_dialogs.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/flows/page_action.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"
#include "tralvo/presentation/widgets/icon_button.hpp"
#include "tralvo/text/number_format.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/identity_source.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;

// --- The page ---------------------------------------------------------------

const std::vector<ColumnDef> EXPERT_COLUMNS{{"name", "Nama Ahli", 260, "w"},
                                            {"weight", "Bobot", 90, "center"}};

// The page keeps no list of its own: typing in the bar and a successful add both end in refresh(),
// which rebuilds the table from the service. The widgets that refresh() and note() rely on are set
// in build(), so a page is made with tk::create, as the tests do, and not by calling the
// constructor alone.
class ExpertsExample : public tk::Widget {
  public:
    // The service and the theme are held by reference and must outlive the page; the dialogs are
    // shared, so a caller may drop its own pointer.
    ExpertsExample(const std::string& parent, application::ProjectService& service, Theme& theme,
                   std::shared_ptr<Dialogs> dialogs)
        : tk::Widget(tk::new_path(parent)),
          service_(service),
          theme_(theme),
          dialogs_(std::move(dialogs)) {
        tk::call("frame", path(), "-bg", theme_.colors().bg);
    }

    // Starts as a no-op so that on_add() can call it without a check, since calling an empty
    // std::function throws. It runs after a saved expert, not after a filter change.
    std::function<void()> on_change = [] {};

    // Clearing comes before the project check, so a page without an active project shows an empty
    // table and not the rows of an earlier state.
    void refresh() {
        table_->clear();
        if (!service_.has_active_project()) {
            set_note("Belum ada proyek aktif");
            return;
        }
        std::size_t shown = 0;
        for (const application::ExpertDTO& expert : service_.list_experts()) {
            // The match is a case-sensitive substring anywhere in the name: "Sa" keeps "Sari" and
            // "Sarah" but drops "Budi", and "sa" would drop all three. An empty filter is found at
            // position 0 of any name, so every expert stays.
            if (expert.name.find(filter_.get()) == std::string::npos) continue;
            // The expert's id becomes the row's id in the tree, which lets a caller look up a cell
            // by expert.
            table_->add(expert.id, {expert.name, text::format_general(expert.weight)});
            ++shown;
        }
        // Counts the rows that passed the filter, not the experts of the project: two matches out
        // of three give "2 ahli".
        set_note(std::to_string(shown) + " ahli");
    }

    const std::string& note() const { return note_; }
    const DataTable& table() const { return *table_; }
    const IconButton& add_button() const { return *add_; }
    const std::string& filter_entry() const { return filter_entry_; }

  private:
    // Three grid rows: the header with title and note, the bar with filter and button, and the
    // table. The data is left out here, so the creator calls refresh() once afterwards.
    void build() override {
        configure_column(path(), 0, {.weight = 1});
        const std::string header = themed_frame(path());
        grid(header, {.row = 0, .sticky = Sticky::EW});
        pack(themed_label(header, TextStyle::Title, "Ahli"), {.side = Side::Left});
        // Holds the label's window path, not its text; set_note() configures the label through
        // this path.
        note_ = themed_label(header, TextStyle::Subtitle);
        pack(note_, {.side = Side::Right, .pady = {6, 0}});

        const std::string bar = themed_frame(path());
        grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
        pack(themed_label(bar, TextStyle::Subtitle, "Cari"), {.side = Side::Left, .padx = {0, 6}});
        filter_entry_ = entry(bar, filter_, {.width = 20});
        pack(filter_entry_, {.side = Side::Left});
        add_ = tk::create<IconButton>(
            bar, theme_, guarded([this] { on_add(); }),
            IconButtonOptions{
                .glyph = glyph("add", path()), .text = "Tambah", .kind = ButtonKind::Primary});
        pack(add_->path(), {.side = Side::Right});

        table_ =
            tk::create<DataTable>(path(), theme_, EXPERT_COLUMNS, DataTableOptions{.height = 8});
        grid(table_->path(), {.row = 2, .sticky = Sticky::NSEW});
        // Only the table's row has weight, so extra height goes to the table while the header and
        // the bar keep their natural height.
        configure_row(path(), 2, {.weight = 1});
        // Hooked up last because refresh() dereferences table_, which is null until the lines
        // above have run.
        filter_.on_write(guarded([this] { refresh(); }));
    }

    void set_note(const std::string& text) { tk::call(note_, "configure", "-text", text); }

    // Each early return leaves the table and the listener untouched. The project is checked at
    // click time, so a project created after the page was built is noticed without a refresh.
    void on_add() {
        if (!service_.has_active_project()) {
            dialogs_->show_error(path(), "Belum ada proyek", "Buat proyek dahulu di Dasbor.");
            return;
        }
        // This call waits for the user, and the rest of the application can change meanwhile, even
        // destroy this page. The weight starts at 1.0, so typing a name is enough to confirm.
        const std::optional<FormValues> values =
            dialogs_->open_form(path(), "Ahli Baru",
                                {{.key = "name", .label = "Nama ahli", .required = true},
                                 {.key = "weight",
                                  .label = "Bobot keahlian",
                                  .kind = FieldKind::Number,
                                  .value = 1.0}});
        if (!values || !exists()) return;  // cancelled, or the page died while the form waited
        // The values are read inside the action too, so an exception from reading them is handled
        // like one from the service. The result is false when the action threw, after the error
        // was shown under this title.
        const bool saved = attempt<std::exception>(*dialogs_, path(), "Gagal menyimpan", [&] {
            service_.add_expert({.name = values->text("name"), .weight = values->number("weight")});
        });
        if (!saved || !exists()) return;
        // The table is rebuilt before the listener runs, so a listener that looks at the page
        // finds the new row.
        refresh();
        on_change();
    }

    application::ProjectService& service_;
    Theme& theme_;
    std::shared_ptr<Dialogs> dialogs_;
    tk::Var filter_;
    std::string note_;
    std::string filter_entry_;
    // This pointer and the next are null until build() has run.
    std::shared_ptr<IconButton> add_;
    std::shared_ptr<DataTable> table_;
};

// --- Its tests --------------------------------------------------------------

class ExamplePageTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // The page over a service with one active project, shown in ".".
    std::shared_ptr<ExpertsExample> open_page(std::shared_ptr<Dialogs> dialogs,
                                              bool project = true) {
        // Creating the project saves it through the store, so this counts as the first save in
        // tests that look at saved ids.
        if (project) service_.create_project({.name = "Proyek A"});
        auto page = tk::create<ExpertsExample>(".", service_, theme_, std::move(dialogs));
        page->on_change = [this] { ++changes_; };
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        page->refresh();
        // Lets Tk carry out the pending layout and drawing, so that the clicks and typing that
        // follow meet a page that is really on screen.
        tk::Runtime::current().update();
        return page;
    }

    // Reads the names back from the Tk tree and not from the service, so the tests see what is
    // displayed, in display order.
    static std::vector<std::string> rows(const ExpertsExample& page) {
        std::vector<std::string> names;
        for (const std::string& iid : tk::call(page.table().tree(), "children", "").strings())
            names.push_back(tk::call(page.table().tree(), "set", iid, "name").str());
        return names;
    }
    static std::string note(const ExpertsExample& page) {
        return tk::call(page.note(), "cget", "-text").str();
    }

    Theme theme_{"."};
    std::shared_ptr<test_support::InMemoryProjectRepository> store_ =
        std::make_shared<test_support::InMemoryProjectRepository>();
    // Built from store_, which must therefore stay declared above it: members are initialized in
    // order of declaration.
    application::ProjectService service_{store_,
                                         {.identity_source = test_support::identity_source()}};
    std::shared_ptr<gui::ScriptedDialogs> dialogs_ = std::make_shared<gui::ScriptedDialogs>();
    int changes_ = 0;
};

TEST_F(ExamplePageTest, AddingThroughTheFormRefreshesAndReportsTheChange) {
    auto page = open_page(dialogs_);
    EXPECT_EQ(note(*page), "0 ahli");
    // The answer is queued before the click because the form opens, and is answered, within the
    // click.
    dialogs_->answer_form({{"name", "Sari"}, {"weight", 2.5}});
    gui::click(page->add_button().path());

    ASSERT_EQ(dialogs_->calls().size(), 1u);
    const gui::DialogCall& form = dialogs_->calls()[0];
    EXPECT_EQ(form.kind, gui::DialogKind::Form);
    EXPECT_EQ(form.parent, page->path());
    EXPECT_EQ(form.title, "Ahli Baru");
    ASSERT_EQ(form.fields.size(), 2u);
    EXPECT_TRUE(form.fields[0].required);
    EXPECT_EQ(form.fields[1].kind, FieldKind::Number);

    EXPECT_EQ(rows(*page), std::vector<std::string>{"Sari"});
    const std::string id = service_.list_experts().at(0).id;
    EXPECT_EQ(tk::call(page->table().tree(), "set", id, "weight").str(), "2.5");
    EXPECT_EQ(note(*page), "1 ahli");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(store_->saved_ids().size(), 2u) << "the project, then the expert";
}

TEST_F(ExamplePageTest, AFailedSaveShowsItsErrorAndTheNextAddRefreshes) {
    auto page = open_page(dialogs_);
    // Set after open_page(), whose create_project() also saves and would otherwise fail first.
    store_->fail_saves();
    dialogs_->answer_form({{"name", "Sari"}, {"weight", 1.0}});
    gui::click(page->add_button().path());
    EXPECT_EQ(dialogs_->errors(), (std::vector<gui::Shown>{{"Gagal menyimpan", "disk penuh"}}));
    EXPECT_TRUE(rows(*page).empty()) << "no refresh after a caught error";
    EXPECT_EQ(changes_, 0);

    store_->fail_saves(false);
    dialogs_->answer_form({{"name", "Budi"}, {"weight", 1.0}});
    gui::click(page->add_button().path());
    // The expert whose save failed stayed in memory; the refresh shows both.
    EXPECT_EQ(rows(*page), (std::vector<std::string>{"Sari", "Budi"}));
    EXPECT_EQ(note(*page), "2 ahli");
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(dialogs_->errors().size(), 1u);
}

TEST_F(ExamplePageTest, TheGuardAnswersWithoutAProjectAndACancelChangesNothing) {
    auto page = open_page(dialogs_, /*project=*/false);
    EXPECT_EQ(note(*page), "Belum ada proyek aktif");
    gui::click(page->add_button().path());
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<gui::Shown>{{"Belum ada proyek", "Buat proyek dahulu di Dasbor."}}));
    EXPECT_TRUE(dialogs_->calls(gui::DialogKind::Form).empty());

    // The page is not refreshed here: the second click gets past the guard because on_add() asks
    // the service again.
    service_.create_project({.name = "Proyek A"});
    dialogs_->cancel_form();
    gui::click(page->add_button().path());
    EXPECT_TRUE(service_.list_experts().empty());
    EXPECT_EQ(changes_, 0);
}

TEST_F(ExamplePageTest, TypingInTheBarFiltersTheRows) {
    auto page = open_page(dialogs_);
    // These experts bypass the form, so the page learns of them only through the explicit refresh
    // below.
    for (const char* name : {"Sari", "Budi", "Sarah"})
        service_.add_expert({.name = name});
    page->refresh();
    // No refresh() follows, so the expected rows depend on the write hook of the filter variable.
    gui::type(page->filter_entry(), "Sa");
    EXPECT_EQ(rows(*page), (std::vector<std::string>{"Sari", "Sarah"}));
    EXPECT_EQ(note(*page), "2 ahli");
}

TEST_F(ExamplePageTest, APageDestroyedWhileItsFormWaitsTouchesNothing) {
    auto page = open_page(dialogs_);
    dialogs_->answer_form({{"name", "Sari"}, {"weight", 1.0}});
    // Destroys the window while on_add() is still inside open_form(). The form is still answered
    // with "Sari", so it is the exists() check that keeps her out of the service. The shared
    // pointer keeps the C++ object alive for that check.
    dialogs_->during_next_call([&page] { page->destroy(); });
    gui::click(page->add_button().path());
    EXPECT_TRUE(service_.list_experts().empty());
    EXPECT_EQ(dialogs_->calls().size(), 1u) << "no error dialog over a dead page";
    EXPECT_EQ(changes_, 0);
}

TEST_F(ExamplePageTest, TheRealFormAddsAnExpert) {
    auto page = open_page(std::make_shared<TkDialogs>(theme_));
    EXPECT_TRUE(gui::run_modal([&] { gui::click(page->add_button().path()); },
                               [&](const std::string& form) {
                                   // The second callback gets the path of the open form and finds
                                   // the dialog object behind it. Only the name is typed; the
                                   // weight keeps its preset value.
                                   auto dialog = tk::widget_at<FormDialog>(form);
                                   ASSERT_TRUE(dialog);
                                   gui::type(dialog->widget("name"), "Sari");
                                   gui::click(dialog->confirm_button()->path());
                               }));
    EXPECT_EQ(rows(*page), std::vector<std::string>{"Sari"});
    EXPECT_EQ(changes_, 1);
}

TEST_F(ExamplePageTest, InBothThemes) {
    service_.create_project({.name = "Proyek A"});
    for (const char* name : {"Dr. Sari Wulandari", "Budi Santoso", "Rina"})
        service_.add_expert({.name = name, .weight = 1.5});
    // Each pass applies the theme first and then builds a new page. It skips open_page(), which
    // would create another project each time.
    for (const ThemeMode mode : THEME_MODES) {
        theme_.apply(mode);
        auto page = tk::create<ExpertsExample>(".", service_, theme_, dialogs_);
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        page->refresh();
        tk::Runtime::current().update();
        EXPECT_EQ(rows(*page).size(), 3u);
        gui::shoot_if_asked(".", "example-page-" + std::string(code(mode)));
        // Without this the next pass would pack a second page into "." beside the first.
        page->destroy();
    }
    theme_.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation
