/*
 * Shows each expert's rating of a factor beside the aggregated figures and writes the same
 * comparison to a CSV file. build makes the header, the action bar and a table that has only the
 * base columns at first. refresh then reads the expert list once and derives both the headings and
 * the cells from it, so columns_for and row_values stay in step by order alone. The export keeps
 * nothing from the last refresh: it asks the service again and hands its own lists to the file
 * flow. build must come before refresh, which writes into the table and the header note.
 */
#include "tralvo/presentation/views/comparison_view.hpp"

#include <cstddef>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "tralvo/application/dto.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/views/factor_rows.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"
#include "tralvo/text/number_format.hpp"

namespace tralvo::presentation {
namespace {

namespace fs = std::filesystem;
using application::ComparisonRowDTO;
using application::ExpertDTO;

// The columns around the expert columns: key, heading, width in pixels,
// anchor.
// clang-format off
const std::vector<ColumnDef> BASE_COLUMNS{
    {"code", "Kode", 55, "center"},
    {"category", "Kategori", 110, "w"},
    {"name", "Faktor", 240, "w"},
};
// The order here is tied to the last three values that row_values pushes: weight, rating, score.
// Cells are matched to columns by position, so a column moved here has to move there too.
const std::vector<ColumnDef> AGGREGATE_COLUMNS{
    {"weight", "Bobot", 90, "center"},
    {"rating", "Rating", 90, "center"},
    {"score", "Skor", 90, "center"},
};
// clang-format on

constexpr int kExpertWidth = 110;
// Stands for a missing rating, so that it can't be mistaken for a real number in the cell.
constexpr const char* kNotAssessed = "\u2014";

// The key comes from the position in the expert list, so two experts with the same name still get
// different columns: the first is "expert_0", the second "expert_1". It means something only
// together with the list it was made from.
std::string expert_key(std::size_t position) {
    return "expert_" + std::to_string(position);
}

// The base columns, one per expert in list order, the aggregates.
// An expert's column is kExpertWidth wide, or wider where the table needs
// more for the whole name in its heading.
std::vector<ColumnDef> columns_for(const std::vector<ExpertDTO>& experts) {
    // Works on a copy, since BASE_COLUMNS is also what the table falls back to when no project is
    // active. With two experts the result has 3 + 2 + 3 = 8 columns.
    std::vector<ColumnDef> columns = BASE_COLUMNS;
    for (std::size_t i = 0; i < experts.size(); ++i)
        // Spare width goes to the base and aggregate columns.
        columns.push_back({expert_key(i), experts[i].name, kExpertWidth, "center", false});
    columns.insert(columns.end(), AGGREGATE_COLUMNS.begin(), AGGREGATE_COLUMNS.end());
    return columns;
}

// A row's values in column order: an expert's own rating in the general
// form ("4", "3.5"), "—" where the expert has not assessed the factor.
std::vector<std::string> row_values(const ComparisonRowDTO& row,
                                    const std::vector<ExpertDTO>& experts) {
    // Indexes the ratings by expert id, so that each column below finds its value without a search
    // through the row. Should one expert occur twice in the row, the later rating replaces the
    // earlier one.
    std::unordered_map<std::string, double> rating_of;
    for (const application::ExpertAssessmentDTO& value : row.expert_values)
        rating_of.insert_or_assign(value.expert_id, value.rating);
    std::vector<std::string> values{row.category, row.category_label, row.factor_name};
    values.reserve(values.size() + experts.size() + AGGREGATE_COLUMNS.size());
    // Goes through the experts, not through the row's ratings: every row gets one cell per expert
    // column, even if nobody rated the factor. With experts A and B and a lone rating of 3.5 from
    // B, the cells are "—" and "3.5". A rating whose expert is not in the list is left out.
    for (const ExpertDTO& expert : experts) {
        const auto found = rating_of.find(expert.id);
        values.push_back(found == rating_of.end() ? kNotAssessed
                                                  : text::format_general(found->second));
    }
    // The aggregates go through three_decimals, unlike the experts' ratings, which use the general
    // form.
    values.push_back(three_decimals(row.weight));
    values.push_back(three_decimals(row.rating));
    values.push_back(three_decimals(row.score));
    return values;
}

}  // namespace

// --- Layout -------------------------------------------------------------------

void ComparisonView::build() {
    configure_column(path(), 0, {.weight = 1});
    // Row 2 is the table's row, so the table takes the spare height while the header and the
    // action bar keep theirs. A table moved to another row needs this weight moved with it.
    configure_row(path(), 2, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    build_actions();
    build_table();
}

void ComparisonView::build_actions() {
    const std::string bar = themed_frame(path());
    grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
    pack(themed_label(bar, TextStyle::Subtitle,
                      "Penilaian tiap ahli (bila terisi) dan hasil agregasinya"),
         {.side = Side::Left});
    export_button_ = action_button(bar, {"export", "Ekspor CSV"}, &ComparisonView::on_export);
    pack(export_button_->path(), {.side = Side::Right});
}

// The table starts with the base columns only, because the experts are not known until refresh
// reads them. Sideways scrolling is asked for because the number of expert columns has no bound
// here.
void ComparisonView::build_table() {
    table_ = tk::create<DataTable>(path(), theme(), BASE_COLUMNS,
                                   DataTableOptions{.height = 12, .horizontal = true});
    grid(table_->path(), {.row = 2, .sticky = Sticky::NSEW});
}

// --- Refresh ------------------------------------------------------------------

void ComparisonView::refresh() {
    // When the helper reports that there is no project, the page is finished and the service is
    // not asked for experts or rows. The callback removes the expert columns that an earlier
    // project may have left.
    if (no_project_note(*this, *table_, [this] { table_->set_columns(BASE_COLUMNS); })) return;

    const std::vector<ExpertDTO> experts = service().list_experts();
    // The columns are set before any row is added, since the rows below carry one value for each
    // of these columns.
    table_->set_columns(columns_for(experts));

    const std::vector<ComparisonRowDTO> rows = service().comparison();
    // The rows are keyed by factor id, so the old ones have to go before the same factors are
    // added again.
    table_->clear();
    for (const ComparisonRowDTO& row : rows)
        add_factor_row(*table_, row.factor_id, row_values(row, experts));
    // Three experts and twelve factors give "12 faktor · 3 ahli"; the first number counts rows of
    // the comparison.
    set_header_note(std::to_string(rows.size()) + " faktor \u00b7 " +
                    std::to_string(experts.size()) + " ahli");
}

// --- Actions ------------------------------------------------------------------

FlowEnd ComparisonView::on_export() {
    // The shared pointer keeps the project alive until its name has gone into the proposed file
    // name.
    const std::shared_ptr<const domain::Project> project = require_active_project(*this);
    if (!project) return FlowEnd::Stopped;
    std::vector<ExpertDTO> experts = service().list_experts();
    std::vector<ComparisonRowDTO> rows = service().comparison();
    // Stops before a file is asked for, so an export without factors never leaves a file with no
    // rows.
    if (rows.empty()) {
        // The local copy keeps the dialogs alive while the error is shown, even if the page is
        // destroyed during the wait.
        const std::shared_ptr<Dialogs> dialogs = this->dialogs();
        dialogs->show_error(path(), "Belum ada data", "Tambahkan faktor terlebih dahulu.");
        return FlowEnd::Stopped;
    }
    // The writer owns both lists, moved in from above, and uses nothing of the page. The file
    // therefore holds the comparison as it was when the button was clicked, however long the user
    // takes to pick a name.
    return export_file(
        *this,
        {.title = "Simpan perbandingan CSV",
         .initial_file = export_file_name("perbandingan-", project->name, "proyek"),
         .write = [experts = std::move(experts), rows = std::move(rows)](const fs::path& file) {
             return infrastructure::exporters::export_comparison_csv(file, experts, rows);
         }});
}

// --- Guide --------------------------------------------------------------------

std::string ComparisonView::guide_intro() const {
    return "Halaman ini memperlihatkan nilai yang diberikan tiap ahli dan hasil gabungannya "
           "untuk setiap faktor.";
}

// These blocks also decide whether the header gets its guide button, as an empty result means no
// guide. The table of meanings repeats the headings of AGGREGATE_COLUMNS by hand, so a renamed
// column has to be renamed here as well.
GuideBlocks ComparisonView::guide_blocks() const {
    return {
        GuideBlock::heading("Cara membaca tabel"),
        GuideBlock::paragraph(
            "Kolom Kode, Kategori, dan Faktor menunjukkan faktor yang dinilai. Satu kolom "
            "tambahan muncul untuk setiap ahli berisi rating dari ahli tersebut; tanda \u2014 "
            "berarti ahli itu belum menilai faktornya. Tiga kolom paling kanan memuat hasil "
            "gabungan seluruh ahli."),
        GuideBlock::heading("Arti kolom hasil gabungan"),
        GuideBlock::table(
            {"Kolom", "Arti"},
            {{"Bobot", "Bobot faktor setelah penilaian para ahli digabung dan disesuaikan."},
             {"Rating", "Rata-rata rating dari para ahli."},
             {"Skor", "Bobot dikalikan rating; angka inilah yang dijumlahkan di halaman Hasil."}}),
        GuideBlock::heading("Kegunaan halaman ini"),
        GuideBlock::paragraph(
            "Halaman ini dipakai untuk memeriksa mutu penilaian: bila nilai antar-ahli terlalu "
            "berbeda jauh, ajak mereka menyamakan pemahaman sebelum melanjutkan ke halaman Hasil. "
            "Tanda \u2014 juga menandakan faktor yang masih perlu dinilai."),
        GuideBlock::heading("Metode penggabungan"),
        AGREGASI_BLOCK,
    };
}

}  // namespace tralvo::presentation
