// The expert comparison page: its layout, the columns that every refresh
// rebuilds for the active project's experts, the cells, and "Ekspor CSV"
// over a real project file in a temporary home, with the scripted dialogs.

#include "tralvo/presentation/views/comparison_view.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/presentation/dialogs/page_guide_dialog.hpp"

#include "presentation/views/analysis_page_test.hpp"
#include "support/gui/input.hpp"
#include "support/in_memory_repository.hpp"

namespace tralvo::presentation::page_test {
namespace {

using domain::FactorCategory;
using gui::DialogKind;
using gui::Shown;
using probe::option;
using probe::placement;
using ::testing::HasSubstr;

using Columns = std::vector<std::string>;
// Keys of the columns present in any state, even without a project. The aggregates below join them
// as soon as a project is active, whether or not it has experts.
const Columns BASE{"code", "category", "name"};
const Columns AGGREGATES{"weight", "rating", "score"};
// The note after a refresh without a project. A page that was never refreshed has an empty note
// instead.
const std::string NO_PROJECT = "Belum ada proyek aktif \u2014 buat proyek di Dasbor";

// Builds the expected keys for an active project, experts between base and aggregates. For 2 that
// gives code, category, name, expert_0, expert_1, weight, rating, score: eight keys. For 0 it
// gives six, which is not the same as BASE with its three.
Columns with_experts(std::size_t count) {
    Columns keys = BASE;
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back("expert_" + std::to_string(i));
    keys.insert(keys.end(), AGGREGATES.begin(), AGGREGATES.end());
    return keys;
}

class ComparisonViewTest : public AnalysisPageTest<ComparisonView> {
  protected:
    static Columns columns(const ComparisonView& page) { return column_keys(page.table()); }
    // Walks the keys in table order, so the texts line up with columns() position by position,
    // including when two experts share a name.
    static Columns headings(const ComparisonView& page) {
        Columns texts;
        for (const std::string& key : columns(page))
            texts.push_back(heading(page.table(), key));
        return texts;
    }
};

// --- Layout -------------------------------------------------------------------

TEST_F(ComparisonViewTest, LaysOutHeaderBarAndAScrollingTableOfTheBaseColumns) {
    // Opened without a refresh, so the checks see what building alone produces.
    auto page = open_unrefreshed();
    EXPECT_EQ(option(page->header_title(), "-text"), "Perbandingan Ahli");
    EXPECT_TRUE(page->guide_button());
    EXPECT_EQ(note(*page), "");

    // Tk lists grid slaves with the latest first, so index 0 is the table, 1 the bar and 2 the
    // header.
    const std::vector<std::string> slaves = tk::call("grid", "slaves", page->path()).strings();
    ASSERT_EQ(slaves.size(), 3u);  // newest first
    const std::string bar = slaves[1];
    EXPECT_EQ(slaves[0], page->table().path());
    EXPECT_EQ(placement("grid", bar, "-row"), "1");
    EXPECT_EQ(placement("grid", bar, "-sticky"), "ew");
    EXPECT_EQ(placement("grid", bar, "-pady"), "14 8");
    EXPECT_EQ(placement("grid", page->table().path(), "-row"), "2");
    // Tk reports the sides in its own fixed order, so this text is compared rather than the order
    // in which they were given.
    EXPECT_EQ(placement("grid", page->table().path(), "-sticky"), "nesw");
    // Row 2 and column 0 carry weight, so the table takes the spare space when the window grows
    // while the header and the bar keep their height.
    EXPECT_EQ(tk::call("grid", "rowconfigure", page->path(), 2, "-weight").to_int(), 1);
    EXPECT_EQ(tk::call("grid", "columnconfigure", page->path(), 0, "-weight").to_int(), 1);

    // Unlike the grid list above, pack lists its slaves in packing order, so the description comes
    // first and the button second.
    const std::vector<std::string> in_bar = tk::call("pack", "slaves", bar).strings();
    ASSERT_EQ(in_bar.size(), 2u);
    EXPECT_EQ(option(in_bar[0], "-text"),
              "Penilaian tiap ahli (bila terisi) dan hasil agregasinya");
    EXPECT_EQ(option(in_bar[0], "-style"), "Subtitle.TLabel");
    EXPECT_EQ(in_bar[1], page->export_button().path());
    EXPECT_EQ(placement("pack", in_bar[1], "-side"), "right");
    EXPECT_EQ(probe::button_text(page->export_button()), "Ekspor CSV");
    EXPECT_EQ(option(page->export_button().path(), "-bg"),
              button_colors(theme_.colors(), ButtonKind::Default).background);

    // Never refreshed: the base columns and no row; both scrollbars.
    EXPECT_EQ(columns(*page), BASE);
    EXPECT_EQ(headings(*page), (Columns{"Kode", "Kategori", "Faktor"}));
    EXPECT_EQ(column_option(page->table(), "code", "-anchor"), "center");
    EXPECT_EQ(column_option(page->table(), "category", "-anchor"), "w");
    EXPECT_TRUE(row_ids(page->table()).empty());
    // A tree's height is counted in rows, not in pixels.
    EXPECT_EQ(tk::call(page->table().tree(), "cget", "-height").to_int(), 12);
    EXPECT_EQ(tk::call("grid", "slaves", page->table().path()).strings().size(), 3u)
        << "the tree, the vertical and the horizontal scrollbar";
}

// --- Columns and rows ---------------------------------------------------------

TEST_F(ComparisonViewTest, TheColumnsFollowTheExpertsFromNoProjectToTwoAndBack) {
    // Here the page has been refreshed with no project, which the note shows; the columns are the
    // same as before any refresh.
    auto page = open_view();
    EXPECT_EQ(columns(*page), BASE);
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(note(*page), NO_PROJECT);

    create_project();
    const std::string factor = add_factor("Lokasi strategis");
    const std::string ani = add_expert("Ani [exit] {");  // a name, never a script
    add_expert("Budi");
    add_expert("Budi");  // a second expert of the same name: a second column
    // The single assessment in this test. Once Ani is deleted nothing is left to aggregate, which
    // is why the row further down shows zeros.
    service_.set_assessment(ani, factor, 3, 4);
    page->refresh();
    page->refresh();  // twice: nothing doubles
    EXPECT_EQ(columns(*page), with_experts(3));
    // Brackets would run a command and a lone brace would break the parsing if a name reached Tcl
    // as script text, so the heading has to show it unchanged.
    EXPECT_EQ(headings(*page), (Columns{"Kode", "Kategori", "Faktor", "Ani [exit] {", "Budi",
                                        "Budi", "Bobot", "Rating", "Skor"}));
    EXPECT_EQ(row_ids(page->table()), std::vector<std::string>{factor});
    EXPECT_EQ(note(*page), "1 faktor \u00b7 3 ahli");

    // Numbered afresh from 0 in list order.
    service_.delete_expert(ani);
    page->refresh();
    // A column's key is the expert's position, not the expert: expert_0 was Ani and is now the
    // first Budi. Code must not keep such a key across a refresh.
    EXPECT_EQ(columns(*page), with_experts(2)) << "eight columns";
    EXPECT_EQ(heading(page->table(), "expert_0"), "Budi");
    EXPECT_EQ(heading(page->table(), "expert_1"), "Budi");
    // A dash marks an expert who has not assessed the factor, while the aggregates print as zero,
    // so the two cases stay distinguishable in one row.
    EXPECT_EQ(row(page->table(), factor),
              (std::vector<std::string>{"S", "Kekuatan", "Lokasi strategis", "\u2014", "\u2014",
                                        "0.000", "0.000", "0.000"}));

    // Deleting the active project leaves none active, so the refresh has to remove the expert and
    // aggregate columns as well as the rows.
    service_.delete_project(*service_.active_project_id());
    page->refresh();
    EXPECT_EQ(columns(*page), BASE);
    EXPECT_EQ(headings(*page), (Columns{"Kode", "Kategori", "Faktor"}));
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(note(*page), NO_PROJECT);
    EXPECT_EQ(changes_, 0) << "the page only reads";
}

// An expert's column is 110 pixels wide, or wide enough for the whole name
// in the heading's font and padding; it keeps its width when the window
// grows, while the others take the spare width.
TEST_F(ComparisonViewTest,
       ExpertColumnsFitTheirNamesAtLeast110PixelsAndTheOthersTakeTheSpareWidth) {
    create_project();
    add_factor("Lokasi strategis");
    add_expert("Ani");
    add_expert("Budi");
    const std::string long_name = "Konsultan Pemasaran Senior";
    add_expert(long_name);
    // Fixes the window size before the page opens, so the widths measured first belong to a known
    // size and not to whatever the content asks for.
    tk::call("wm", "geometry", ".", "1000x600");
    auto page = open_view();
    // Reads the current widths from the tree at each call, so it can be used before and after the
    // resize.
    const auto widths = [&] {
        std::vector<int> all;
        for (const std::string& key : columns(*page))
            all.push_back(
                static_cast<int>(tk::call(page->table().tree(), "column", key, "-width").to_int()));
        return all;
    };
    for (const std::string& key : columns(*page)) {
        const bool expert = key.starts_with("expert_");
        // Stretch decides which columns share spare width: off for experts, on for base and
        // aggregate columns.
        EXPECT_EQ(column_option(page->table(), key, "-stretch"), expert ? "0" : "1") << key;
        EXPECT_GE(std::stoi(column_option(page->table(), key, "-minwidth")), 60) << key;
        EXPECT_EQ(column_option(page->table(), key, "-anchor"),
                  key == "category" || key == "name" ? "w" : "center")
            << key;
    }
    // The heading draws its text between 10 pixels of padding on each side.
    const int long_text = static_cast<int>(
        tk::call("font", "measure", tk::call("ttk::style", "lookup", "Treeview.Heading", "-font"),
                 long_name)
            .to_int());
    // Guards the test itself: if the name fitted into 110 pixels, the check on its column could
    // pass without any widening.
    ASSERT_GT(long_text + 20, 110);
    // With three experts the indexes are 0 to 2 for the base columns, 3 to 5 for the experts and 6
    // to 8 for the aggregates; 5 is the long name.
    const std::vector<int> before = widths();
    EXPECT_EQ(before[3], 110);
    EXPECT_EQ(before[4], 110);
    EXPECT_GE(before[5], long_text + 20);

    // Adds 260 pixels of width. The update has to run before the second reading, or the tree would
    // still report the old widths.
    tk::call("wm", "geometry", ".", "1260x700");
    tk::Runtime::current().update();
    const std::vector<int> after = widths();
    ASSERT_EQ(after.size(), before.size());
    for (const std::size_t i : {3u, 4u, 5u})
        EXPECT_EQ(after[i], before[i]) << columns(*page)[i];
    for (const std::size_t i : {0u, 1u, 2u, 6u, 7u, 8u})
        EXPECT_GT(after[i], before[i]) << columns(*page)[i];
    // An empty geometry returns the root window to the size its content requests, so the fixed
    // size is not left behind.
    tk::call("wm", "geometry", ".", "");
}

TEST_F(ComparisonViewTest, AnExpertsOwnRatingInTheGeneralFormTheAggregatesWithThreeDecimals) {
    create_project();
    const std::string lokasi = add_factor("Lokasi strategis");
    const std::string harga = add_factor("Harga bersaing");
    const std::string pasar = add_factor("Pasar tumbuh", FactorCategory::OPPORTUNITY);
    const std::string ani = add_expert("Ani");
    const std::string budi = add_expert("Budi");
    // Stored as 4.0 but expected as 4 in the expert's cell, whereas 3.5 and 2.25 keep their
    // digits: trailing zeros are dropped there and kept in the aggregates.
    service_.set_assessment(ani, lokasi, 2, 4.0);
    service_.set_assessment(budi, lokasi, 2, 4.0);
    // The missing rating is left out of the mean, not counted as zero: the aggregate stays 3.500,
    // where a zero would have halved it to 1.750. With weight 0.4 the score is 1.400.
    service_.set_assessment(ani, harga, 2, 3.5);  // Budi has not assessed it
    service_.set_assessment(ani, pasar, 1, 2.25);
    // The ratings 2.25 and 1.75 average to 2.000 as an arithmetic mean; a geometric one would show
    // 1.984. With a weight of 1 the score is 2.000 too.
    service_.set_assessment(budi, pasar, 1, 1.75);
    auto page = open_view();

    // The internal side: Ani's weights 2 and 2 (each 0.5) and Budi's 2 alone
    // (1.0) give 0.75 and 0.5, scaled to 0.6 and 0.4. The external side holds
    // one factor: weight 1.
    EXPECT_EQ(rows(page->table()),
              (std::vector<std::vector<std::string>>{
                  {"S", "Kekuatan", "Lokasi strategis", "4", "4", "0.600", "4.000", "2.400"},
                  {"S", "Kekuatan", "Harga bersaing", "3.5", "\u2014", "0.400", "3.500", "1.400"},
                  {"O", "Peluang", "Pasar tumbuh", "2.25", "1.75", "1.000", "2.000", "2.000"}}));
    EXPECT_EQ(note(*page), "3 faktor \u00b7 2 ahli");
}

TEST_F(ComparisonViewTest, FactorsWithoutExpertsGiveSixColumnsAndZeroAggregates) {
    create_project();
    add_factor("Lokasi strategis");
    add_factor("Modal terbatas", FactorCategory::WEAKNESS);
    auto page = open_view();
    // No experts is not the same as no project: the aggregate columns are there, filled with
    // zeros, and just the expert columns are missing.
    EXPECT_EQ(columns(*page), with_experts(0));
    EXPECT_EQ(rows(page->table()),
              (std::vector<std::vector<std::string>>{
                  {"S", "Kekuatan", "Lokasi strategis", "0.000", "0.000", "0.000"},
                  {"W", "Kelemahan", "Modal terbatas", "0.000", "0.000", "0.000"}}));
    EXPECT_EQ(note(*page), "2 faktor \u00b7 0 ahli");
}

TEST_F(ComparisonViewTest, TwoFactorsWithOneIdentityInTheFileAreBothListed) {
    // A hand-edited project file: the table cannot give both the identity.
    domain::Project project("0000000a", "Proyek A");
    project.add_factor(domain::Factor("00000001", FactorCategory::STRENGTH, "Pertama"));
    // Same identity as the factor above but another category and name, so the two rows can be told
    // apart by their text.
    project.add_factor(domain::Factor("00000001", FactorCategory::THREAT, "Kedua"));
    // A separate service over a repository that already holds the project, because the duplicate
    // has to come from stored data; the fixture's own service plays no part here.
    application::ProjectService service(std::make_shared<test_support::InMemoryProjectRepository>(
                                            std::vector<domain::Project>{project}),
                                        {.identity_source = test_support::identity_source()});
    auto page = open_on(service);
    const std::vector<std::string> ids = row_ids(page->table());
    ASSERT_EQ(ids.size(), 2u);
    // The first factor keeps its identity as the row id. The second gets a different one, which
    // means a row id cannot be relied on to be a factor's identity.
    EXPECT_EQ(ids[0], "00000001");
    EXPECT_EQ(row(page->table(), ids[0]).at(2), "Pertama");
    EXPECT_EQ(row(page->table(), ids[1]).at(2), "Kedua");
    EXPECT_EQ(note(*page), "2 faktor \u00b7 0 ahli");
    // The second refresh must also clear the row with the substitute id; if it stayed behind,
    // three rows would be listed.
    page->refresh();
    EXPECT_EQ(row_ids(page->table()).size(), 2u);
}

// --- Export -------------------------------------------------------------------

TEST_F(ComparisonViewTest, TheSuggestedNameIsTheProjectsNameMadeSafe) {
    struct Case {
        std::string project;
        std::string file;
    };
    // Outer spaces are trimmed and each unsuitable character becomes one hyphen, while inner
    // spaces, letters and digits of any script stay. The name with spaces around Analisis: Q1?
    // turns into Analisis- Q1-, and three asterisks become three hyphens after the one of the
    // prefix.
    const std::vector<Case> cases{
        {"Toko Kue/Roti: 2024", "perbandingan-Toko Kue-Roti- 2024.csv"},
        {"Caf\u00e9 \u00dcnal", "perbandingan-Caf\u00e9 \u00dcnal.csv"},  // one code point each
        {"Cafe\u0301", "perbandingan-Cafe-.csv"},                         // a combining accent
        {"Proyek \u0661\u0662 \u0968\u0966\u0968\u096a \u00b2\u2160",     // Arabic-Indic,
         "perbandingan-Proyek \u0661\u0662 \u0968\u0966\u0968\u096a \u00b2\u2160.csv"},  // Devanagari
        {"  Analisis: Q1?  ", "perbandingan-Analisis- Q1-.csv"},
        {"***", "perbandingan----.csv"},
    };
    create_project("sementara");
    // Without a factor the export would stop before it ever suggested a name.
    add_factor("Lokasi strategis");
    auto page = open_view();
    for (const Case& c : cases) {
        // Renames the one project in place and does not refresh the page, so the suggestion has to
        // come from the service's current name.
        service_.update_project({.name = c.project,
                                 .description = "",
                                 .rating_scale = domain::RatingScale::SKALA_1_4,
                                 .aggregation_method = domain::AggregationMethod::ARITMATIK,
                                 .weight_input_mode = domain::WeightInputMode::RELATIF});
        // An empty path is how the dialog reports a cancel. The answer is queued before the export
        // starts, since the dialog asks for it during the call.
        dialogs_->answer_save_file("");
        EXPECT_EQ(page->on_export(), FlowEnd::Cancelled) << c.project;
        EXPECT_EQ(dialogs_->calls().back().save_file.initial_file, c.file) << c.project;
    }
    EXPECT_EQ(dialogs_->calls().size(), cases.size()) << "a cancel shows nothing";
    // The folder exists here although nothing was saved, because it was needed as the dialog's
    // starting point.
    EXPECT_TRUE(fs::is_empty(export_dir())) << "and writes nothing";
    // A project's name is never blank; a stem that is gives the fallback.
    EXPECT_EQ(export_file_name("perbandingan-", "   ", "proyek"), "perbandingan-proyek.csv");
}

TEST_F(ComparisonViewTest, ExportsTheServicesComparisonUnderTheNameTheExporterChose) {
    create_project("Toko Kue/Roti: 2024");
    const std::string lokasi = add_factor("Lokasi strategis");
    // A factor nobody has assessed, so the file also has to cover a row without ratings.
    add_factor("Modal terbatas", FactorCategory::WEAKNESS);
    const std::string ani = add_expert("Ani");
    add_expert("Budi");
    service_.set_assessment(ani, lokasi, 2, 3.5);
    auto page = open_view();
    // Changed since the last refresh: the export reads the service again.
    const std::string citra = add_expert("Citra");
    // At this point the table shows two experts while the service knows three, which lets the
    // checks below tell whether the file came from the table or from the service.
    service_.set_assessment(citra, lokasi, 1, 2);

    // The chosen name ends in .txt on purpose: the exporter replaces the ending, so the file on
    // disk is banding.csv.
    dialogs_->answer_save_file((out_.path() / "banding.txt").string());
    EXPECT_EQ(page->on_export(), FlowEnd::Done);
    ASSERT_EQ(dialogs_->calls(DialogKind::SaveFile).size(), 1u);
    // Compares the whole request at once, so a change to the parent, title, folder, name,
    // extension or filter shows up here.
    EXPECT_EQ(dialogs_->calls()[0].save_file,
              (tk::SaveFileRequest{.parent = page->path(),
                                   .title = "Simpan perbandingan CSV",
                                   .initial_dir = export_dir().string(),
                                   .initial_file = "perbandingan-Toko Kue-Roti- 2024.csv",
                                   .default_extension = ".csv",
                                   .file_types = {{"Berkas CSV", "*.csv"}}}));

    const fs::path written = out_.path() / "banding.csv";
    EXPECT_FALSE(fs::exists(out_.path() / "banding.txt"));
    // Builds the reference by calling the exporter directly on the service's current data. Nothing
    // may change in the service between the page's export and this call, or the two files would
    // differ for the wrong reason.
    const fs::path expected = infrastructure::exporters::export_comparison_csv(
        out_.path() / "expected.csv", service_.list_experts(), service_.comparison());
    EXPECT_EQ(read(written), read(expected));
    EXPECT_THAT(read(written), HasSubstr("Ani,Budi,Citra"));
    // The message has to name the path that was written, not the one that was typed.
    EXPECT_EQ(dialogs_->infos(),
              (std::vector<Shown>{{"Ekspor selesai", "Berkas disimpan di:\n" + written.string()}}));
    EXPECT_TRUE(dialogs_->errors().empty());
    // Exporting leaves the table as it was: Citra is in the file but gets no column until the next
    // refresh.
    EXPECT_EQ(columns(*page), with_experts(2)) << "the table is not refreshed";
    EXPECT_EQ(changes_, 0);
}

TEST_F(ComparisonViewTest, FactorsWithoutExpertsAreExportedWithoutExpertColumns) {
    create_project();
    add_factor("Lokasi strategis");
    auto page = open_view();
    dialogs_->answer_save_file((out_.path() / "banding.csv").string());
    EXPECT_EQ(page->on_export(), FlowEnd::Done);
    const std::string text = read(out_.path() / "banding.csv");
    // The name column is followed directly by the aggregates, and the line ends in a carriage
    // return and a line feed.
    EXPECT_THAT(text, HasSubstr("kode,kategori,faktor,bobot,rating,skor\r\n"));
    EXPECT_THAT(text, HasSubstr("S,Kekuatan,Lokasi strategis,"));
}

TEST_F(ComparisonViewTest, WithoutAProjectOrFactorsTheExportStopsBeforeTheDialog) {
    auto page = open_view();
    // The missing project is checked first, so this stop says nothing about factors.
    EXPECT_EQ(page->on_export(), FlowEnd::Stopped);

    create_project();
    // Experts alone are not enough to export: the table has their columns but no row, and the
    // second stop is about the missing factors.
    add_expert("Ani");
    add_expert("Budi");
    page->refresh();
    EXPECT_EQ(columns(*page), with_experts(2));
    EXPECT_TRUE(row_ids(page->table()).empty());
    EXPECT_EQ(note(*page), "0 faktor \u00b7 2 ahli");
    EXPECT_EQ(page->on_export(), FlowEnd::Stopped);

    EXPECT_EQ(dialogs_->errors(),
              (std::vector<Shown>{{"Belum ada proyek", "Buat proyek dahulu di Dasbor."},
                                  {"Belum ada data", "Tambahkan faktor terlebih dahulu."}}));
    // Both recorded calls are the error messages above, so no save dialog was opened in either
    // case.
    EXPECT_EQ(dialogs_->calls().size(), 2u);
    EXPECT_EQ(dialogs_->calls()[1].parent, page->path());
    // In contrast to a cancelled export, which leaves an empty folder behind, a stopped one never
    // gets as far as creating it.
    EXPECT_FALSE(fs::exists(export_dir())) << "the folder is fetched only for the dialog";
}

TEST_F(ComparisonViewTest, AnUnwritableTargetShowsOnlyGagalMengekspor) {
    create_project();
    add_factor("Lokasi strategis");
    // An ordinary file stands where the target's folder would have to be, so the export fails
    // without depending on access rights.
    test_support::TempHome::write(out_.path() / "blok", "bukan folder");
    auto page = open_view();
    dialogs_->answer_save_file((out_.path() / "blok" / "banding.csv").string());
    EXPECT_EQ(page->on_export(), FlowEnd::Failed);
    const std::vector<Shown> errors = dialogs_->errors();
    ASSERT_EQ(errors.size(), 1u);
    // The message names the blocking path and not the CSV file, because it is the folder that
    // cannot be used.
    EXPECT_EQ(errors[0], (Shown{"Gagal mengekspor", folder_error(out_.path() / "blok")}));
    EXPECT_TRUE(dialogs_->infos().empty());
    // The failed export must leave the blocking file with its old content.
    EXPECT_EQ(read(out_.path() / "blok"), "bukan folder");
}

TEST_F(ComparisonViewTest, TheExportButtonRunsTheExport) {
    create_project();
    add_factor("Lokasi strategis");
    auto page = open_view();
    // Queued before the click, because the click runs the whole export and the dialog needs an
    // answer at once. A cancel is enough to show that the button is connected.
    dialogs_->answer_save_file("");
    gui::click(page->export_button().path());
    ASSERT_EQ(dialogs_->calls().size(), 1u);
    EXPECT_EQ(dialogs_->calls()[0].save_file.title, "Simpan perbandingan CSV");
}

// --- Guide --------------------------------------------------------------------

TEST_F(ComparisonViewTest, TheGuideHasEightBlocksEndingWithTheAggregationMethods) {
    auto page = open_view();
    const GuideBlocks blocks = page->guide_blocks();
    using enum GuideBlockKind;
    // Collects just the kinds, so the order of the blocks is checked in one comparison before
    // their texts are read by index.
    std::vector<GuideBlockKind> kinds;
    for (const GuideBlock& block : blocks)
        kinds.push_back(block.kind);
    EXPECT_EQ(kinds, (std::vector<GuideBlockKind>{Heading, Paragraph, Heading, Table, Heading,
                                                  Paragraph, Heading, Table}));
    EXPECT_EQ(blocks[0].text, "Cara membaca tabel");
    EXPECT_THAT(blocks[1].text, HasSubstr("tanda \u2014 berarti ahli itu belum menilai"));
    EXPECT_EQ(blocks[2].text, "Arti kolom hasil gabungan");
    EXPECT_EQ(blocks[3].headers, (std::vector<std::string>{"Kolom", "Arti"}));
    EXPECT_EQ(
        blocks[3].rows,
        (std::vector<std::vector<std::string>>{
            {"Bobot", "Bobot faktor setelah penilaian para ahli digabung dan disesuaikan."},
            {"Rating", "Rata-rata rating dari para ahli."},
            {"Skor", "Bobot dikalikan rating; angka inilah yang dijumlahkan di halaman Hasil."}}));
    EXPECT_EQ(blocks[4].text, "Kegunaan halaman ini");
    EXPECT_THAT(blocks[5].text, HasSubstr("Tanda \u2014 juga menandakan faktor"));
    EXPECT_EQ(blocks[6].text, "Metode penggabungan");
    // Compared with a shared constant rather than with text written out here, so the guide has to
    // show the same table of methods.
    EXPECT_EQ(blocks[7], AGREGASI_BLOCK);

    const std::optional<std::string> window = page->show_guide();
    ASSERT_TRUE(window);
    // The title is the fallback form, the word Panduan followed by the page's title.
    EXPECT_EQ(tk::call("wm", "title", *window).str(), "Panduan \u2014 Perbandingan Ahli");
    auto guide = tk::widget_at<PageGuide>(*window);
    // Both the dialog and its optional intro are tested first, as the next check reads through
    // them.
    ASSERT_TRUE(guide && guide->intro_label());
    EXPECT_EQ(option(*guide->intro_label(), "-text"),
              "Halaman ini memperlihatkan nilai yang diberikan tiap ahli dan hasil gabungannya "
              "untuk setiap faktor.");
}

// --- Screenshots ---------------------------------------------------------------

TEST_F(ComparisonViewTest, TheSampleInBothThemes) {
    // Takes the sample through both themes; the name is passed on to identify the pictures.
    shoot_both_themes("comparison-sample");
}

}  // namespace
}  // namespace tralvo::presentation::page_test
