/*
 * Shows the calculated result of the active project as four figure cards, a quadrant line and a
 * score table, and exports it as a PDF or as one of three CSV tables. build() creates the widgets
 * once, and refresh() then fills them from the service, so it relies on build() having run. The
 * exports don't read the widgets: each button's method asks the service for a new snapshot through
 * export_snapshot and supplies only a file name and a writer. The guide methods return the page's
 * help text.
 */
#include "tralvo/presentation/views/result_view.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "tralvo/application/dto.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/exporters/pdf_report_exporter.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/views/factor_rows.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"

namespace tralvo::presentation {
namespace {

namespace fs = std::filesystem;
namespace exporters = infrastructure::exporters;
using application::ProjectSnapshot;

// The score table's columns: key, heading, width in pixels, anchor.
// clang-format off
const std::vector<ColumnDef> RESULT_COLUMNS{
    {"code", "Kode", 55, "center"},
    {"category", "Kategori", 110, "w"},
    {"name", "Faktor", 260, "w"},
    {"weight", "Bobot", 90, "center"},
    {"rating", "Rating", 90, "center"},
    {"score", "Skor", 90, "center"},
};
// clang-format on

constexpr const char* kNoFigure = "\u2014";

// X and Y: three decimals with "+" for zero and positive values; a negative
// value that rounds to zero keeps its "-" ("-0.000").
std::string signed_three_decimals(double value) {
    // The sign tells which side of an axis the position lies on: 0.25 gives "+0.250" and -1.5
    // gives "-1.500".
    return fmt::format("{:+.3f}", value);
}

using SnapshotWriter = std::function<fs::path(const fs::path&, const ProjectSnapshot&)>;

// One export of the active project with its result, freshly calculated: the
// save dialog under `initial_file`, then `write`. The PDF report shows the
// AppError of a report that cannot be built as well; the CSV tables only
// file-system errors.
FlowEnd export_snapshot(BaseView& page, ExportKind kind, std::string initial_file,
                        SnapshotWriter write) {
    // Taken before the dialog is opened, so without a project the user is told at once and is
    // never asked for a file name.
    std::optional<ProjectSnapshot> snapshot = page.service().project_snapshot();
    if (!snapshot) {
        report_no_project(page);
        return FlowEnd::Stopped;
    }
    const bool pdf = kind == ExportKind::Pdf;
    // The closure owns the snapshot and the writer, both moved in, so it refers to no local of
    // this function. The writer gets the path handed to the closure, not the suggested
    // initial_file. Every kind other than Pdf takes the CSV title and the narrower error handling.
    return export_file(
        page, {.title = pdf ? "Simpan laporan PDF" : "Simpan berkas CSV",
               .initial_file = std::move(initial_file),
               .write = [snapshot = std::move(*snapshot), write = std::move(write)](
                            const fs::path& file) { return write(file, snapshot); },
               .kind = kind,
               .catches = pdf ? ExportCatches::FileSystemAndAppError : ExportCatches::FileSystem});
}

}  // namespace

// --- Layout -------------------------------------------------------------------

void ResultView::build() {
    configure_column(path(), 0, {.weight = 1});
    // Only row 3, the table, has weight, so it takes all spare height while the header, cards and
    // button bar keep theirs. The row numbers used by the build steps below must stay in line with
    // this one.
    configure_row(path(), 3, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    build_stats();
    build_actions();
    build_table();
}

void ResultView::build_stats() {
    const StatCardRow stats =
        stat_card_row(path(), theme(),
                      {"IFAS (\u03a3S+\u03a3W)", "EFAS (\u03a3O+\u03a3T)",
                       "X (\u03a3S\u2212\u03a3W)", "Y (\u03a3O\u2212\u03a3T)"});
    grid(stats.frame, {.row = 1, .sticky = Sticky::EW, .pady = {16, 0}});
    // The indices follow the order of the titles passed above. Reordering the titles without these
    // lines would put figures under the wrong heading.
    card_ifas_ = stats.cards[0];
    card_efas_ = stats.cards[1];
    card_x_ = stats.cards[2];
    card_y_ = stats.cards[3];
}

void ResultView::build_actions() {
    const std::string bar = themed_frame(path());
    grid(bar, {.row = 2, .sticky = Sticky::EW, .pady = {16, 8}});
    quadrant_ = themed_label(bar, TextStyle::Subtitle);
    // Packed before the buttons, so in a narrow window the quadrant text gets its space first and
    // the button packed last is the first to be squeezed.
    pack(quadrant_, {.side = Side::Left});
    // Packed from the right: the first button is the rightmost.
    pdf_button_ = action_button(bar, {"report", "Laporan PDF", ButtonKind::Primary},
                                &ResultView::on_export_pdf);
    pack(pdf_button_->path(), {.side = Side::Right});
    // Each later button lands to the left of the one before, so the bar reads Ekspor Strategi,
    // Ekspor Faktor, Ekspor Hasil, Laporan PDF. The 8 pixels on a button's right side separate it
    // from its neighbour, and the PDF button needs none at the edge.
    result_button_ = action_button(bar, {"export", "Ekspor Hasil"}, &ResultView::on_export_result);
    pack(result_button_->path(), {.side = Side::Right, .padx = {0, 8}});
    factors_button_ =
        action_button(bar, {"export", "Ekspor Faktor"}, &ResultView::on_export_factors);
    pack(factors_button_->path(), {.side = Side::Right, .padx = {0, 8}});
    strategies_button_ =
        action_button(bar, {"export", "Ekspor Strategi"}, &ResultView::on_export_strategies);
    pack(strategies_button_->path(), {.side = Side::Right, .padx = {0, 8}});
}

void ResultView::build_table() {
    table_ = tk::create<DataTable>(path(), theme(), RESULT_COLUMNS, DataTableOptions{.height = 12});
    grid(table_->path(), {.row = 3, .sticky = Sticky::NSEW});
}

// --- Refresh ------------------------------------------------------------------

void ResultView::refresh() {
    // The callback puts dashes on the cards and blanks the quadrant line, so no figures of an
    // earlier project remain. A true return ends the refresh before a result is requested.
    if (no_project_note(*this, *table_, [this] {
            reset_stats();
            set_text(quadrant_, "");
        }))
        return;
    const std::optional<application::SwotResultDTO> result = service().result();
    // Without a result the method leaves before the table is cleared, so rows, cards and quadrant
    // line keep what they showed.
    if (!result) return;

    // Rows are appended below, so a second refresh would list each factor twice without this.
    table_->clear();
    for (const application::FactorScoreDTO& s : result->scores) {
        // The six values must follow the order of RESULT_COLUMNS, as they carry no keys: the
        // category code goes under "Kode" and its label under "Kategori".
        add_factor_row(*table_, s.factor_id,
                       {s.category, s.category_label, s.name, three_decimals(s.weight),
                        three_decimals(s.rating), three_decimals(s.score)});
    }
    card_ifas_->set_value(three_decimals(result->ifas), "\u03a3S + \u03a3W");
    card_efas_->set_value(three_decimals(result->efas), "\u03a3O + \u03a3T");
    // X and Y are differences and can fall on either side of zero, hence the signed format that
    // the two sums above do without.
    card_x_->set_value(signed_three_decimals(result->x), "sumbu internal");
    card_y_->set_value(signed_three_decimals(result->y), "sumbu eksternal");
    set_text(quadrant_, "Posisi: " + result->quadrant_label);
    // Counts the scores in the result, which is also the number of rows just added: 12 scores give
    // "12 faktor dihitung".
    set_header_note(std::to_string(result->scores.size()) + " faktor dihitung");
}

// Touches the cards only; the caller blanks the quadrant line itself. The cards must already
// exist, since the pointers are used unchecked.
void ResultView::reset_stats() {
    for (StatCard* card : {card_ifas_.get(), card_efas_.get(), card_x_.get(), card_y_.get()})
        card->set_value(kNoFigure);
}

// --- Actions ------------------------------------------------------------------

FlowEnd ResultView::on_export_pdf() {
    // Of the four exports only this one passes ExportKind::Pdf, which selects the PDF dialog title
    // and lets an AppError be caught as well.
    return export_snapshot(*this, ExportKind::Pdf, "laporan-swot.pdf",
                           [](const fs::path& file, const ProjectSnapshot& s) {
                               return exporters::export_report_pdf(file, *s.project, s.result);
                           });
}

FlowEnd ResultView::on_export_result() {
    return export_snapshot(*this, ExportKind::Csv, "hasil-swot.csv",
                           [](const fs::path& file, const ProjectSnapshot& s) {
                               return exporters::export_result_csv(file, *s.project, s.result);
                           });
}

// This writer and the strategies one use only the project and ignore the snapshot's result, but
// they still stop when there is no snapshot.
FlowEnd ResultView::on_export_factors() {
    return export_snapshot(*this, ExportKind::Csv, "faktor-swot.csv",
                           [](const fs::path& file, const ProjectSnapshot& s) {
                               return exporters::export_factors_csv(file, *s.project);
                           });
}

FlowEnd ResultView::on_export_strategies() {
    return export_snapshot(*this, ExportKind::Csv, "strategi-swot.csv",
                           [](const fs::path& file, const ProjectSnapshot& s) {
                               return exporters::export_strategies_csv(file, *s.project);
                           });
}

// --- Guide --------------------------------------------------------------------

std::string ResultView::guide_intro() const {
    return "Halaman Hasil memuat perhitungan akhir proyek: skor tiap faktor, ringkasan internal "
           "dan eksternal, posisi kuadran, serta tombol ekspor.";
}

// The first table explains the six headings of RESULT_COLUMNS and the last paragraphs quote the
// export buttons' labels. These are separate literals, so a renamed column or button has to be
// changed here too.
GuideBlocks ResultView::guide_blocks() const {
    return {
        GuideBlock::heading("Arti kolom tabel skor"),
        GuideBlock::table(
            {"Kolom", "Arti"},
            {{"Kode", "Singkatan faktor beserta kategorinya."},
             {"Kategori", "Kekuatan, Kelemahan, Peluang, atau Ancaman."},
             {"Faktor", "Nama faktor yang dihitung."},
             {"Bobot", "Bobot faktor setelah penilaian para ahli diolah."},
             {"Rating", "Nilai rata-rata dari para ahli."},
             {"Skor", "Bobot dikalikan rating; angka ini yang dijumlahkan per kategori."}}),
        GuideBlock::heading("Arti istilah hasil perhitungan"),
        ISTILAH_BLOCK,
        GuideBlock::heading("Cara membaca hasilnya"),
        GuideBlock::paragraph(
            "Bandingkan IFAS dan EFAS untuk melihat apakah kekuatan dalam atau dukungan luar yang "
            "lebih menonjol. Posisi kuadran yang tertera di baris tengah adalah kesimpulan "
            "akhirnya; penjelasan tiap kuadran ada pada halaman Matriks & Kuadran."),
        GuideBlock::heading("Mengekspor data"),
        GuideBlock::paragraph(
            "Laporan PDF menyimpan seluruh isi halaman ini \u2014 ringkasan IFAS/EFAS, peta "
            "kuadran, tabel skor, dan rumusan strategi \u2014 sebagai satu berkas siap cetak. Bila "
            "laporan PDF gagal dibuat, aplikasi menampilkan pesan dan ekspor CSV tetap dapat "
            "dipakai."),
        GuideBlock::paragraph(
            "Tiga tombol CSV di kanan atas menyimpan data mentah yang dapat dibuka di Excel: "
            "Ekspor Hasil memuat tabel skor lengkap, Ekspor Faktor memuat daftar faktor mentah, "
            "dan Ekspor Strategi memuat rumusan strategi tiap sel matriks."),
        GuideBlock::paragraph(
            "Angka desimal ditulis dengan koma mengikuti kebiasaan Excel berbahasa Indonesia. "
            "Tentukan lokasi penyimpanan pada dialog yang muncul setelah tombol ditekan."),
    };
}

}  // namespace tralvo::presentation
