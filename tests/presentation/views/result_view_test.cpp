// The result page: its layout, what a refresh shows in the cards, the
// position line and the score table, and the four exports over a real
// project file in a temporary home, with the scripted dialogs.

#include "tralvo/presentation/views/result_view.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"

#include "presentation/views/analysis_page_test.hpp"
#include "support/gui/input.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation::page_test {
namespace {

using domain::FactorCategory;
using gui::DialogKind;
using gui::option;
using gui::placement;
using gui::Shown;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace exporters = infrastructure::exporters;

const std::string NO_PROJECT = "Belum ada proyek aktif \u2014 buat proyek di Dasbor";

// What a stat card shows.
struct CardText {
    std::string value;
    std::string hint;

    // Lets whole lists of cards be compared in one expectation.
    bool operator==(const CardText&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CardText. A failed comparison then prints the card's texts instead of its bytes.
void PrintTo(const CardText& card, std::ostream* out) {
    *out << "{\"" << card.value << "\", \"" << card.hint << "\"}";
}

// In the order cards() returns: IFAS, EFAS, X, Y. An empty page shows a dash, which sets it apart
// from a project whose sums are zero.
const std::vector<CardText> EMPTY_CARDS(4, {"\u2014", ""});

class ResultViewTest : public AnalysisPageTest<ResultView> {
  protected:
    // Reads the texts back from the Tk labels, so the tests see what is displayed and not what the
    // page meant to show.
    static CardText card(const StatCard& card) {
        return {option(card.value_label(), "-text"), option(card.hint_label(), "-text")};
    }
    static std::vector<CardText> cards(const ResultView& page) {
        return {card(page.ifas_card()), card(page.efas_card()), card(page.x_card()),
                card(page.y_card())};
    }
    static std::string position(const ResultView& page) {
        return option(page.position_label(), "-text");
    }

    // One factor per category, each assessed by one expert with weight 1:
    // every factor weighs 0.5 on its side, so X = (S − W) / 2 and
    // Y = (O − T) / 2.
    struct OnePerCategory {
        std::string expert;
        // The position is what ties a factor to its rating in rate(), so the order must match the
        // ratings lists of the tests.
        std::vector<std::string> factors;  // S, W, O, T
    };
    OnePerCategory one_per_category() {
        create_project();
        OnePerCategory made{.expert = add_expert("Ani"), .factors = {}};
        // Relies on FACTOR_CATEGORIES running S, W, O, T. The identities are collected in that
        // same order.
        for (const FactorCategory c : domain::FACTOR_CATEGORIES)
            made.factors.push_back(add_factor("Faktor " + std::string(domain::code(c)), c));
        return made;
    }
    // Rates factor i with ratings[i] at weight 1, and a later call replaces the earlier ratings.
    // The list must not be longer than made.factors, which is indexed unchecked. The page does not
    // notice the change by itself, so the caller has to refresh it.
    void rate(const OnePerCategory& made, const std::vector<double>& ratings) {
        for (std::size_t i = 0; i < ratings.size(); ++i)
            service_.set_assessment(made.expert, made.factors[i], 1, ratings[i]);
    }
};

// --- Layout -------------------------------------------------------------------

TEST_F(ResultViewTest, LaysOutHeaderCardsBarAndTableInOneColumn) {
    // Opened without the first refresh, to see the state the constructor alone leaves behind.
    auto page = open_unrefreshed();
    EXPECT_EQ(option(page->header_title(), "-text"), "Hasil");
    EXPECT_TRUE(page->guide_button());
    EXPECT_EQ(cards(*page), EMPTY_CARDS) << "before the first refresh";
    EXPECT_EQ(position(*page), "");
    EXPECT_TRUE(row_ids(page->table()).empty());

    // With the newest first, index 0 is the table, 1 the button bar, 2 the row of cards and 3 the
    // header. The indexes below therefore depend on the order in which the page grids its parts.
    const std::vector<std::string> slaves = tk::call("grid", "slaves", page->path()).strings();
    ASSERT_EQ(slaves.size(), 4u);  // newest first
    const std::string stats = slaves[2];
    const std::string bar = slaves[1];
    EXPECT_EQ(slaves[0], page->table().path());
    EXPECT_EQ(placement("grid", stats, "-row"), "1");
    EXPECT_EQ(placement("grid", stats, "-pady"), "16 0");
    EXPECT_EQ(placement("grid", bar, "-row"), "2");
    EXPECT_EQ(placement("grid", bar, "-pady"), "16 8");
    EXPECT_EQ(placement("grid", page->table().path(), "-row"), "3");
    EXPECT_EQ(placement("grid", page->table().path(), "-sticky"), "nesw");
    // Row 3 has the weight, so the table takes the extra height when the window grows.
    EXPECT_EQ(tk::call("grid", "rowconfigure", page->path(), 3, "-weight").to_int(), 1);

    const Palette& c = theme_.colors();
    // The IFAS value takes the theme's primary colour, while the other three are fixed colours.
    const std::vector<std::pair<const StatCard*, std::pair<std::string, std::string>>> expected{
        {&page->ifas_card(), {"IFAS (\u03a3S+\u03a3W)", c.primary}},
        {&page->efas_card(), {"EFAS (\u03a3O+\u03a3T)", "#0ea5e9"}},
        {&page->x_card(), {"X (\u03a3S\u2212\u03a3W)", "#10b981"}},
        {&page->y_card(), {"Y (\u03a3O\u2212\u03a3T)", "#f59e0b"}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [card, text] = expected[i];
        EXPECT_EQ(option(card->title_label(), "-text"), text.first);
        EXPECT_EQ(option(card->value_label(), "-fg"), text.second);
        EXPECT_EQ(placement("grid", card->path(), "-column"), std::to_string(i));
        // The gap is on the left of each card but the first, so the row lines up with the page's
        // left edge.
        EXPECT_EQ(placement("grid", card->path(), "-padx"), i == 0 ? "0" : "8 0");
        // Columns in one uniform group with equal weights keep the same width, whatever the length
        // of the figures in them.
        EXPECT_EQ(tk::call("grid", "columnconfigure", stats, i, "-uniform").str(), "stat");
        EXPECT_EQ(tk::call("grid", "columnconfigure", stats, i, "-weight").to_int(), 1);
    }

    // The bar reads left to right: the position, then the buttons in reverse
    // order of packing, the primary "Laporan PDF" at the right edge.
    const std::vector<std::string> packed = tk::call("pack", "slaves", bar).strings();
    // In packing order. A widget packed to the right takes the rightmost free place, so the first
    // one here ends up at the right edge and the last one nearest to the position line.
    const std::vector<const IconButton*> buttons{&page->pdf_button(), &page->result_button(),
                                                 &page->factors_button(),
                                                 &page->strategies_button()};
    ASSERT_EQ(packed.size(), 1 + buttons.size());
    EXPECT_EQ(packed[0], page->position_label());
    EXPECT_EQ(placement("pack", packed[0], "-side"), "left");
    EXPECT_EQ(option(page->position_label(), "-style"), "Subtitle.TLabel");
    const std::vector<std::string> captions{"Laporan PDF", "Ekspor Hasil", "Ekspor Faktor",
                                            "Ekspor Strategi"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(packed[i + 1], buttons[i]->path());
        EXPECT_EQ(gui::button_text(*buttons[i]), captions[i]);
        EXPECT_EQ(placement("pack", buttons[i]->path(), "-side"), "right");
        // Each later button keeps 8 pixels on its right, between it and the one packed before it.
        // The first has none and touches the edge.
        EXPECT_EQ(placement("pack", buttons[i]->path(), "-padx"), i == 0 ? "0" : "0 8");
    }
    EXPECT_EQ(option(page->pdf_button().path(), "-bg"),
              button_colors(c, ButtonKind::Primary).background);
    EXPECT_EQ(option(page->result_button().path(), "-bg"),
              button_colors(c, ButtonKind::Default).background);

    const DataTable& table = page->table();
    EXPECT_EQ(tk::call(table.tree(), "cget", "-height").to_int(), 12);
    std::vector<std::string> headings;
    for (const std::string& key : column_keys(table))
        headings.push_back(key + " " + heading(table, key) + " " +
                           column_option(table, key, "-anchor"));
    // Each entry joins a column's key, heading and anchor, so one comparison covers the order, the
    // captions and the alignment.
    EXPECT_EQ(headings, (std::vector<std::string>{"code Kode center", "category Kategori w",
                                                  "name Faktor w", "weight Bobot center",
                                                  "rating Rating center", "score Skor center"}));
    // The two children are the tree and its vertical scrollbar; a horizontal one would be a third.
    EXPECT_EQ(tk::call("grid", "slaves", table.path()).strings().size(), 2u)
        << "no horizontal scrollbar";
}

// --- Refresh ------------------------------------------------------------------

TEST_F(ResultViewTest, WithoutAProjectEverythingIsEmptyWithoutFactorsEverythingIsZero) {
    auto page = open_view();
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(cards(*page), EMPTY_CARDS);
    EXPECT_EQ(position(*page), "");
    EXPECT_EQ(note(*page), NO_PROJECT);

    create_project();
    page->refresh();
    EXPECT_TRUE(row_ids(page->table()).empty());
    // Without factors the sums are zero and are shown as numbers. X and Y carry a plus sign even
    // at zero.
    EXPECT_EQ(cards(*page), (std::vector<CardText>{{"0.000", "\u03a3S + \u03a3W"},
                                                   {"0.000", "\u03a3O + \u03a3T"},
                                                   {"+0.000", "sumbu internal"},
                                                   {"+0.000", "sumbu eksternal"}}));
    // (0, 0) belongs to Agresif, because zero counts to the positive side on both axes.
    EXPECT_EQ(position(*page), "Posisi: Agresif (SO)");
    EXPECT_EQ(note(*page), "0 faktor dihitung");
    EXPECT_EQ(changes_, 0) << "the page only reads";
}

TEST_F(ResultViewTest, XAndYCarryTheirSignAndANegativeZeroKeepsItsMinus) {
    struct Case {
        std::vector<double> ratings;  // S, W, O, T
        CardText x;
        CardText y;
        std::string quadrant;
    };
    // With each factor weighing 0.5, the first case gives X = (3 - 1.6667) / 2 = 0.667 and Y = (1
    // - 1.5) / 2 = -0.25. In the third, X = (2.9998 - 3) / 2 = -0.0001, which rounds to -0.000.
    // The quadrant comes from the unrounded value, so it is WT. Exact zeros in the last case show
    // a plus and belong to SO.
    const std::vector<Case> cases{
        {{3, 5.0 / 3, 1, 1.5},
         {"+0.667", "sumbu internal"},
         {"-0.250", "sumbu eksternal"},
         "Diversifikasi (ST)"},
        {{1, 1.5, 3, 5.0 / 3},
         {"-0.250", "sumbu internal"},
         {"+0.667", "sumbu eksternal"},
         "Turn-around (WO)"},
        {{2.9998, 3, 3.9998, 4},
         {"-0.000", "sumbu internal"},
         {"-0.000", "sumbu eksternal"},
         "Defensif (WT)"},
        {{2, 2, 2, 2}, {"+0.000", "sumbu internal"}, {"+0.000", "sumbu eksternal"}, "Agresif (SO)"},
    };
    const OnePerCategory made = one_per_category();
    // One page serves all the cases, so each refresh must also replace the figures of the case
    // before.
    auto page = open_view();
    for (const Case& c : cases) {
        rate(made, c.ratings);
        page->refresh();
        EXPECT_EQ(card(page->x_card()), c.x) << c.quadrant;
        EXPECT_EQ(card(page->y_card()), c.y) << c.quadrant;
        EXPECT_EQ(position(*page), "Posisi: " + c.quadrant);
    }
}

TEST_F(ResultViewTest, TheSampleProjectsFigures) {
    application::create_sample_project(service_);
    auto page = open_view();
    // A refresh that added rows without clearing the old ones would show 24 here.
    page->refresh();  // twice: each factor once
    // IFAS is the sum of the strength and weakness scores and X their difference, so 2.500 and
    // 0.667 mean 1.583 for strengths and 0.917 for weaknesses. EFAS and Y relate in the same way
    // for opportunities and threats.
    EXPECT_EQ(cards(*page), (std::vector<CardText>{{"2.500", "\u03a3S + \u03a3W"},
                                                   {"2.917", "\u03a3O + \u03a3T"},
                                                   {"+0.667", "sumbu internal"},
                                                   {"+0.583", "sumbu eksternal"}}));
    EXPECT_EQ(position(*page), "Posisi: Agresif (SO)");
    EXPECT_EQ(note(*page), "12 faktor dihitung");

    // The project's factor order, not grouped or sorted; each weighs a sixth
    // of its side, its rating the mean of the two experts'.
    const std::vector<std::vector<std::string>> shown = rows(page->table());
    // Asserted because rows 0 and 11 are indexed below.
    ASSERT_EQ(shown.size(), application::SAMPLE_FACTOR_COUNT);
    std::vector<std::string> codes;
    for (const std::vector<std::string>& r : shown)
        codes.push_back(r.at(0));
    EXPECT_EQ(codes, (std::vector<std::string>{"S", "S", "S", "W", "W", "W", "O", "O", "O", "T",
                                               "T", "T"}));
    const std::string first_name(application::SAMPLE_FACTORS[0].factors[0].name);
    // The score is weight times rating before rounding: 3.5 / 6 = 0.583. Multiplying the rounded
    // 0.167 by 3.5 would give 0.585.
    EXPECT_EQ(shown[0],
              (std::vector<std::string>{"S", "Kekuatan", first_name, "0.167", "3.500", "0.583"}));
    const std::string last_name(application::SAMPLE_FACTORS[3].factors[2].name);
    EXPECT_EQ(shown[11],
              (std::vector<std::string>{"T", "Ancaman", last_name, "0.167", "2.000", "0.333"}));
    // A row's identity in the table is the factor's own, which ties what is displayed back to the
    // project.
    EXPECT_EQ(row_ids(page->table()).front(), service_.list_factors().front().id);
}

TEST_F(ResultViewTest, LosingTheActiveProjectEmptiesThePageAgain) {
    application::create_sample_project(service_);
    auto page = open_view();
    // Makes sure there is something to empty; otherwise the checks below would hold for a page
    // that had shown nothing.
    ASSERT_EQ(row_ids(page->table()).size(), 12u);
    service_.delete_project(*service_.active_project_id());
    page->refresh();
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(cards(*page), EMPTY_CARDS);
    EXPECT_EQ(position(*page), "");
    EXPECT_EQ(note(*page), NO_PROJECT);
}

TEST_F(ResultViewTest, FactorsOfOneNameOrEvenOneIdentityEachGetARow) {
    create_project();
    const std::string a = add_factor("Lokasi");
    const std::string b = add_factor("Lokasi");
    auto page = open_view();
    // Rows are keyed by identity and not by name, so two factors called "Lokasi" stay apart, in
    // the order they were added.
    EXPECT_EQ(row_ids(page->table()), (std::vector<std::string>{a, b}));

    // A hand-edited project file: the table cannot give both the identity.
    domain::Project project("0000000a", "Proyek A");
    project.add_factor(domain::Factor("00000001", FactorCategory::STRENGTH, "Pertama"));
    project.add_factor(domain::Factor("00000001", FactorCategory::THREAT, "Kedua"));
    // A second service over a repository in memory, holding the project built above with its
    // repeated identity.
    application::ProjectService service(std::make_shared<test_support::InMemoryProjectRepository>(
                                            std::vector<domain::Project>{project}),
                                        {.identity_source = test_support::identity_source()});
    // The first page goes before the next one is opened, since both would be packed into the same
    // window.
    page->destroy();
    page = open_on(service);
    const std::vector<std::string> ids = row_ids(page->table());
    ASSERT_EQ(ids.size(), 2u);
    // The first factor keeps its identity. The second one's row identity is left open; only the
    // count shows that it has a row of its own.
    EXPECT_EQ(ids[0], "00000001");
    EXPECT_EQ(note(*page), "2 faktor dihitung");
}

// --- Exports ------------------------------------------------------------------

// One export button's command, and what its file must hold.
struct Export {
    const char* name;
    // A pointer to the page's method, so that one loop can run every export through the same
    // checks.
    FlowEnd (ResultView::*command)();
    std::string title;
    std::string initial_file;
    std::string suffix;
    tk::FileType type;
};

// The name doubles as the stem of the files the tests write and as the key expected_export looks
// at. The suffix tells the PDF report from the CSV files, which are compared differently.
const std::vector<Export> EXPORTS{
    {"pdf",
     &ResultView::on_export_pdf,
     "Simpan laporan PDF",
     "laporan-swot.pdf",
     ".pdf",
     {"Berkas PDF", "*.pdf"}},
    {"result",
     &ResultView::on_export_result,
     "Simpan berkas CSV",
     "hasil-swot.csv",
     ".csv",
     {"Berkas CSV", "*.csv"}},
    {"factors",
     &ResultView::on_export_factors,
     "Simpan berkas CSV",
     "faktor-swot.csv",
     ".csv",
     {"Berkas CSV", "*.csv"}},
    {"strategies",
     &ResultView::on_export_strategies,
     "Simpan berkas CSV",
     "strategi-swot.csv",
     ".csv",
     {"Berkas CSV", "*.csv"}},
};

// What the landed exporter writes for the active project, at `file`.
fs::path expected_export(const Export& e, const application::ProjectSnapshot& s,
                         const fs::path& file) {
    // Copied into a string because comparing two char pointers would compare addresses and not
    // text.
    const std::string name = e.name;
    if (name == "result") return exporters::export_result_csv(file, *s.project, s.result);
    if (name == "factors") return exporters::export_factors_csv(file, *s.project);
    // Whatever is not "result" or "factors" ends up here, the PDF entry included, so callers must
    // sort that one out first by its suffix.
    return exporters::export_strategies_csv(file, *s.project);
}

TEST_F(ResultViewTest, EachExportWritesItsFileUnderTheNameTheExporterChose) {
    application::create_sample_project(service_);
    auto page = open_view();
    for (const Export& e : EXPORTS) {
        SCOPED_TRACE(e.name);
        // The dialog log keeps growing over the loop, so each round looks only at the entries from
        // this index on.
        const std::size_t before = dialogs_->calls().size();
        fs::remove_all(export_dir());  // fetched, and so made, for every dialog
        // A wrong suffix is typed on purpose: "result.txt" has to be written as result.csv, and no
        // file may appear under the typed name.
        const std::string typed = std::string(e.name) + ".txt";
        dialogs_->answer_save_file((out_.path() / typed).string());
        // The outer parentheses are needed because a call binds tighter than .*, and the page is
        // dereferenced first because shared_ptr has no ->* operator.
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Done);

        // One save dialog and one message, in that order.
        ASSERT_EQ(dialogs_->calls().size(), before + 2);
        EXPECT_EQ(dialogs_->calls()[before].save_file,
                  (tk::SaveFileRequest{.parent = page->path(),
                                       .title = e.title,
                                       .initial_dir = export_dir().string(),
                                       .initial_file = e.initial_file,
                                       .default_extension = e.suffix,
                                       .file_types = {e.type}}));
        EXPECT_TRUE(fs::is_directory(export_dir()));

        const fs::path written = out_.path() / (std::string(e.name) + e.suffix);
        EXPECT_FALSE(fs::exists(out_.path() / typed));
        const gui::DialogCall& info = dialogs_->calls()[before + 1];
        EXPECT_EQ(info.kind, DialogKind::Info);
        EXPECT_EQ(info.parent, page->path());
        EXPECT_EQ((Shown{info.title, info.message}),
                  (Shown{"Ekspor selesai", "Berkas disimpan di:\n" + written.string()}));
        if (e.suffix == ".pdf") {
            EXPECT_THAT(read(written), StartsWith("%PDF-"));  // its text: result_view_pdf_test
        } else {
            // The reference file is written anew in each round. Its name differs from all the
            // exports' names, so it does not overwrite the file under test.
            const fs::path expected =
                expected_export(e, *service_.project_snapshot(), out_.path() / "expected.csv");
            EXPECT_EQ(read(written), read(expected));
        }
    }
    EXPECT_TRUE(dialogs_->errors().empty());
    // Exporting leaves the project as it is, so no change is reported.
    EXPECT_EQ(changes_, 0);
}

TEST_F(ResultViewTest, AProjectWithoutFactorsIsExportedLikeAnyOther) {
    create_project();
    auto page = open_view();
    for (const Export& e : EXPORTS) {
        dialogs_->answer_save_file((out_.path() / (std::string(e.name) + e.suffix)).string());
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Done) << e.name;
        EXPECT_TRUE(fs::exists(out_.path() / (std::string(e.name) + e.suffix))) << e.name;
    }
    // Without factors the CSV still has its heading line.
    EXPECT_THAT(read(out_.path() / "result.csv"), HasSubstr("kode,kategori,faktor"));
}

TEST_F(ResultViewTest, WithoutAProjectEachExportSaysSoAndOpensNoDialog) {
    auto page = open_view();
    // Stopped is distinct from Cancelled: the export ends before the user is asked anything.
    for (const Export& e : EXPORTS)
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Stopped) << e.name;
    EXPECT_EQ(
        dialogs_->errors(),
        std::vector<Shown>(EXPORTS.size(), {"Belum ada proyek", "Buat proyek dahulu di Dasbor."}));
    // As many dialogs as errors, so no save dialog can have been among them.
    EXPECT_EQ(dialogs_->calls().size(), EXPORTS.size());
    // The folder is made when its path is fetched for a dialog. Its absence shows that the project
    // is checked before that.
    EXPECT_FALSE(fs::exists(export_dir()));
}

TEST_F(ResultViewTest, ACancelledDialogWritesNothingAndAFailedWriteShowsOnlyTheError) {
    application::create_sample_project(service_);
    // A plain file where a folder is needed: writing to blok/hasil-swot.csv must fail, whatever
    // rights the test runs with.
    test_support::TempHome::write(out_.path() / "blok", "bukan folder");
    auto page = open_view();
    for (const Export& e : EXPORTS) {
        SCOPED_TRACE(e.name);
        const std::size_t before = dialogs_->calls().size();
        dialogs_->answer_save_file("");
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Cancelled);
        EXPECT_EQ(dialogs_->calls().size(), before + 1) << "a cancel shows nothing";

        dialogs_->answer_save_file((out_.path() / "blok" / e.initial_file).string());
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Failed);
        // Three more than before: the cancelled save dialog, the second save dialog and the error.
        // A success message would make it four.
        ASSERT_EQ(dialogs_->calls().size(), before + 3);
        const gui::DialogCall& error = dialogs_->calls().back();
        EXPECT_EQ(error.kind, DialogKind::Error);
        EXPECT_EQ((Shown{error.title, error.message}),
                  (Shown{"Gagal mengekspor", folder_error(out_.path() / "blok")}));
    }
    EXPECT_TRUE(dialogs_->infos().empty());
    // is_empty throws when the folder does not exist, so this also confirms that it was made.
    // Nothing was written to it, neither after a cancel nor as a fallback after a failure.
    EXPECT_TRUE(fs::is_empty(export_dir()));
    // The file standing in the way keeps its content.
    EXPECT_EQ(read(out_.path() / "blok"), "bukan folder");
}

TEST_F(ResultViewTest, AReportThatCannotBeBuiltIsShownAndTheCsvExportsStillWork) {
    // A project name longer than the PDF library takes for the document's
    // title entry: the report cannot be built.
    std::string endless;
    // Adds five characters a time and stops at 70005, the first length above 70000.
    while (endless.size() <= 70000)
        endless += "kata ";
    create_project(endless);
    add_factor("Lokasi strategis");
    auto page = open_view();

    dialogs_->answer_save_file((out_.path() / "laporan.pdf").string());
    EXPECT_EQ(page->on_export_pdf(), FlowEnd::Failed);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].title, "Gagal mengekspor");
    // Only the start is compared, which leaves the library's error code open.
    EXPECT_THAT(errors[0].message, StartsWith("Laporan PDF gagal dibuat (kode libharu "));
    // A failed report leaves no half-written file under the chosen name.
    EXPECT_FALSE(fs::exists(out_.path() / "laporan.pdf"));
    EXPECT_TRUE(dialogs_->infos().empty());

    for (const Export& e : EXPORTS) {
        if (e.suffix == ".pdf") continue;
        dialogs_->answer_save_file((out_.path() / e.initial_file).string());
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Done) << e.name;
    }
    EXPECT_THAT(read(out_.path() / "faktor-swot.csv"), HasSubstr("Lokasi strategis"));
    // One message for each of the three CSV exports, and still only the one error from the report,
    // so the failure does not carry over to them.
    EXPECT_EQ(dialogs_->infos().size(), 3u);
    EXPECT_EQ(dialogs_->errors().size(), 1u);
}

TEST_F(ResultViewTest, AnExportFolderThatCannotBeMadeOrAFileTheSuffixWouldReplaceIsReported) {
    create_project();
    auto page = open_view();
    // A file in the folder's place makes creating it fail. That happens before the save dialog, so
    // each export shows its error and no dialog to choose a file.
    test_support::TempHome::write(export_dir(), "bukan folder");
    for (const Export& e : EXPORTS)
        EXPECT_EQ(((*page).*e.command)(), FlowEnd::Failed) << e.name;
    EXPECT_EQ(dialogs_->errors(),
              std::vector<Shown>(EXPORTS.size(), {"Gagal mengekspor", folder_error(export_dir())}));
    EXPECT_TRUE(dialogs_->calls(DialogKind::SaveFile).empty());
    // Cleared so that the folder can be made again for the second half of the test.
    fs::remove(export_dir());

    // "laporan" would become the existing laporan.pdf: asked first.
    test_support::TempHome::write(out_.path() / "laporan.pdf", "lama");
    dialogs_->answer_save_file((out_.path() / "laporan").string());
    // Both answers are queued up front: the first goes to the save dialog, the second to the
    // question about overwriting. Declining counts as a cancel and leaves the old report in place.
    dialogs_->answer_confirm(false);
    EXPECT_EQ(page->on_export_pdf(), FlowEnd::Cancelled);
    ASSERT_EQ(dialogs_->calls(DialogKind::Confirm).size(), 1u);
    EXPECT_EQ(dialogs_->calls(DialogKind::Confirm)[0].title, "Timpa berkas?");
    EXPECT_EQ(read(out_.path() / "laporan.pdf"), "lama");
}

TEST_F(ResultViewTest, EachButtonRunsItsExport) {
    create_project();
    auto page = open_view();
    for (const IconButton* button : {&page->pdf_button(), &page->result_button(),
                                     &page->factors_button(), &page->strategies_button()}) {
        // Queued before the click, since the dialog opens and is answered while the click is
        // handled. Cancelling is enough here, because the suggested file name already tells which
        // export ran.
        dialogs_->answer_save_file("");
        gui::click(button->path());
    }
    std::vector<std::string> asked;
    for (const gui::DialogCall& call : dialogs_->calls(DialogKind::SaveFile))
        asked.push_back(call.save_file.initial_file);
    // The names come in the order of the clicks, so two buttons wired to each other's export would
    // show up as swapped entries.
    EXPECT_EQ(asked, (std::vector<std::string>{"laporan-swot.pdf", "hasil-swot.csv",
                                               "faktor-swot.csv", "strategi-swot.csv"}));
}

// --- Screenshots ---------------------------------------------------------------

TEST_F(ResultViewTest, TheSampleInBothThemes) {
    // Besides the optional pictures, the helper checks in each theme that the page takes the
    // theme's background and that its table has rows.
    shoot_both_themes("result-sample");
}

}  // namespace
}  // namespace tralvo::presentation::page_test
