// The assessment page over a real ProjectService and projects.json in a
// temporary home: its layout and guide, the selector that keeps a position,
// the rows and entries of the chosen expert, the save with its guard,
// number reading and the service's refusals, and the CSV export and import
// as the page wires them; twice through the real dialogs, and screenshots in
// both themes.

#include "tralvo/presentation/views/assessment_view.hpp"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "presentation/dialogs/dialog_probe.hpp"
#include "presentation/views/flow_test_page.hpp"
#include "support/gui/input.hpp"
#include "support/gui/modal_runner.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation::flow_test {
namespace {

using domain::FactorCategory;
using domain::WeightInputMode;
using gui::DialogKind;
using gui::Shown;
using probe::option;
using probe::placement;
using ::testing::HasSubstr;

// Handles the pending events and idle work. Selecting a row or an expert only queues an event, so
// a test must call this before it looks at what the page made of it.
void update() {
    tk::Runtime::current().update();
}

// Drives the page through its widgets and checks three things side by side: what the widgets show,
// which dialogs the recording double was asked for, and what projects.json holds. The change
// callback adds a snapshot taken at the moment of the report, so that the order of reload, report
// and dialog can be checked.
class AssessmentViewTest : public FlowTest {
  protected:
    // The page in ".", placed as the main window places it, refreshed once,
    // counting its change reports.
    std::shared_ptr<AssessmentView> open_view() {
        auto page = tk::create<AssessmentView>(".", service_, theme_);
        // Set before any action, so that errors, messages and file choices go to the recorder and
        // no modal dialog blocks the test.
        page->set_dialogs(dialogs_);
        // The callback captures a raw pointer because a shared_ptr stored inside the page would
        // keep the page alive through itself. The dialog count and the weight column are copied
        // now, since both can change after the report.
        page->set_on_change([this, shown = page.get()] {
            ++changes_;
            dialogs_at_change_ = dialogs_->calls().size();
            rows_at_change_ = column(*shown, "weight");
        });
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        // The page reads the service when it is refreshed, so data added after open_view() shows
        // up only after another refresh or a reload of the rows.
        page->refresh();
        update();
        return page;
    }

    // The new project becomes the active one, so later calls that add factors and experts go to
    // it. Relative mode with the 1 to 4 scale is the default; tests that need a weight outside
    // that scale ask for manual mode.
    void create_project(WeightInputMode mode = WeightInputMode::RELATIF,
                        domain::RatingScale scale = domain::RatingScale::SKALA_1_4) {
        service_.create_project(
            {.name = "Proyek A", .rating_scale = scale, .weight_input_mode = mode});
    }
    std::string add_expert(const std::string& name) {
        return service_.add_expert({.name = name}).id;
    }

    // --- What the page shows ----------------------------------------------

    static std::int64_t chosen(const AssessmentView& page) {
        // Tk answers with a zero-based position, or -1 when the shown text matches no entry.
        return tk::call(page.expert_selector(), "current").to_int();
    }
    static std::string selector_text(const AssessmentView& page) {
        return tk::call(page.expert_selector(), "get").str();
    }
    static std::vector<std::string> selector_values(const AssessmentView& page) {
        // Splits the Tcl list into its elements, so names with spaces or braces come back whole.
        return tk::call(page.expert_selector(), "cget", "-values").strings();
    }
    static std::vector<std::string> row_ids(const AssessmentView& page) {
        return tk::call(page.table().tree(), "children", "").strings();
    }
    // Reads one cell per row in display order, so the result can be compared with an expected
    // column from top to bottom.
    static std::vector<std::string> column(const AssessmentView& page, const std::string& key) {
        std::vector<std::string> cells;
        for (const std::string& iid : row_ids(page))
            cells.push_back(tk::call(page.table().tree(), "set", iid, key).str());
        return cells;
    }
    // The cells follow the order code, category, name, weight, rating; tests that look at index 3
    // or 4 mean the weight or the rating.
    static std::vector<std::string> row(const AssessmentView& page, const std::string& iid) {
        return tk::call(page.table().tree(), "item", iid, "-values").strings();
    }
    static std::vector<std::string> selection(const AssessmentView& page) {
        return tk::call(page.table().tree(), "selection").strings();
    }
    static std::string text(const std::string& window) { return option(window, "-text"); }
    static std::string entry_text(const std::string& entry) { return tk::call(entry, "get").str(); }
    static std::string note(const AssessmentView& page) { return text(page.header_note()); }

    // --- What the user does -----------------------------------------------

    // A pick from the selector's list, as Tk's own binding makes it: the
    // index, then the queued <<ComboboxSelected>>.
    static void choose_expert(const AssessmentView& page, int index) {
        // A ttk library procedure that is internal to the combobox. Setting the index alone would
        // not send the event, and the page would not reload its rows.
        tk::call("ttk::combobox::SelectEntry", page.expert_selector(), index);
        update();
    }
    static void select_row(const AssessmentView& page, const std::string& iid) {
        // The tree only queues its selection event; the update below delivers it, and the page
        // then fills the entries from the chosen row.
        tk::call(page.table().tree(), "selection", "set", iid);
        update();
    }
    static void type_into(const std::string& entry, const std::string& typed) {
        // Selecting a row may already have filled the entry, and typing would add to that text.
        gui::clear_text(entry);
        gui::type(entry, typed);
    }
    static void save(const AssessmentView& page) { gui::click(page.save_button().path()); }

    // The pair that a fresh load of projects.json holds, or none.
    std::optional<domain::Assessment> stored(const std::string& expert_id,
                                             const std::string& factor_id) const {
        // A repository built anew on the file sees what was really written and not the service's
        // copy in memory. No value comes back for an unknown expert as well as for a factor that
        // the expert has not rated.
        for (const domain::Project& p :
             infrastructure::repositories::JsonProjectRepository(store_file_).list_all())
            for (const domain::Expert& e : p.experts)
                if (e.id == expert_id) return e.assessment_for(factor_id);
        return std::nullopt;
    }

    test_support::TempDir out_;
};

// --- Layout and guide ----------------------------------------------------

TEST_F(AssessmentViewTest, TheHeaderExpertBarEntryRowAndTableInTheirGridRows) {
    // No expert or factor is needed here: the widgets and their placement exist before there are
    // rows.
    create_project();
    auto page = open_view();
    EXPECT_EQ(text(page->header_title()), "Penilaian");
    ASSERT_TRUE(page->guide_button()) << "the page has a guide";

    // The page gives access to the widgets but not to the frames around them, so both frames are
    // found as the parents of known children.
    const std::string bar = tk::call("winfo", "parent", page->expert_selector()).str();
    const std::string entries = tk::call("winfo", "parent", page->weight_entry()).str();
    const std::string table = page->table().path();
    EXPECT_EQ(placement("grid", bar, "-row"), "1");
    // A pair is top then bottom for -pady, and left then right for the -padx checks further down.
    EXPECT_EQ(placement("grid", bar, "-pady"), "14 8");
    EXPECT_EQ(placement("grid", bar, "-sticky"), "ew");
    EXPECT_EQ(option(bar, "-style"), "TFrame");
    EXPECT_EQ(placement("grid", entries, "-row"), "2");
    EXPECT_EQ(placement("grid", entries, "-pady"), "0 8");
    // This row is a classic Tk frame and not a ttk one. It follows no ttk style, so the theme's
    // background has to be set on it directly, which the next check confirms.
    EXPECT_EQ(tk::call("winfo", "class", entries).str(), "Frame");
    EXPECT_EQ(option(entries, "-bg"), theme_.colors().bg);
    EXPECT_EQ(placement("grid", table, "-row"), "3");
    EXPECT_EQ(placement("grid", table, "-sticky"), "nesw");
    // The weight gives the table's row the spare height when the window grows.
    EXPECT_EQ(tk::call("grid", "rowconfigure", page->path(), 3, "-weight").to_int(), 1);

    // The expert bar, left to right.
    const std::vector<std::string> in_bar = tk::call("pack", "slaves", bar).strings();
    // Stops the test here if the count is off, because the indexes below would run past the end.
    // Tk lists packed children in packing order, which for this bar is left to right.
    ASSERT_EQ(in_bar.size(), 4u);
    EXPECT_EQ(text(in_bar[0]), "Ahli");
    EXPECT_EQ(option(in_bar[0], "-style"), "Subtitle.TLabel");
    EXPECT_EQ(placement("pack", in_bar[0], "-padx"), "0 6");
    EXPECT_EQ(in_bar[1], page->expert_selector());
    EXPECT_EQ(option(in_bar[1], "-state"), "readonly");
    EXPECT_EQ(option(in_bar[1], "-width"), "32");
    EXPECT_EQ(in_bar[2], page->import_button().path());
    EXPECT_EQ(probe::button_text(page->import_button()), "Impor CSV");
    EXPECT_EQ(placement("pack", in_bar[2], "-padx"), "16 8");
    EXPECT_EQ(in_bar[3], page->export_button().path());
    EXPECT_EQ(probe::button_text(page->export_button()), "Ekspor CSV");

    // The entry row, left to right.
    const std::vector<std::string> in_row = tk::call("pack", "slaves", entries).strings();
    // The same guard for the entry row: label and entry twice, then the save button and the hint.
    ASSERT_EQ(in_row.size(), 6u);
    EXPECT_EQ(text(in_row[0]), "Bobot");
    EXPECT_EQ(in_row[1], page->weight_entry());
    EXPECT_EQ(option(in_row[1], "-width"), "10");
    EXPECT_EQ(placement("pack", in_row[1], "-padx"), "0 14");
    EXPECT_EQ(text(in_row[2]), "Rating");
    EXPECT_EQ(in_row[3], page->rating_entry());
    EXPECT_EQ(in_row[4], page->save_button().path());
    EXPECT_EQ(probe::button_text(page->save_button()), "Simpan Penilaian");
    EXPECT_EQ(option(page->save_button().path(), "-bg"), theme_.colors().primary);
    EXPECT_EQ(in_row[5], page->hint());
    EXPECT_EQ(option(in_row[5], "-style"), "Subtitle.TLabel");
    EXPECT_EQ(placement("pack", in_row[5], "-padx"), "14 0");

    const std::string tree = page->table().tree();
    // The column keys are what the tests use to read cells; the headings checked below are the
    // Indonesian texts shown for them, in the same order.
    EXPECT_EQ(tk::call(tree, "cget", "-columns").strings(),
              (std::vector<std::string>{"code", "category", "name", "weight", "rating"}));
    std::vector<std::string> headings;
    for (const char* key : {"code", "category", "name", "weight", "rating"})
        headings.push_back(tk::call(tree, "heading", key, "-text").str());
    EXPECT_EQ(headings,
              (std::vector<std::string>{"Kode", "Kategori", "Faktor", "Bobot", "Rating"}));
    EXPECT_EQ(tk::call(tree, "column", "weight", "-anchor").str(), "center");
    // Counted in visible rows, not pixels.
    EXPECT_EQ(tk::call(tree, "cget", "-height").to_int(), 12);
}

// Checks the order of the block kinds first and then picks texts out by index, so a block moved or
// inserted shows up as a wrong kind before the texts are compared.
TEST_F(AssessmentViewTest, TheGuideHasItsTenBlocks) {
    auto page = open_view();
    EXPECT_EQ(page->guide_title(), "Panduan \u2014 Penilaian");
    EXPECT_EQ(page->guide_intro(),
              "Halaman Penilaian dipakai mengisi bobot dan rating setiap faktor dari sudut "
              "pandang seorang ahli, satu ahli setiap kali pengisian.");
    const GuideBlocks blocks = page->guide_blocks();
    // A fatal check, because the test indexes up to blocks[9] below.
    ASSERT_EQ(blocks.size(), 10u);
    using enum GuideBlockKind;
    std::vector<GuideBlockKind> kinds;
    for (const GuideBlock& block : blocks)
        kinds.push_back(block.kind);
    EXPECT_EQ(kinds, (std::vector<GuideBlockKind>{Heading, Paragraph, Heading, Table, Paragraph,
                                                  Heading, Paragraph, Table, Heading, Table}));
    EXPECT_EQ(blocks[0].text, "Langkah mengisi");
    EXPECT_THAT(blocks[1].text, HasSubstr("2) Klik satu baris faktor \u2014 nilainya muncul"));
    EXPECT_EQ(blocks[2].text, "Arti kolom tabel");
    EXPECT_EQ(blocks[3].headers, (std::vector<std::string>{"Kolom", "Arti"}));
    // Also fatal, since the last row is read at index 4. It describes the fifth column of the
    // page's table.
    ASSERT_EQ(blocks[3].rows.size(), 5u);
    EXPECT_EQ(blocks[3].rows[4],
              (std::vector<std::string>{
                  "Rating", "Seberapa kuat atau besar pengaruh faktor itu bagi proyek."}));
    EXPECT_EQ(blocks[4].text,
              "Sel Bobot dan Rating yang kosong berarti ahli tersebut belum menilai faktor itu.");
    EXPECT_EQ(blocks[5].text, "Rentang nilai yang sah");
    EXPECT_THAT(blocks[6].text, HasSubstr("tanpa batas khusus \u2014 makin besar"));
    // Compared as a whole with the shared constant, so the page must show that very block and not
    // a reworded copy; the weight block at the end is held to the same rule.
    EXPECT_EQ(blocks[7], SKALA_BLOCK);
    EXPECT_EQ(blocks[8].text, "Cara bobot diperlakukan");
    EXPECT_EQ(blocks[9], BOBOT_BLOCK);
}

// --- Refresh: the no-project note, no experts, the selector --------------

TEST_F(AssessmentViewTest, WithoutAProjectEveryActionSaysWhatIsMissing) {
    // Uses the 1 to 5 scale because the fixture's default is 1 to 4: a hint that still reads 5
    // after the project is gone must be the old text and not one set again from a default.
    create_project(WeightInputMode::RELATIF, domain::RatingScale::SKALA_1_5);
    add_expert("Ani");
    add_factor("Lokasi strategis");
    auto page = open_view();
    EXPECT_EQ(text(page->hint()), "Rentang rating 1\u20135");
    type_into(page->weight_entry(), "2");

    // With its only project deleted, the refresh empties the selector and the table but leaves the
    // hint and the typed weight as they were.
    service_.delete_project(*service_.active_project_id());
    page->refresh();
    update();
    EXPECT_TRUE(selector_values(*page).empty());
    EXPECT_EQ(selector_text(*page), "");
    EXPECT_TRUE(row_ids(*page).empty());
    EXPECT_EQ(note(*page), "Belum ada proyek aktif \u2014 buat proyek di Dasbor");
    EXPECT_EQ(text(page->hint()), "Rentang rating 1\u20135") << "the earlier project's range";
    EXPECT_EQ(entry_text(page->weight_entry()), "2");

    // The three clicks run in the order of the expected errors below. Each action checks what is
    // missing before it does anything else.
    save(*page);
    gui::click(page->import_button().path());
    gui::click(page->export_button().path());
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{
                  {"Belum lengkap", "Pilih ahli dan faktor yang akan dinilai terlebih dahulu."},
                  {"Belum lengkap", "Pilih ahli yang penilaiannya akan diimpor."},
                  {"Belum lengkap", "Pilih ahli yang penilaiannya akan diekspor."}}));
    // Three calls in total, and the three errors account for them.
    EXPECT_EQ(dialogs_->calls().size(), 3u) << "no file dialog opened";
    EXPECT_EQ(changes_, 0);
}

TEST_F(AssessmentViewTest, ExpertsFirstThenFactors) {
    create_project();
    add_factor("Lokasi strategis");
    auto page = open_view();
    EXPECT_EQ(note(*page), "Tambahkan ahli dahulu pada halaman Ahli");
    EXPECT_TRUE(row_ids(*page).empty()) << "even with a factor";
    EXPECT_EQ(selector_text(*page), "");
    EXPECT_EQ(text(page->hint()), "") << "set only when there is an expert";

    // Removes the factor so that the next refresh has an expert but nothing to rate, which gives a
    // count of 0 and not the request for an expert.
    service_.delete_factor(service_.list_factors().front().id);
    add_expert("Ani");
    page->refresh();
    update();
    EXPECT_EQ(note(*page), "0 faktor");
    EXPECT_TRUE(row_ids(*page).empty());
    EXPECT_EQ(selector_text(*page), "Ani");
    EXPECT_EQ(text(page->hint()), "Rentang rating 1\u20134");
}

// The page remembers an index across refreshes. Deleting an expert before the chosen one therefore
// shifts the choice to the next person, and an index past the end falls back to 0.
TEST_F(AssessmentViewTest, TheSelectorHoldsAPositionNotAnExpert) {
    create_project();
    const std::string factor = add_factor("Lokasi strategis");
    const std::string a = add_expert("A");
    const std::string b = add_expert("B");
    const std::string c = add_expert("C");
    // B gets weight 2 and C gets 3, so the weight column alone tells whose rows are shown.
    service_.set_assessment(b, factor, 2.0, 2.0);
    service_.set_assessment(c, factor, 3.0, 3.0);

    auto page = open_view();
    EXPECT_EQ(chosen(*page), 0) << "the first refresh chooses the first expert";
    EXPECT_EQ(selector_values(*page), (std::vector<std::string>{"A", "B", "C"}));

    choose_expert(*page, 1);
    EXPECT_EQ(column(*page, "weight"), std::vector<std::string>{"2"}) << "B's rows";
    // The list shrinks from A, B, C to B, C. Index 1 is still in range and is kept, so the rows
    // must change from B's 2 to C's 3 along with the name.
    service_.delete_expert(a);
    page->refresh();
    update();
    EXPECT_EQ(chosen(*page), 1);
    EXPECT_EQ(selector_text(*page), "C") << "position 1 now names C";
    EXPECT_EQ(column(*page, "weight"), std::vector<std::string>{"3"});

    // In a second project: C chosen at index 2, then one expert fewer.
    create_project();
    const std::string a2 = add_expert("A");
    add_expert("B");
    add_expert("C");
    page->refresh();
    choose_expert(*page, 2);
    EXPECT_EQ(selector_text(*page), "C");
    // Index 2 no longer fits a list of two, so the choice goes to index 0, which is B because A
    // was the one deleted.
    service_.delete_expert(a2);
    page->refresh();
    update();
    EXPECT_EQ(chosen(*page), 0) << "position 2 is gone: the first expert";
    EXPECT_EQ(selector_text(*page), "B");
}

TEST_F(AssessmentViewTest, ExpertsOfOneNameKeepTheirPlacesAndTheirNamesAsData) {
    create_project();
    const std::string factor = add_factor("Lokasi strategis");
    // Names that are Tcl syntax as well: list braces, a command, a variable.
    const std::string first = add_expert("Ani {x}");
    // The same name again on purpose: the two experts differ only in identity and position, so a
    // lookup by text would always find the first.
    const std::string second = add_expert("Ani {x}");
    add_expert("[exec ls] $x");
    service_.set_assessment(first, factor, 1.0, 1.0);
    service_.set_assessment(second, factor, 2.0, 4.0);

    auto page = open_view();
    // Each name must come back as one element, exactly as typed. Wrong quoting would split the
    // first two, and the third would be run or substituted by Tcl.
    EXPECT_EQ(selector_values(*page),
              (std::vector<std::string>{"Ani {x}", "Ani {x}", "[exec ls] $x"}));
    choose_expert(*page, 1);
    EXPECT_EQ(chosen(*page), 1);
    EXPECT_EQ(row(*page, factor)[3], "2") << "the second Ani's pair";
    // Finding the old choice by its text would give index 0 here, because both entries read the
    // same.
    page->refresh();
    update();
    EXPECT_EQ(chosen(*page), 1) << "one text at two places: the place stays";
    EXPECT_EQ(row(*page, factor)[4], "4");

    select_row(*page, factor);
    type_into(page->weight_entry(), "3");
    type_into(page->rating_entry(), "3");
    save(*page);
    // The save must go to the expert at index 1. Checking both stored pairs shows that the shared
    // name did not send it to the first one.
    EXPECT_EQ(stored(second, factor), domain::Assessment(3.0, 3.0));
    EXPECT_EQ(stored(first, factor), domain::Assessment(1.0, 1.0)) << "the first Ani untouched";
}

// --- Rows and entries ----------------------------------------------------

TEST_F(AssessmentViewTest, RowsShowTheChosenExpertsPairsInTheGeneralForm) {
    // Manual mode is needed for the weight 0.125, which lies below the scale's lower bound of 1
    // and would be refused in relative mode.
    create_project(WeightInputMode::MANUAL);
    const std::string threat = add_factor("Pesaing baru", FactorCategory::THREAT);
    const std::string strength = add_factor("Lokasi strategis");
    const std::string weakness = add_factor("Modal kecil", FactorCategory::WEAKNESS);
    const std::string strength2 = add_factor("Merek dikenal");
    const std::string ani = add_expert("Ani");
    service_.set_assessment(ani, strength, 1.0, 4.0);
    service_.set_assessment(ani, threat, 0.125, 2.5);

    auto page = open_view();
    // The factors were added as T, S, W, S, so the expected list differs from the order of
    // creation; the two strengths keep their order among themselves.
    EXPECT_EQ(row_ids(*page), (std::vector<std::string>{strength, strength2, weakness, threat}))
        << "by category S, W, O, T, then factor order";
    EXPECT_EQ(row(*page, strength),
              (std::vector<std::string>{"S", "Kekuatan", "Lokasi strategis", "1", "4"}));
    // An unrated factor shows empty cells and not 0, because a weight of 0 is a real value in
    // manual mode.
    EXPECT_EQ(row(*page, weakness),
              (std::vector<std::string>{"W", "Kelemahan", "Modal kecil", "", ""}));
    EXPECT_EQ(row(*page, threat),
              (std::vector<std::string>{"T", "Ancaman", "Pesaing baru", "0.125", "2.5"}));
    EXPECT_EQ(note(*page), "4 faktor");

    select_row(*page, threat);
    EXPECT_EQ(entry_text(page->weight_entry()), "0.125");
    EXPECT_EQ(entry_text(page->rating_entry()), "2.5");
    // Moves from a rated row to an unrated one. If the entries kept 0.125 and 2.5, a save now
    // would store the threat's pair for the weakness.
    select_row(*page, weakness);
    EXPECT_EQ(entry_text(page->weight_entry()), "") << "no assessment empties both";
    EXPECT_EQ(entry_text(page->rating_entry()), "");
    EXPECT_TRUE(dialogs_->calls().empty());
}

TEST_F(AssessmentViewTest, AnotherExpertReloadsTheRowsAndKeepsTheEntries) {
    create_project();
    const std::string factor = add_factor("Lokasi strategis");
    const std::string ani = add_expert("Ani");
    const std::string budi = add_expert("Budi");
    service_.set_assessment(ani, factor, 2.0, 3.0);
    auto page = open_view();
    select_row(*page, factor);
    // The weight 2 came from selecting the row and the rating is typed by hand, so the test covers
    // both kinds of text when the expert changes.
    type_into(page->rating_entry(), "1,5");

    // The rows are rebuilt for the other expert, which drops the selection, while the entries
    // still hold the first expert's numbers.
    choose_expert(*page, 1);
    EXPECT_EQ(row(*page, factor)[3], "") << "Budi's rows";
    EXPECT_TRUE(selection(*page).empty());
    EXPECT_EQ(entry_text(page->weight_entry()), "2");
    EXPECT_EQ(entry_text(page->rating_entry()), "1,5");

    // Without a selected row the save is refused, so the numbers left in the entries cannot end up
    // with the newly chosen expert.
    save(*page);
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{
                  {"Belum lengkap", "Pilih ahli dan faktor yang akan dinilai terlebih dahulu."}}));
    EXPECT_EQ(stored(budi, factor), std::nullopt);
    EXPECT_EQ(changes_, 0);
}

// --- Saving --------------------------------------------------------------

TEST_F(AssessmentViewTest, ASaveStoresReselectsAndTheQueuedSelectionRefillsTheEntries) {
    create_project();
    add_factor("Lokasi strategis");
    const std::string factor = add_factor("Pasar baru", FactorCategory::OPPORTUNITY);
    const std::string ani = add_expert("Ani");
    auto page = open_view();
    select_row(*page, factor);
    // Blanks around the number and a decimal comma are both accepted: " 2,5 " is stored as 2.5.
    type_into(page->weight_entry(), " 2,5 ");
    type_into(page->rating_entry(), "3");

    // The click alone, without the event loop running afterwards.
    const std::string button = page->save_button().path();
    // The events are generated one by one because each is handled before the call returns. The
    // pointer enters first, and the press and release at 5, 5 fall inside the button.
    tk::call("event", "generate", button, "<Enter>");
    tk::call("event", "generate", button, "<ButtonPress-1>", "-x", 5, "-y", 5);
    tk::call("event", "generate", button, "<ButtonRelease-1>", "-x", 5, "-y", 5);
    // Reloading replaces the rows, so the page has to select the saved factor again itself;
    // otherwise the next save would be refused for lack of a selection.
    EXPECT_EQ(selection(*page), std::vector<std::string>{factor}) << "the row selected again";
    EXPECT_EQ(row(*page, factor)[3], "2.5");
    EXPECT_EQ(entry_text(page->weight_entry()), " 2,5 ") << "the selection event is queued";
    // Delivers the queued selection event, which rewrites the entries from the stored pair, so the
    // typed form gives way to the table's form.
    update();
    EXPECT_EQ(entry_text(page->weight_entry()), "2.5");
    EXPECT_EQ(entry_text(page->rating_entry()), "3");

    EXPECT_EQ(stored(ani, factor), domain::Assessment(2.5, 3.0));
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(changes_, 1);
    // The first factor is unrated and the second was just saved. The snapshot from the callback
    // already holds 2.5, so a listener that reads the page sees the new rows.
    EXPECT_EQ(rows_at_change_, (std::vector<std::string>{"", "2.5"})) << "reported after reload";
}

// One typed pair and its outcome. Either a refusal is given, and the earlier pair must survive, or
// `stored` holds the pair that the file must contain afterwards.
struct SaveCase {
    const char* name;
    WeightInputMode mode;
    const char* weight;
    const char* rating;
    std::optional<Shown> refusal;  // none: stored as `stored`
    std::optional<domain::Assessment> stored = std::nullopt;
};

// The page turns the texts into numbers and leaves the ranges to the service, so there are two
// kinds of error: a text that is no number has its own title, and a number that is refused shows
// the service's message.
TEST_F(AssessmentViewTest, TypedNumbersAreReadOneWayAndTheServiceDecides) {
    const std::string range_rating = "rating: nilai harus berada di antara 1 dan 4";
    const std::string range_weight = "weight: nilai harus berada di antara 1 dan 4";
    const Shown not_a_number{"Nilai tidak valid", "Bobot dan rating harus berupa angka."};
    // An empty or blank entry counts as 0: it is stored as a manual weight, but refused as a
    // rating or a relative weight. With both numbers out of range, the rating is named. A comma
    // becomes a point, so "1,000.5" turns into "1.000.5", which is no number. "inf" does parse,
    // and the range check refuses it. A manual weight has no upper bound here, so 9 passes on a
    // scale that ends at 4.
    const SaveCase cases[] = {
        {"empty rating", WeightInputMode::RELATIF, "1", "", Shown{"Gagal menyimpan", range_rating}},
        {"blank rating, manual", WeightInputMode::MANUAL, "1", " ",
         Shown{"Gagal menyimpan", range_rating}},
        {"empty weight, relative", WeightInputMode::RELATIF, "", "3",
         Shown{"Gagal menyimpan", range_weight}},
        {"empty weight, manual", WeightInputMode::MANUAL, "", "3", std::nullopt,
         domain::Assessment(0.0, 3.0)},
        {"both out of range", WeightInputMode::RELATIF, "9", "9",
         Shown{"Gagal menyimpan", range_rating}},
        {"manual weight above the scale", WeightInputMode::MANUAL, "9", "4", std::nullopt,
         domain::Assessment(9.0, 4.0)},
        {"negative manual weight", WeightInputMode::MANUAL, "-1", "2",
         Shown{"Gagal menyimpan", "weight: tidak boleh negatif"}},
        {"infinite rating", WeightInputMode::MANUAL, "1", "inf",
         Shown{"Gagal menyimpan", range_rating}},
        {"two points after the comma rule", WeightInputMode::RELATIF, "1,000.5", "2", not_a_number},
        {"a word", WeightInputMode::RELATIF, "2", "abc", not_a_number},
        {"the bounds themselves", WeightInputMode::RELATIF, "1", "4,0", std::nullopt,
         domain::Assessment(1.0, 4.0)},
    };
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        create_project(c.mode);
        const std::string factor = add_factor("Lokasi strategis");
        const std::string ani = add_expert("Ani");
        // Starts from a pair that no case expects as its result and that is valid in both modes,
        // so an unchanged pair cannot be mistaken for a successful save.
        service_.set_assessment(ani, factor, 1.5, 2.0);
        auto page = open_view();
        select_row(*page, factor);
        type_into(page->weight_entry(), c.weight);
        type_into(page->rating_entry(), c.rating);
        // The change counter and the list of errors grow over the whole loop, so each case
        // compares against the values just before its own save.
        const int changes = changes_;
        const std::size_t shown = dialogs_->errors().size();
        save(*page);

        if (c.refusal) {
            // Fatal, because the next line reads the last error and would otherwise compare one
            // from an earlier case.
            ASSERT_EQ(dialogs_->errors().size(), shown + 1);
            EXPECT_EQ(dialogs_->errors().back(), *c.refusal);
            EXPECT_EQ(stored(ani, factor), domain::Assessment(1.5, 2.0)) << "nothing stored";
            EXPECT_EQ(row(*page, factor)[3], "1.5");
            // After a refusal the row stays selected and the texts stay in place, so the user can
            // correct the number and save again.
            EXPECT_EQ(selection(*page), std::vector<std::string>{factor});
            EXPECT_EQ(entry_text(page->weight_entry()), c.weight) << "the entries keep their texts";
            EXPECT_EQ(entry_text(page->rating_entry()), c.rating);
            EXPECT_EQ(changes_, changes);
        } else {
            EXPECT_EQ(dialogs_->errors().size(), shown);
            EXPECT_EQ(stored(ani, factor), c.stored);
            EXPECT_EQ(changes_, changes + 1);
        }
        // Clears the page and the project before the next case; otherwise the next page would be
        // packed into "." beside this one.
        page->destroy();
        service_.delete_project(*service_.active_project_id());
    }
}

TEST_F(AssessmentViewTest, ASaveWhoseFileWriteFailsShowsTheSystemsText) {
    create_project();
    const std::string factor = add_factor("Lokasi strategis");
    add_expert("Ani");
    auto page = open_view();
    select_row(*page, factor);
    type_into(page->weight_entry(), "2");
    type_into(page->rating_entry(), "3");
    // Comes after the setup, because creating the project, the factor and the expert writes to the
    // same file.
    break_store();
    save(*page);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal menyimpan");
    // Matches only the system's reason and not the text around it.
    EXPECT_THAT(errors[0].message, HasSubstr("Not a directory"));
    // The service had already changed its data when the write failed, and the page reloads its
    // rows all the same, so the table shows what is in memory. The change is not reported.
    EXPECT_EQ(row(*page, factor)[3], "2") << "the pair in memory, although not in the file";
    EXPECT_EQ(changes_, 0);
}

// --- Export and import ---------------------------------------------------

TEST_F(AssessmentViewTest, TheExportIsNamedAfterTheChosenExpertAndHoldsHerPairs) {
    // Manual mode, since the weight 0.25 lies below the scale.
    create_project(WeightInputMode::MANUAL);
    const std::string factor = add_factor("Lokasi strategis");
    const std::string ani = add_expert("Dr. Ani");
    add_expert("Budi_01");
    service_.set_assessment(ani, factor, 0.25, 3.0);
    auto page = open_view();

    const fs::path file = out_.path() / "ani.csv";
    // The recorder hands this path to the next save dialog. The empty answer given later stands
    // for a dialog that the user cancelled.
    dialogs_->answer_save_file(file.string());
    gui::click(page->export_button().path());
    choose_expert(*page, 1);
    dialogs_->answer_save_file("");
    gui::click(page->export_button().path());

    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::SaveFile);
    ASSERT_EQ(asked.size(), 2u);
    // Compares the whole request. In the suggested name the point of "Dr. Ani" becomes a hyphen
    // and the space stays, so the only point left is the one before the extension.
    EXPECT_EQ(asked[0].save_file, (tk::SaveFileRequest{.parent = page->path(),
                                                       .title = "Simpan penilaian CSV",
                                                       .initial_dir = export_dir().string(),
                                                       .initial_file = "penilaian-Dr- Ani.csv",
                                                       .default_extension = ".csv",
                                                       .file_types = {{"Berkas CSV", "*.csv"}}}));
    // Follows the newly chosen expert; digits and the underscore are kept.
    EXPECT_EQ(asked[1].save_file.initial_file, "penilaian-Budi_01.csv");
    // One message for two exports: the cancelled one ends silently.
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Ekspor selesai", "Berkas disimpan di:\n" + file.string()}}));
    // Numbers are written with a decimal comma and four places, so 0.25 becomes 0,2500. They are
    // quoted because the comma also separates the fields.
    EXPECT_THAT(test_support::TempHome::read(file).value_or(""),
                HasSubstr("Lokasi strategis,\"0,2500\",\"3,0000\""));
    EXPECT_EQ(changes_, 0);
}

// Semicolons separate the fields, which leaves the comma free as the decimal sign. The second data
// row differs from its factor in case and in a trailing blank, and the last one names a factor
// that does not exist.
constexpr const char* kFiveRows =
    "Faktor;Bobot;Rating\n"
    "Lokasi strategis;2,5;3\n"
    "MODAL KECIL ;1;2\n"
    "Pasar baru;1,5;4\n"
    "Pesaing baru;2;1\n"
    "Faktor yang tidak ada;1;1\n";

TEST_F(AssessmentViewTest, AnImportAppliesTheRowsToTheChosenExpertAndReloadsOnlyTheRows) {
    create_project();
    // Added in the order S, W, O, T, which is also the table's order, so the expected columns
    // below line up with this list.
    const std::vector<std::string> factors{add_factor("Lokasi strategis"),
                                           add_factor("Modal kecil", FactorCategory::WEAKNESS),
                                           add_factor("Pasar baru", FactorCategory::OPPORTUNITY),
                                           add_factor("Pesaing baru", FactorCategory::THREAT)};
    add_expert("Ani");
    const std::string budi = add_expert("Budi");
    auto page = open_view();
    // Chooses the second expert, so an import that fell back to the first one would show in the
    // stored pairs.
    choose_expert(*page, 1);
    // The expert page adds someone meanwhile: a refresh would list her.
    add_expert("Citra");

    // The file is written first, and its path becomes the answer of the open dialog that the click
    // brings up.
    dialogs_->answer_open_file(out_.write("budi.csv", kFiveRows).string());
    gui::click(page->import_button().path());
    EXPECT_EQ(dialogs_->calls(DialogKind::OpenFile).at(0).open_file.title,
              "Pilih berkas CSV penilaian");
    // Of the five data rows, four match a factor, the one in capitals included; the unknown factor
    // is counted as skipped and does not stop the import.
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Impor selesai", "4 penilaian diterapkan, 1 baris dilewati."}}));
    EXPECT_EQ(column(*page, "weight"), (std::vector<std::string>{"2.5", "1", "1.5", "2"}));
    EXPECT_EQ(column(*page, "rating"), (std::vector<std::string>{"3", "2", "4", "1"}));
    // The third expert exists in the service by now, but an import reloads only the table, so she
    // is not listed until the next refresh.
    EXPECT_EQ(selector_values(*page), (std::vector<std::string>{"Ani", "Budi"}))
        << "the rows are reloaded, the selector is not";
    EXPECT_EQ(changes_, 1);
    // The one dialog at that moment is the file chooser; the confirmation comes second. A listener
    // therefore updates before the user has to answer anything.
    EXPECT_EQ(dialogs_at_change_, 1u) << "reported before the confirmation";
    EXPECT_EQ(rows_at_change_, column(*page, "weight"));

    EXPECT_EQ(stored(budi, factors[0]), domain::Assessment(2.5, 3.0));
    EXPECT_EQ(stored(budi, factors[1]), domain::Assessment(1.0, 2.0));
    EXPECT_EQ(stored(budi, factors[2]), domain::Assessment(1.5, 4.0));
    EXPECT_EQ(stored(budi, factors[3]), domain::Assessment(2.0, 1.0));
    // The first expert in the list must still have no assessments, which shows that the rows went
    // to the chosen expert alone.
    EXPECT_EQ(service_.list_experts().front().assessment_count, 0) << "Ani untouched";
}

// The project has one factor, so only the first row of the file applies; what is tested is the
// failing write after it.
TEST_F(AssessmentViewTest, AnImportWhoseSaveFailsIsReported) {
    create_project();
    add_factor("Lokasi strategis");
    add_expert("Ani");
    auto page = open_view();
    dialogs_->answer_open_file(out_.write("ani.csv", kFiveRows).string());
    // Broken just before the click, once the project's own saves are done. The CSV lies in a
    // separate directory and can still be read.
    break_store();
    gui::click(page->import_button().path());
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal mengimpor");
    EXPECT_THAT(errors[0].message, HasSubstr("Not a directory"));
    // As with a failed save, the rows are reloaded from memory, so the imported 2.5 shows even
    // though an error is reported and the change callback stays silent.
    EXPECT_EQ(column(*page, "weight"), std::vector<std::string>{"2.5"})
        << "the imported pair in memory, although not in the file";
    EXPECT_EQ(changes_, 0);
}

// --- The real dialogs ----------------------------------------------------

TEST_F(AssessmentViewTest, TheRealErrorDialogsOfTheSave) {
    create_project();
    const std::string factor = add_factor("Lokasi strategis");
    add_expert("Ani");
    auto page = open_view();
    // Replaces the recorder that open_view() set. From here on a refused save blocks until its
    // dialog is closed, so every save has to go through run_modal.
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));

    // The first function opens the dialog and does not return while it is up; the second one runs
    // in the meantime, checks the dialog and must close it. No row is selected yet, which is the
    // cause of this error.
    EXPECT_TRUE(gui::run_modal([&] { save(*page); },
                               [&](const std::string& dialog) {
                                   const probe::Shown shown = probe::shown(dialog);
                                   EXPECT_EQ(shown.title, "Belum lengkap");
                                   EXPECT_EQ(shown.message,
                                             "Pilih ahli dan faktor yang akan dinilai "
                                             "terlebih dahulu.");
                                   gui::key(dialog, "Return");
                               }));

    select_row(*page, factor);
    // Only the weight is typed. The empty rating counts as 0, which lies outside 1 to 4, so the
    // service's message is the one shown.
    type_into(page->weight_entry(), "2");
    EXPECT_TRUE(
        gui::run_modal([&] { save(*page); },
                       [&](const std::string& dialog) {
                           const probe::Shown shown = probe::shown(dialog);
                           EXPECT_EQ(shown.title, "Gagal menyimpan");
                           EXPECT_EQ(shown.message, "rating: nilai harus berada di antara 1 dan 4");
                           gui::click(probe::message_dialog(dialog)->buttons().back()->path());
                       }));
    // A dialog left open would show up here as a remaining toplevel.
    EXPECT_TRUE(gui::open_toplevels().empty());
    EXPECT_EQ(entry_text(page->weight_entry()), "2");
    // The refused save stored nothing, so the cell is still empty while the typed weight stays in
    // its entry.
    EXPECT_EQ(row(*page, factor)[3], "");
}

// --- Screenshots ---------------------------------------------------------

TEST_F(AssessmentViewTest, BothThemesWithTheSampleProject) {
    application::create_sample_project(service_);
    // Pictures are written only when this variable names a directory; an unset or empty value
    // skips them, and the checks on the page still run.
    const char* dir = std::getenv("TRALVO_SHOT_DIR");
    for (const ThemeMode mode : THEME_MODES) {
        // Applied before the page is made, so the page is built with the colours of the mode under
        // test.
        theme_.apply(mode);
        auto page = open_view();
        EXPECT_EQ(option(page->path(), "-bg"), theme_.colors().bg);
        ASSERT_EQ(row_ids(*page).size(), application::SAMPLE_FACTOR_COUNT);
        // Needs a sample project with at least two experts, and with a rating by the second one
        // for the factor in the fifth row; otherwise the entry checked below would be empty.
        choose_expert(*page, 1);
        select_row(*page, row_ids(*page).at(4));
        EXPECT_FALSE(entry_text(page->rating_entry()).empty());
        if (dir && *dir) {
            fs::create_directories(dir);
            // The mode's code is part of the name, so the two themes do not overwrite each other's
            // picture.
            const fs::path file =
                fs::path(dir) / ("assessment-" + std::string(code(mode)) + ".png");
            EXPECT_TRUE(gui::screenshot(".", file.string())) << file;
        }
        // Removes the page before the next mode; two pages packed into "." would share the window
        // and the picture.
        page->destroy();
    }
    theme_.apply(ThemeMode::Light);
}

}  // namespace
}  // namespace tralvo::presentation::flow_test
