// The factor page: its bars and table, the category filter and the search,
// the factor form, the moves within a category, and the CSV import and
// export as the page wires them, over projects.json in a temporary home.

#include "tralvo/presentation/views/factor_view.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/presentation/dialogs/form_dialog.hpp"
#include "tralvo/presentation/dialogs/message_dialog.hpp"

#include "presentation/dialogs/dialog_probe.hpp"
#include "presentation/views/page_test.hpp"
#include "support/gui/modal_runner.hpp"

namespace tralvo::presentation::page_test {
namespace {

using domain::FactorCategory;
using gui::DialogKind;
using gui::Shown;
using probe::placement;
using ::testing::HasSubstr;

// The letters are also the codes in the table's first column and the keys of the form's category
// options.
constexpr FactorCategory S = FactorCategory::STRENGTH;
constexpr FactorCategory W = FactorCategory::WEAKNESS;
constexpr FactorCategory O = FactorCategory::OPPORTUNITY;
constexpr FactorCategory T = FactorCategory::THREAT;

// Adds to the shared page fixture what factors need: seeding, picking a filter entry, and reading
// the order numbers back from the file. The table and the file are checked separately because a
// filter can hide a factor that is still stored.
class FactorViewTest : public PageTest<FactorView> {
  protected:
    // Writes through the service, past the page and its report, and returns the id that also names
    // the row. A project must be active.
    std::string add(const std::string& name, FactorCategory category = S,
                    const std::string& description = "", const std::string& action = "") {
        return service_
            .add_factor(
                {.category = category, .name = name, .description = description, .action = action})
            .id;
    }
    // Gives the rows on screen in table order, so factors hidden by a filter are missing from it.
    static std::vector<std::string> names(const FactorView& page) {
        return column(page.table(), "name");
    }
    // Picks filter entry `index` as the user does.
    static void choose_filter(const FactorView& page, int index) {
        // Setting the entry by script does not raise the selection event in Tk, so it is generated
        // by hand. Without it the page would not reload. The update then lets pending events run.
        tk::call(page.category_filter(), "current", index);
        tk::call("event", "generate", page.category_filter(), "<<ComboboxSelected>>");
        tk::Runtime::current().update();
    }
    // The stored factors of the active project: name and order number.
    std::vector<std::pair<std::string, std::int64_t>> stored_orders(FactorCategory category) const {
        // The pairs come in the order of the file, not sorted by number, so a move shows up as
        // changed numbers in unchanged places.
        std::vector<std::pair<std::string, std::int64_t>> orders;
        // Kept in a variable because the loop runs over a member of it, which must live until the
        // loop ends.
        const std::vector<domain::Project> projects = stored();
        for (const domain::Factor& f : projects.at(0).factors)
            if (f.category == category) orders.emplace_back(f.name, f.order);
        return orders;
    }
};

// The form for a new factor. The edit test copies this list and fills in values by position, so
// the order category, name, description, action matters there too. The category's value is the key
// "S"; the user sees its label.
const std::vector<FieldSpec> NEW_FACTOR_FIELDS{
    {.key = "category",
     .label = "Kategori",
     .kind = FieldKind::Combo,
     .value = "S",
     .options = {{"S", "Kekuatan"}, {"W", "Kelemahan"}, {"O", "Peluang"}, {"T", "Ancaman"}}},
    {.key = "name", .label = "Nama faktor", .required = true},
    {.key = "description", .label = "Deskripsi", .kind = FieldKind::Multiline},
    {.key = "action", .label = "Tindakan yang direncanakan", .kind = FieldKind::Multiline},
};

TEST_F(FactorViewTest, TheBarsReadAsTheUserExpects) {
    auto page = open_view();
    // Both bars are found as Tk parents of a widget they hold.
    const std::string filter_bar = tk::call("winfo", "parent", page->category_filter()).str();
    const std::string action_bar = tk::call("winfo", "parent", page->add_button().path()).str();
    EXPECT_EQ(placement("grid", filter_bar, "-row"), "1");
    EXPECT_EQ(placement("grid", filter_bar, "-pady"), "14 8");
    EXPECT_EQ(placement("grid", action_bar, "-row"), "2");
    // No space above, because the filter bar already leaves 8 pixels below itself.
    EXPECT_EQ(placement("grid", action_bar, "-pady"), "0 8");
    EXPECT_EQ(placement("grid", page->table().path(), "-row"), "3");
    EXPECT_EQ(placement("grid", page->table().path(), "-sticky"), "nesw");
    // Row 3 takes the spare height, so the table grows and the bars do not.
    EXPECT_EQ(tk::call("grid", "rowconfigure", page->path(), 3, "-weight").to_int(), 1);

    const std::vector<std::string> filter_row = left_to_right(filter_bar);
    ASSERT_EQ(filter_row.size(), 4u);
    EXPECT_EQ(text_of(filter_row[0]), "Tampilkan");
    EXPECT_EQ(filter_row[1], page->category_filter());
    EXPECT_EQ(filter_row[2], page->import_button().path());
    EXPECT_EQ(filter_row[3], page->export_button().path());
    EXPECT_EQ(probe::button_text(page->import_button()), "Impor CSV");
    EXPECT_EQ(probe::button_text(page->export_button()), "Ekspor CSV");
    EXPECT_EQ(tk::call(page->category_filter(), "get").str(), "Semua kategori");
    // The user can pick an entry but not type one, so the text in the box stays one of the listed
    // entries.
    EXPECT_EQ(tk::call(page->category_filter(), "cget", "-state").str(), "readonly");
    EXPECT_EQ(tk::call(page->category_filter(), "cget", "-values").strings(),
              (std::vector<std::string>{"Semua kategori", "Kekuatan", "Kelemahan", "Peluang",
                                        "Ancaman"}));

    // The buttons are compared by caption in the order they stand on screen, whatever order they
    // were created in.
    std::vector<std::string> actions;
    for (const std::string& button : left_to_right(action_bar))
        actions.push_back(probe::button_text(*tk::widget_at<IconButton>(button)));
    EXPECT_EQ(actions, (std::vector<std::string>{"Turun", "Naik", "Hapus", "Ubah", "Tambah"}));
    // Tambah at the right edge.
    EXPECT_EQ(tk::call("winfo", "x", page->add_button().path()).to_int() +
                  tk::call("winfo", "width", page->add_button().path()).to_int(),
              tk::call("winfo", "width", action_bar).to_int());

    EXPECT_EQ(headings(page->table()),
              (std::vector<std::string>{"Kode", "Kategori", "Faktor", "Deskripsi", "Tindakan"}));
    // A tree's height counts rows, not pixels.
    EXPECT_EQ(tk::call(page->table().tree(), "cget", "-height").to_int(), 12);
    EXPECT_EQ(text_of(page->header_title()), "Faktor");
    ASSERT_TRUE(page->guide_button()) << "the page has a guide";
}

TEST_F(FactorViewTest, TheGuideHasTwelveBlocksEndingWithTheCategories) {
    auto page = open_view();
    const GuideBlocks blocks = page->guide_blocks();
    ASSERT_EQ(blocks.size(), 12u);
    using enum GuideBlockKind;
    // The order of kinds is compared as a whole: six headings, each followed by one paragraph or
    // table.
    std::vector<GuideBlockKind> kinds;
    for (const GuideBlock& block : blocks)
        kinds.push_back(block.kind);
    EXPECT_EQ(kinds, (std::vector<GuideBlockKind>{Heading, Paragraph, Heading, Table, Heading,
                                                  Paragraph, Heading, Paragraph, Heading, Paragraph,
                                                  Heading, Table}));
    EXPECT_EQ(blocks[0].text, "Cara menambah faktor");
    EXPECT_EQ(blocks[3].rows.size(), 5u);
    EXPECT_EQ(blocks[10].text, "Kategori faktor SWOT");
    // The closing table must equal the shared category block, so the guide cannot drift from it.
    EXPECT_EQ(blocks[11], KATEGORI_BLOCK);
    const std::optional<std::string> window = page->show_guide();
    // The window is optional, so it is checked before its path is used.
    ASSERT_TRUE(window);
    EXPECT_EQ(tk::call("wm", "title", *window).str(), "Panduan \u2014 Faktor");
}

TEST_F(FactorViewTest, WithoutAProjectTheTableIsEmptyAndEveryActionIsAnswered) {
    auto page = open_view();
    // A search text and a category are set first. The note must still speak of the missing project
    // and not of zero factors shown.
    page->set_filter("kopi");
    choose_filter(*page, 3);
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(note(*page), "Belum ada proyek aktif \u2014 buat proyek di Dasbor");

    // The order of clicks is the order of the expected errors. Adding, importing and exporting
    // need a project; the last four ask for a selection first.
    for (const IconButton* button :
         {&page->add_button(), &page->import_button(), &page->export_button(), &page->edit_button(),
          &page->delete_button(), &page->up_button(), &page->down_button()})
        gui::click(button->path());
    const Shown no_project{"Belum ada proyek", "Buat proyek dahulu di Dasbor."};
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{no_project,
                                  no_project,
                                  no_project,
                                  {"Belum dipilih", "Pilih faktor yang akan diubah."},
                                  {"Belum dipilih", "Pilih faktor yang akan dihapus."},
                                  {"Belum dipilih", "Pilih faktor yang akan dipindahkan."},
                                  {"Belum dipilih", "Pilih faktor yang akan dipindahkan."}}));
    // Every dialog must be given the page as its parent.
    for (const gui::DialogCall& call : dialogs_->calls())
        EXPECT_EQ(call.parent, page->path());
    EXPECT_EQ(changes_, 0);
}

TEST_F(FactorViewTest, RowsComeInCategoryOrderWithTheirFiveCells) {
    // Added out of category order, with the threat first, so the table has to do the grouping.
    // Within a category the adding order holds: "Lokasi strategis" stays before "Barista andal",
    // though it comes later in the alphabet.
    create_project();
    const std::string threat = add("Pesaing baru", T, "Dua kafe", "Promo");
    const std::string strength = add("Lokasi strategis", S, "Dekat kampus\nramai", "Jaga");
    add("Modal kecil", W);
    add("Pasar baru", O);
    add("Barista andal", S);
    auto page = open_view();

    EXPECT_EQ(names(*page),
              (std::vector<std::string>{"Lokasi strategis", "Barista andal", "Modal kecil",
                                        "Pasar baru", "Pesaing baru"}));
    // Code, label, name, description and action, with the line break kept as it is.
    EXPECT_EQ(row(page->table(), strength),
              (std::vector<std::string>{"S", "Kekuatan", "Lokasi strategis", "Dekat kampus\nramai",
                                        "Jaga"}));
    EXPECT_EQ(row(page->table(), threat),
              (std::vector<std::string>{"T", "Ancaman", "Pesaing baru", "Dua kafe", "Promo"}));
    EXPECT_EQ(note(*page), "5 faktor ditampilkan");

    choose_filter(*page, 1);
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Lokasi strategis", "Barista andal"}));
    EXPECT_EQ(note(*page), "2 faktor ditampilkan");
    // The selected strength is not among the weaknesses shown next, so a selection that stayed
    // would point at a row no longer there.
    select_row(page->table(), strength);
    choose_filter(*page, 2);
    EXPECT_EQ(names(*page), std::vector<std::string>{"Modal kecil"});
    EXPECT_FALSE(page->table().selected_id()) << "no selection survives a refresh";

    // Entry 0 lifts the restriction and brings all five back.
    choose_filter(*page, 0);
    EXPECT_EQ(names(*page).size(), 5u);
}

TEST_F(FactorViewTest, TheSearchMatchesNameThenDescriptionButNotTheAction) {
    create_project();
    // "kopi" is put in a name, in a description and in an action; the last of these must not count
    // as a match.
    add("Kopi arabika", S);
    add("Harga bahan", W, "Harga kopi naik");
    add("Pasar daring", O, "", "Jual kopi daring");
    add("Stra\u00dfe ramai", O);
    add("Pesaing", T);
    auto page = open_view();

    // Blanks and capitals are ignored in the search but stay in the text the page hands back.
    page->set_filter("  KOPI ");
    EXPECT_EQ(names(*page).size(), 5u) << "set_filter only keeps the text";
    EXPECT_EQ(page->filter_text(), "  KOPI ") << "kept as given";
    page->refresh();
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Kopi arabika", "Harga bahan"}));
    EXPECT_EQ(note(*page), "2 faktor ditampilkan");

    // Both the query and the name are folded, so "ss" meets "ß".
    page->set_filter("STRASSE");
    page->refresh();
    EXPECT_EQ(names(*page), std::vector<std::string>{"Stra\u00dfe ramai"});

    page->set_filter("   ");
    page->refresh();
    EXPECT_EQ(names(*page).size(), 5u) << "a blank search filters nothing";

    page->set_filter("");
    page->refresh();
    EXPECT_EQ(note(*page), "5 faktor ditampilkan");
}

TEST_F(FactorViewTest, TheCategoryFilterAndTheSearchCombine) {
    create_project();
    // Each filter alone would show more: the category has three factors and the word is found in
    // four, one of them through its description. Both conditions together leave two.
    add("Pasar daring luas", O);
    add("Kopi arabika", S, "Pasar ekspor");
    add("Tren kopi", O);
    add("Pasar wisata", O);
    add("Regulasi pasar", T);
    auto page = open_view();

    page->set_filter("pasar");
    choose_filter(*page, 3);  // Peluang, which refreshes
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Pasar daring luas", "Pasar wisata"}));
    EXPECT_EQ(note(*page), "2 faktor ditampilkan");
    // Only the category changes here; the search text stays in force and still hides "Tren kopi".
    choose_filter(*page, 0);
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Kopi arabika", "Pasar daring luas",
                                                      "Pasar wisata", "Regulasi pasar"}));
}

// What the user types goes to Tk and back as plain text: through the real
// form into the table and projects.json, and back into the edit form.
TEST_F(FactorViewTest, ANameFullOfTclSyntaxSurvivesTheRealFormTableAndFile) {
    create_project();
    auto page = open_view();
    page->set_dialogs(std::make_shared<TkDialogs>(theme_));
    // Holds a command in brackets, a variable, a lone opening brace, a percent sequence as used in
    // Tk bindings, and a character beyond 16 bits. If the text were ever evaluated, the variable
    // tralvo_ran would come to exist.
    const std::string name = "[set ::tralvo_ran 1] $tralvo_x {a %W \U0001F600";
    // The closing brace would end a braced word early and let the command after it run, if a
    // script were built by joining strings.
    const std::string description = "} ; exit \\ [x]";

    // The click waits while the form is open, so the second function fills it in and confirms.
    EXPECT_TRUE(gui::run_modal([&] { gui::click(page->add_button().path()); },
                               [&](const std::string& window) {
                                   auto form = tk::widget_at<FormDialog>(window);
                                   ASSERT_TRUE(form);
                                   EXPECT_EQ(tk::call("wm", "title", window).str(), "Faktor Baru");
                                   EXPECT_EQ(tk::call(form->widget("category"), "get").str(),
                                             "Kekuatan");
                                   // The box is set by label, yet the stored category below is
                                   // OPPORTUNITY: the form turns the label back into its key.
                                   tk::call(form->widget("category"), "set", "Peluang");
                                   gui::type(form->widget("name"), name);
                                   gui::type(form->widget("description"), description);
                                   gui::click(form->confirm_button()->path());
                               }));

    // Asked of the interpreter itself, since a correct table alone would not show that the text
    // was never run.
    EXPECT_FALSE(tk::call("info", "exists", "::tralvo_ran").to_bool()) << "nothing ran";
    const std::vector<std::string> ids = row_ids(page->table());
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(row(page->table(), ids[0]),
              (std::vector<std::string>{"O", "Peluang", name, description, ""}));
    const domain::Factor stored_factor = stored().at(0).factors.at(0);
    EXPECT_EQ(stored_factor.name, name);
    EXPECT_EQ(stored_factor.description, description);
    EXPECT_EQ(stored_factor.category, O);
    EXPECT_EQ(changes_, 1);

    // A double-click opens the edit form with the factor's values.
    EXPECT_TRUE(gui::run_modal([&] { gui::double_click_row(page->table().tree(), ids[0]); },
                               [&](const std::string& window) {
                                   auto form = tk::widget_at<FormDialog>(window);
                                   ASSERT_TRUE(form);
                                   EXPECT_EQ(tk::call("wm", "title", window).str(), "Ubah Faktor");
                                   EXPECT_EQ(tk::call(form->widget("category"), "get").str(),
                                             "Peluang");
                                   // The name has now gone to the file and back into a widget, and
                                   // must still be the same text.
                                   EXPECT_EQ(tk::call(form->widget("name"), "get").str(), name);
                                   gui::click(form->cancel_button()->path());
                               }));
    EXPECT_EQ(stored().at(0).factors.at(0).name, name);
    EXPECT_EQ(changes_, 1) << "a cancelled edit reports nothing";
    // Checked a second time because filling the edit form sent the text through Tk once more.
    EXPECT_FALSE(tk::call("info", "exists", "::tralvo_ran").to_bool());
}

TEST_F(FactorViewTest, TheFactorFormAddsAndEditsEveryField) {
    create_project();
    // A factor that is not touched later; its row is checked at the end to show that the edit hit
    // only its target.
    const std::string kept = add("Lokasi strategis", S);
    auto page = open_view();

    // The answers use the field keys, and the category is given by its code, not its label.
    dialogs_->answer_form(
        {{"category", "T"}, {"name", "Pesaing"}, {"description", "Dua kafe"}, {"action", "Promo"}});
    gui::click(page->add_button().path());
    const std::vector<gui::DialogCall> forms = dialogs_->calls(DialogKind::Form);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].title, "Faktor Baru");
    EXPECT_EQ(forms[0].fields, NEW_FACTOR_FIELDS);
    const std::vector<application::FactorDTO> factors = service_.list_factors();
    ASSERT_EQ(factors.size(), 2u);
    // The list has strengths before threats, so the new factor is at index 1. The reference stays
    // valid because the list is a local variable.
    const application::FactorDTO& added = factors[1];
    EXPECT_EQ(row(page->table(), added.id),
              (std::vector<std::string>{"T", "Ancaman", "Pesaing", "Dua kafe", "Promo"}));
    EXPECT_EQ(changes_, 1);
    // The row count was taken at the moment of the report. Two rows mean the new factor was
    // already in the table by then.
    EXPECT_EQ(rows_at_change_.size(), 2u) << "refreshed before the report";

    select_row(page->table(), added.id);
    dialogs_->answer_form(
        {{"category", "W"}, {"name", "Pesaing kuat"}, {"description", ""}, {"action", "Diskon"}});
    gui::click(page->edit_button().path());
    // The list of form calls covers the whole test, so index 0 is the add and index 1 the edit.
    const gui::DialogCall edit = dialogs_->calls(DialogKind::Form).at(1);
    EXPECT_EQ(edit.title, "Ubah Faktor");
    // Starting from the blank form states that editing differs in the values alone: same fields,
    // labels and options.
    std::vector<FieldSpec> preset = NEW_FACTOR_FIELDS;
    preset[0].value = "T";
    preset[1].value = "Pesaing";
    preset[2].value = "Dua kafe";
    preset[3].value = "Promo";
    EXPECT_EQ(edit.fields, preset);
    // The category changes along with the texts, and the emptied description is really cleared.
    EXPECT_EQ(row(page->table(), added.id),
              (std::vector<std::string>{"W", "Kelemahan", "Pesaing kuat", "", "Diskon"}));
    // Still at index 1 in the file: an edit changes the factor in place.
    const domain::Factor stored_factor = stored().at(0).factors.at(1);
    EXPECT_EQ(stored_factor.category, W);
    EXPECT_EQ(stored_factor.action, "Diskon");
    EXPECT_EQ(changes_, 2);
    EXPECT_EQ(row(page->table(), kept)[2], "Lokasi strategis");
}

TEST_F(FactorViewTest, DeletingAsksWithTheFactorsName) {
    create_project();
    const std::string kopi = add("Kopi arabika", S);
    add("Pasar baru", O);
    auto page = open_view();
    select_row(page->table(), kopi);
    // A "no" comes first, so the checks that follow show that asking alone deletes and reports
    // nothing.
    dialogs_->answer_confirm(false);
    gui::click(page->delete_button().path());
    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::Confirm);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Hapus faktor");
    EXPECT_EQ(asked[0].message, "Hapus faktor 'Kopi arabika' beserta penilaiannya?");
    EXPECT_TRUE(asked[0].confirm.danger);
    EXPECT_EQ(stored().at(0).factors.size(), 2u);
    EXPECT_EQ(changes_, 0);

    // Selected again, so the second round does not depend on what the refused question did to the
    // selection.
    select_row(page->table(), kopi);
    dialogs_->answer_confirm(true);
    gui::click(page->delete_button().path());
    EXPECT_EQ(names(*page), std::vector<std::string>{"Pasar baru"});
    EXPECT_EQ(stored().at(0).factors.size(), 1u);
    EXPECT_EQ(note(*page), "1 faktor ditampilkan");
    EXPECT_EQ(changes_, 1);
}

TEST_F(FactorViewTest, TurunOfTheLastWeaknessStaysInItsCategory) {
    create_project();
    add("Lokasi strategis", S);
    add("Modal kecil", W);
    // In the table the row below this one is an opportunity. A move that worked on table rows
    // would swap the two and carry the factor out of its category.
    const std::string last_weakness = add("Stok terbatas", W);
    add("Pasar baru", O);
    auto page = open_view();
    const std::vector<std::string> before = names(*page);

    select_row(page->table(), last_weakness);
    gui::click(page->down_button().path());
    EXPECT_EQ(names(*page), before);
    EXPECT_EQ(row(page->table(), last_weakness)[0], "W");
    // Numbers start at 0 in each category, so the opportunity below also has 0.
    EXPECT_EQ(stored_orders(W), (std::vector<std::pair<std::string, std::int64_t>>{
                                    {"Modal kecil", 0}, {"Stok terbatas", 1}}));
    EXPECT_EQ(stored_orders(O),
              (std::vector<std::pair<std::string, std::int64_t>>{{"Pasar baru", 0}}));
    EXPECT_EQ(changes_, 1) << "reported although nothing moved";
    EXPECT_TRUE(dialogs_->calls().empty());
}

TEST_F(FactorViewTest, NaikSwapsWithAHiddenNeighbourAndRenumbersTheFile) {
    create_project();
    add("Kopi arabika", S);
    add("Teh melati", S);
    const std::string kopi_susu = add("Kopi susu", S);
    add("Kopi tubruk", W);
    auto page = open_view();
    page->set_filter("kopi");
    page->refresh();
    // "Teh melati" is hidden between the first two rows. On screen "Kopi arabika" looks like the
    // neighbour, but in the category it is not.
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Kopi arabika", "Kopi susu", "Kopi tubruk"}));

    select_row(page->table(), kopi_susu);
    gui::click(page->up_button().path());
    EXPECT_EQ(names(*page), (std::vector<std::string>{"Kopi arabika", "Kopi susu", "Kopi tubruk"}))
        << "the hidden neighbour moved; the rows look the same";
    // "Kopi susu" went from 2 to 1 and "Teh melati" from 1 to 2. The entries keep their places in
    // the file; only the numbers are exchanged.
    EXPECT_EQ(stored_orders(S), (std::vector<std::pair<std::string, std::int64_t>>{
                                    {"Kopi arabika", 0}, {"Teh melati", 2}, {"Kopi susu", 1}}));
    EXPECT_FALSE(page->table().selected_id());
    EXPECT_EQ(changes_, 1);

    // Clearing the text does not reload the table, which still shows three rows here. The reload
    // after the move brings all four back.
    page->set_filter("");
    select_row(page->table(), kopi_susu);
    gui::click(page->up_button().path());
    EXPECT_EQ(names(*page),
              (std::vector<std::string>{"Kopi susu", "Kopi arabika", "Teh melati", "Kopi tubruk"}));
    // This time the swap is with "Kopi arabika": 1 becomes 0 and 0 becomes 1, while "Teh melati"
    // keeps 2.
    EXPECT_EQ(stored_orders(S), (std::vector<std::pair<std::string, std::int64_t>>{
                                    {"Kopi arabika", 1}, {"Teh melati", 2}, {"Kopi susu", 0}}));
}

TEST_F(FactorViewTest, NaikOnTheFirstFactorSavesNothingButRefreshesAndReports) {
    create_project();
    const std::string first = add("Lokasi strategis", S);
    add("Barista andal", S);
    auto page = open_view();
    select_row(page->table(), first);
    // A save would fail now and end the action before its report.
    break_store();
    // With no save attempted, the action runs to its end: the table is reloaded and one change
    // reported, just as for a move that does something.
    gui::click(page->up_button().path());
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(rows_at_change_.size(), 2u);
    EXPECT_FALSE(page->table().selected_id()) << "the table was reloaded";
    // A failed save would have shown up here as an error dialog.
    EXPECT_TRUE(dialogs_->calls().empty());
    EXPECT_EQ(service_.list_factors().at(0).id, first);
}

TEST_F(FactorViewTest, ImportAddsTheValidRowsAndReportsTheSkippedOnes) {
    create_project();
    add("Lokasi strategis", S);
    add("Pasar baru", O);
    auto page = open_view();
    // The directory must outlive the import, as the file is read during the click.
    test_support::TempDir in;
    // Five rows, two of them without a usable name: one empty, one of blanks only. That gives the
    // 3 added and 2 skipped in the message.
    const fs::path file = in.write("faktor.csv",
                                   "Kode,Kategori,Faktor,Deskripsi,Tindakan\n"
                                   "S,Kekuatan,Barista andal,,\n"
                                   "W,Kelemahan,,Tanpa nama,\n"
                                   "O,Peluang,Wisata kuliner,Ramai,Promosi\n"
                                   "T,Ancaman,   ,,\n"
                                   "S,Kekuatan,Resep sendiri,,\n");
    dialogs_->answer_open_file(file.string());
    gui::click(page->import_button().path());

    EXPECT_EQ(dialogs_->calls(DialogKind::OpenFile).at(0).open_file.title,
              "Pilih berkas CSV faktor");
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Impor selesai", "3 faktor ditambahkan, 2 baris dilewati."}}));
    // New factors join their own category in file order, so the two strengths come before the
    // opportunity that was there already.
    const std::vector<std::string> expected{"Lokasi strategis", "Barista andal", "Resep sendiri",
                                            "Pasar baru", "Wisata kuliner"};
    EXPECT_EQ(names(*page), expected) << "each at the end of its category";
    EXPECT_EQ(stored_orders(S),
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"Lokasi strategis", 0}, {"Barista andal", 1}, {"Resep sendiri", 2}}));
    // One report for the whole import, not one for each row added.
    EXPECT_EQ(changes_, 1);
    EXPECT_EQ(rows_at_change_.size(), 5u);
    // The count is 1 because only the file chooser had been opened when the report came; the
    // closing message followed it.
    EXPECT_EQ(dialogs_at_change_, 1u) << "reloaded and reported before the confirmation";
}

TEST_F(FactorViewTest, AFileTheReaderRefusesImportsNothing) {
    create_project();
    add("Lokasi strategis", S);
    auto page = open_view();
    test_support::TempDir in;
    // The row itself is complete for its header, but the header lacks the name column, so the file
    // is turned down as a whole.
    dialogs_->answer_open_file(in.write("salah.csv", "Kode,Kategori\nS,Kekuatan\n").string());
    gui::click(page->import_button().path());
    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Gagal membaca berkas",
                                   "berkas: kolom 'Faktor' tidak ditemukan pada berkas CSV"}}));
    EXPECT_EQ(names(*page), std::vector<std::string>{"Lokasi strategis"});
    EXPECT_EQ(stored().at(0).factors.size(), 1u);
    // Nothing was added, so nothing is reported.
    EXPECT_EQ(changes_, 0);
}

TEST_F(FactorViewTest, ExportUnderAFilterWritesEveryFactor) {
    // The slash and the colon cannot stand in file names on every system. Each becomes a hyphen in
    // the suggested name, giving "Toko A-B- 2024".
    create_project("Toko A/B: 2024");
    add("Lokasi strategis", S);
    add("Modal kecil", W);
    add("Pasar baru", O);
    add("Pesaing baru", T);
    auto page = open_view();
    // Category and search together leave the table empty, so whatever the file contains cannot
    // have come from the rows on screen.
    choose_filter(*page, 3);
    page->set_filter("tidak ada");
    page->refresh();
    EXPECT_TRUE(row_ids(page->table()).empty());

    test_support::TempDir out;
    // The chosen name ends in .txt on purpose: the ending is replaced, not extended, so the file
    // is data.csv.
    dialogs_->answer_save_file((out.path() / "data.txt").string());
    gui::click(page->export_button().path());
    const tk::SaveFileRequest request = dialogs_->calls(DialogKind::SaveFile).at(0).save_file;
    EXPECT_EQ(request.title, "Simpan faktor CSV");
    EXPECT_EQ(request.initial_file, "faktor-Toko A-B- 2024.csv");
    const fs::path written = out.path() / "data.csv";
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Ekspor selesai", "Berkas disimpan di:\n" + written.string()}}));
    const std::string csv = test_support::TempHome::read(written).value_or("");
    // One factor from each category, so a filter applied to the export would be noticed.
    for (const char* name : {"Lokasi strategis", "Modal kecil", "Pasar baru", "Pesaing baru"})
        EXPECT_THAT(csv, HasSubstr(name));
    // Nothing may be left under the name as it was chosen.
    EXPECT_FALSE(fs::exists(out.path() / "data.txt"));
    EXPECT_EQ(changes_, 0) << "an export changes no data";

    // The same name again: data.csv exists now, and "Tidak" keeps it.
    test_support::TempHome::write(written, "lama");
    // The chooser is given data.txt, which does not exist, so a check of that name would find
    // nothing to overwrite. The question has to be asked about data.csv, after the ending is
    // replaced.
    dialogs_->answer_save_file((out.path() / "data.txt").string());
    dialogs_->answer_confirm(false);
    gui::click(page->export_button().path());
    // The list covers both exports, so a size of 1 also shows that the first one, with no file in
    // the way, asked nothing.
    const std::vector<gui::DialogCall> asked = dialogs_->calls(DialogKind::Confirm);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, "Timpa berkas?");
    EXPECT_EQ(asked[0].message, "Berkas sudah ada:\n" + written.string() + "\nTimpa berkas ini?");
    EXPECT_EQ(test_support::TempHome::read(written), "lama");
    // Still the one message from the first export; a declined overwrite must not claim success.
    EXPECT_EQ(dialogs_->infos().size(), 1u);
}

TEST_F(FactorViewTest, TheSampleProjectInBothThemes) {
    // As on the expert page, the fixture's helper does the work and the name marks whose run it
    // is.
    shoot_both_themes("factor-view");
}

}  // namespace
}  // namespace tralvo::presentation::page_test
