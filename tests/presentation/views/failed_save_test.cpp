// A change whose save fails stays in memory: every page shows it all the
// same, the error is shown under "Gagal menyimpan" (a failed move included;
// a delete's error has no dialog of its own), and no change is reported.
// The import flow's own tests show the same after a failed import.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/assessment_view.hpp"
#include "tralvo/presentation/views/dashboard_view.hpp"
#include "tralvo/presentation/views/expert_view.hpp"
#include "tralvo/presentation/views/factor_view.hpp"
#include "tralvo/presentation/views/matrix/matrix_view.hpp"
#include "tralvo/presentation/views/settings_view.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "presentation/views/open_page.hpp"
#include "support/gui/gui_test.hpp"
#include "support/gui/input.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/identity_source.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation {
namespace {

namespace gui = test_support::gui;
using gui::Shown;
using Texts = std::vector<std::string>;

// Tk handles queued events and idle redraws only when asked, so the tests call this before they
// read widget state.
void update() {
    tk::Runtime::current().update();
}
std::string text_of(const std::string& window) {
    return tk::call(window, "cget", "-text").str();
}
// The cells of a table, row by row.
Texts cells(const DataTable& table) {
    // The rows are joined into one flat list: rows ("S", "A") and ("O", "B") give S, A, O, B. An
    // added, removed, edited or moved row therefore changes the result, which is what check()
    // compares. An empty table gives an empty list.
    Texts texts;
    // The empty item name is the tree's invisible root, so its children are the top-level rows in
    // display order.
    for (const std::string& iid : tk::call(table.tree(), "children", "").strings())
        for (const std::string& cell : tk::call(table.tree(), "item", iid, "-values").strings())
            texts.push_back(cell);
    return texts;
}
// Tk queues the selection event instead of delivering it at once. The update lets the page react
// to the new selection before the test goes on to click a button.
void select_row(const DataTable& table, const std::string& iid) {
    tk::call(table.tree(), "selection", "set", iid);
    update();
}

// All cases share one service, store and dialog script. What a case changes stays in memory for
// the next one, so the cases build on each other.
class FailedSaveTest : public gui::GuiTest {
  protected:
    // The project comes first because the factors, the expert and the strategy go into it. No save
    // is refused here: check() arms a refusal later, once per case.
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
        service_.create_project({.name = "Proyek A"});
        factor_ = service_
                      .add_factor({.category = domain::FactorCategory::STRENGTH,
                                   .name = "Lokasi strategis"})
                      .id;
        // Both factors are in the same category, so this one has a neighbour above it to change
        // places with when it is moved up.
        second_ =
            service_
                .add_factor({.category = domain::FactorCategory::STRENGTH, .name = "Barista andal"})
                .id;
        expert_ = service_.add_expert({.name = "Ani"}).id;
        service_.add_strategy("SO", "Satu");
    }

    template <class Page>
    std::shared_ptr<Page> open() {
        // One counter serves the pages of all cases and is never reset, so check() works with the
        // difference.
        return open_page<Page>(service_, theme_, dialogs_, [this] { ++changes_; });
    }

    // Opens the page and runs `act` on it while the store refuses exactly
    // one save. Afterwards the page shows the change, just as a page opened
    // now shows memory; `error` was shown (none: no dialog, the error is
    // logged); `reports` changes were reported.
    template <class Page>
    void check(const char* name, const std::function<void(Page&)>& act,
               const std::function<Texts(const Page&)>& shown, std::optional<Shown> error,
               int reports = 0) {
        // The cases run the same assertions inside one test; the trace tells which case a failure
        // belongs to.
        SCOPED_TRACE(name);
        auto page = open<Page>();
        // These values are baselines. Dialogs, store and counter carry over from earlier cases, so
        // absolute counts would say nothing about this one.
        const Texts before = shown(*page);
        const std::size_t errors = dialogs_->errors().size();
        const std::size_t saves = store_->save_calls();
        const std::size_t saved = store_->saved_ids().size();
        const int changes = changes_;
        // Armed after the page is open and just before the action, so that the refused save is the
        // one the action asks for.
        store_->fail_next_save();
        utils::LogCapture log;

        act(*page);
        update();

        // No assertion ends a case early: each page goes before the next.
        EXPECT_GT(store_->save_calls(), saves) << "a save was asked for";
        // Read together with the check above: the count of calls grew but the list of saved ids
        // did not, which tells a refused save from one never attempted.
        EXPECT_EQ(store_->saved_ids().size(), saved) << "and refused";
        if (error) {
            const std::vector<Shown> shown_errors = dialogs_->errors();
            EXPECT_EQ(shown_errors.size(), errors + 1);
            // EXPECT_EQ does not stop the test, so without this guard back() could read an empty
            // list or compare an error left by an earlier case.
            if (shown_errors.size() > errors) {
                EXPECT_EQ(shown_errors.back(), *error);
            }
        } else {
            EXPECT_EQ(dialogs_->errors().size(), errors);
            EXPECT_TRUE(log.contains("disk penuh"));
        }
        // Without this check the next comparison would also pass if the change had been lost,
        // since both pages would then show the old state.
        EXPECT_NE(shown(*page), before) << "the change shows";
        // A page opened now has no history of the action and can only show what the service holds.
        auto fresh = open<Page>();
        EXPECT_EQ(shown(*page), shown(*fresh)) << "as memory holds it";
        // Opening the second page falls within the count too, so it must not report a change
        // either. The dashboard case takes the counter from 0 to 1; the matrix case then starts
        // and ends at 1, a difference of 0.
        EXPECT_EQ(changes_ - changes, reports);
        fresh->destroy();
        page->destroy();
        EXPECT_TRUE(dialogs_->script_done());
    }

    // Declared before service_, which is built from it. The test keeps its own pointer so it can
    // arm failures and read the counts.
    std::shared_ptr<test_support::InMemoryProjectRepository> store_ =
        std::make_shared<test_support::InMemoryProjectRepository>();
    application::ProjectService service_{store_,
                                         {.identity_source = test_support::identity_source()}};
    Theme theme_{"."};
    std::shared_ptr<gui::ScriptedDialogs> dialogs_ = std::make_shared<gui::ScriptedDialogs>();
    int changes_ = 0;
    // The ids double as row ids in the factor tables, so they can be passed straight to
    // select_row().
    std::string factor_;
    std::string second_;
    std::string expert_;
};

// Title and message of the error dialog. The message is the text of the refused save, which the
// delete case looks for in the log instead.
const Shown kNotSaved{"Gagal menyimpan", "disk penuh"};

// The order matters. The factor cases edit factor_, move second_ above it and then delete second_;
// factor_ has to survive, as the assessment case selects it later.
TEST_F(FailedSaveTest, EveryPageShowsWhatMemoryHoldsAfterAFailedSave) {
    const auto factor_rows = [](const FactorView& p) { return cells(p.table()); };
    check<FactorView>(
        "Faktor, add",
        [&](FactorView& p) {
            // Answers are queued before the click, because the form asks for them while the click
            // is being handled.
            dialogs_->answer_form(
                {{"category", "O"}, {"name", "Pasar baru"}, {"description", ""}, {"action", ""}});
            gui::click(p.add_button().path());
        },
        factor_rows, kNotSaved);
    check<FactorView>(
        "Faktor, edit",
        [&](FactorView& p) {
            select_row(p.table(), factor_);
            dialogs_->answer_form({{"category", "S"},
                                   {"name", "Lokasi sangat strategis"},
                                   {"description", ""},
                                   {"action", ""}});
            gui::click(p.edit_button().path());
        },
        factor_rows, kNotSaved);
    check<FactorView>(
        "Faktor, Naik",
        [&](FactorView& p) {
            // The lower of the two is moved: factor_, second_ becomes second_, factor_. The same
            // cells in another order still count as a change, since cells() keeps the order.
            select_row(p.table(), second_);
            gui::click(p.up_button().path());
        },
        factor_rows, kNotSaved);
    check<FactorView>(
        "Faktor, delete",
        [&](FactorView& p) {
            select_row(p.table(), second_);
            dialogs_->answer_confirm(true);
            gui::click(p.delete_button().path());
        },
        factor_rows, std::nullopt);

    check<ExpertView>(
        "Ahli, add",
        [&](ExpertView& p) {
            dialogs_->answer_form(
                {{"name", "Budi"}, {"weight", 2.0}, {"phone", ""}, {"email", ""}, {"notes", ""}});
            gui::click(p.add_button().path());
        },
        [](const ExpertView& p) { return cells(p.table()); }, kNotSaved);

    check<AssessmentView>(
        "Penilaian, save",
        [&](AssessmentView& p) {
            select_row(p.table(), factor_);
            // Typing adds to the text already in an entry, so each one is emptied first.
            for (const std::string* entry : {&p.weight_entry(), &p.rating_entry()}) {
                gui::clear_text(*entry);
                gui::type(*entry, "3");
            }
            gui::click(p.save_button().path());
        },
        [](const AssessmentView& p) { return cells(p.table()); }, kNotSaved);

    check<SettingsView>(
        "Pengaturan, edit",
        [&](SettingsView& p) {
            dialogs_->answer_form({{"rating_scale", "1-10"},
                                   {"aggregation_method", "aritmatik"},
                                   {"weight_input_mode", "relatif"}});
            gui::click(p.edit_button().path());
        },
        [](const SettingsView& p) {
            Texts texts;
            // The rows hold the paths of label windows, not their texts, so each value is read
            // back from its widget.
            const SettingsRows& rows = p.rows();
            for (const std::string* value : {&rows.name, &rows.rating_scale,
                                             &rows.aggregation_method, &rows.weight_input_mode})
                texts.push_back(text_of(*value));
            return texts;
        },
        kNotSaved);

    check<DashboardView>(
        "Dasbor, edit",
        [&](DashboardView& p) {
            // The table's row id is the project id. Dereferencing it relies on SetUp() having left
            // a project active.
            select_row(p.table(), *service_.active_project_id());
            // The three settings repeat what the settings case left in memory, so the new name is
            // what makes the table differ.
            dialogs_->answer_form({{"name", "Proyek Baru Sekali"},
                                   {"description", ""},
                                   {"rating_scale", "1-10"},
                                   {"aggregation_method", "aritmatik"},
                                   {"weight_input_mode", "relatif"}});
            gui::click(p.edit_button().path());
        },
        [](const DashboardView& p) { return cells(p.table()); }, kNotSaved,
        // The project is active now, saved or not: the window names it.
        1);

    check<MatrixView>(
        "Matriks, add a strategy",
        [&](MatrixView& p) {
            StrategyCellSection& so = p.strategy_editor().section(StrategyCell::SO);
            gui::type(so.entry(), "Dua");
            gui::click(so.add_button().path());
            // The strategy is already in memory, so text left in the entry could be submitted a
            // second time.
            EXPECT_EQ(so.entry_text().get(), "") << "offered no more, as after a save";
        },
        [](const MatrixView& p) {
            Texts texts;
            // Each strategy is drawn as a text item on a canvas, so its text comes from the item
            // and not from a widget option. The list should grow from "Satu" alone to "Satu" and
            // "Dua".
            for (const StrategyRow& row : p.strategy_editor().section(StrategyCell::SO).rows())
                texts.push_back(tk::call(row.canvas, "itemcget", row.text_item, "-text").str());
            return texts;
        },
        kNotSaved);
}

}  // namespace
}  // namespace tralvo::presentation
