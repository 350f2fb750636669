/*
 * Shows the active project's settings and lets the user change them through a form. build()
 * creates the card and the empty-state panel, and refresh() looks up the project and puts one of
 * the two into row 2. The edit action does the same lookup afresh, presets the form with the
 * project's codes and hands the whole project to the service on saving. build() has to run before
 * refresh(), which uses the widgets it creates.
 */
#include "tralvo/presentation/views/settings_view.hpp"

#include <array>
#include <vector>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"
#include "tralvo/presentation/views/setting_fields.hpp"

namespace tralvo::presentation {
namespace {

using application::ProjectSummaryDTO;

// The card's rows, in display order: the value label each fills and its
// caption.
struct RowDef {
    // A pointer to member lets build_card() store each new label's path in the right SettingsRows
    // field from a single loop.
    std::string SettingsRows::*value;
    const char* caption;
};
// Rows are packed from first to last, so this order is the one on screen. A new setting needs a
// SettingsRows member, an entry here and a set_text() call in refresh(); without that call its
// label stays at the dash.
const std::array<RowDef, 4> kRows{{
    {&SettingsRows::name, "Nama proyek"},
    {&SettingsRows::rating_scale, "Skala penilaian"},
    {&SettingsRows::aggregation_method, "Metode agregasi"},
    {&SettingsRows::weight_input_mode, "Mode input bobot"},
}};

constexpr const char* kNoActiveNote = "Belum ada proyek aktif";

}  // namespace

// --- Layout -------------------------------------------------------------------

void SettingsView::build() {
    // No row grows: the content keeps its height at the top of the page.
    configure_column(path(), 0, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    build_actions();
    build_card();
    empty_ = build_empty_state(path(), "Belum ada proyek aktif. Buat proyek dahulu di Dasbor.");
}

void SettingsView::build_actions() {
    const std::string bar = themed_frame(path());
    grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
    pack(
        themed_label(bar, TextStyle::Subtitle, "Pengaturan berlaku untuk proyek yang sedang aktif"),
        {.side = Side::Left});
    edit_button_ = action_button(bar, {"edit", "Ubah Pengaturan", ButtonKind::Primary},
                                 &SettingsView::on_edit);
    pack(edit_button_->path(), {.side = Side::Right});
}

void SettingsView::build_card() {
    card_ = tk::create<RoundedCard>(path(), theme(), RoundedCardOptions{.padding = 20});
    pack(card_->label("Pengaturan Proyek Aktif", 11, true), {.anchor = Anchor::W});
    for (const RowDef& row : kRows)
        rows_.*row.value = build_row(row.caption);
}

// Packs into the card's body, so card_ has to exist before the first call. The returned string is
// the widget path that refresh() later passes to set_text().
std::string SettingsView::build_row(const std::string& caption) {
    const Palette& c = theme().colors();
    const std::string row = frame(card_->body(), {.bg = c.surface});
    pack(row, {.fill = Fill::X, .pady = {10, 0}});
    // Each row is a frame of its own, so only the shared caption width lines the values up. It is
    // 22 characters, and the longest caption, "Mode input bobot", has 16.
    pack(label(row, {.text = caption,
                     .bg = c.surface,
                     .fg = c.muted,
                     .size = 10,
                     .anchor = Anchor::W,
                     .width = 22}),
         {.side = Side::Left});
    // The dash stays until a refresh finds a project. The wrap length lets a long name run over
    // several lines instead of widening the row.
    const std::string value = label(row, {.text = "\u2014",
                                          .bg = c.surface,
                                          .fg = c.text,
                                          .size = 10,
                                          .font_style = FontStyle::Bold,
                                          .anchor = Anchor::W,
                                          .justify = Justify::Left,
                                          .wraplength = 420});
    pack(value, {.side = Side::Left, .fill = Fill::X, .expand = true});
    return value;
}

// --- Refresh ------------------------------------------------------------------

void SettingsView::refresh() {
    const std::optional<ProjectSummaryDTO> summary = active_summary();
    if (!summary) {
        // Panel and card share one grid cell, so showing either one also means removing the other;
        // otherwise they would overlap.
        grid(empty_, {.row = 2, .sticky = Sticky::EW});
        grid_remove(card_->path());
        set_header_note(kNoActiveNote);
        return;
    }
    grid_remove(empty_);
    grid(card_->path(), {.row = 2, .sticky = Sticky::EW});
    set_text(rows_.name, shown_text(summary->name));
    set_text(rows_.rating_scale, summary->rating_scale);
    set_text(rows_.aggregation_method, summary->aggregation_method);
    set_text(rows_.weight_input_mode, summary->weight_input_mode);
    card_->request_redraw();  // a longer name may wrap onto another line
    set_header_note("Proyek aktif: " + shown_text(summary->name, NOTE_NAME_LIMIT));
}

// Asks the service on each call and keeps no copy, so a refresh and an edit each work from the
// current record. An active identity that matches no listed project gives none as well, and both
// callers treat that like having no active project.
std::optional<ProjectSummaryDTO> SettingsView::active_summary() const {
    const std::optional<std::string> active = service().active_project_id();
    if (!active) return std::nullopt;
    return find_record(service().list_projects(), *active);
}

// --- Actions ------------------------------------------------------------------

void SettingsView::on_edit() {
    // The guard asks the page's own lookup, not whether a project is active.
    const std::optional<ProjectSummaryDTO> summary = active_summary();
    if (!summary) {
        report_no_project(*this);
        return;
    }
    // The save handler holds a reference to the local `summary`, so it may run only while
    // on_edit() has not returned. If the form ever outlives this call, the handler needs its own
    // copy.
    run_form(*this, {.title = "Ubah Pengaturan Proyek",
                     .fields = setting_fields(SettingCodes::of(*summary)),
                     .save = [this, &summary](const FormValues& v) {
                         // Converts the answers before the service is called: a code that names no
                         // member throws here, and the project is not updated.
                         const ProjectSettings s = settings_from(v);
                         // The update takes name and description along with the settings, as they
                         // were when the form opened. Changing only the rating scale therefore
                         // still sends all five values.
                         service().update_project({.name = summary->name,
                                                   .description = summary->description,
                                                   .rating_scale = s.rating_scale,
                                                   .aggregation_method = s.aggregation_method,
                                                   .weight_input_mode = s.weight_input_mode});
                     }});
}

// --- Guide --------------------------------------------------------------------

std::string SettingsView::guide_intro() const {
    return "Pengaturan menentukan cara aplikasi menghitung hasil. Seluruh pilihan di sini berlaku "
           "untuk proyek yang sedang aktif.";
}

// The headings repeat the captions of the card's setting rows, in the same order; a renamed or
// reordered row needs the same change here.
GuideBlocks SettingsView::guide_blocks() const {
    return {
        GuideBlock::heading("Skala penilaian"),
        GuideBlock::paragraph(
            "Menentukan rentang rating yang sah saat mengisi penilaian. Tetapkan pilihan ini "
            "sebelum pengisian penilaian dimulai; bila diubah setelah penilaian terisi, nilai lama "
            "tidak ikut berubah sehingga sebaiknya diperiksa kembali."),
        SKALA_BLOCK,
        GuideBlock::heading("Metode agregasi"),
        GuideBlock::paragraph(
            "Menentukan cara menggabungkan penilaian beberapa ahli menjadi satu nilai."),
        AGREGASI_BLOCK,
        GuideBlock::heading("Mode input bobot"),
        BOBOT_BLOCK,
        GuideBlock::heading("Catatan"),
        GuideBlock::paragraph(
            "Perubahan pengaturan langsung dipakai saat halaman Matriks & Kuadran dan Hasil "
            "dibuka, sehingga tidak perlu menghitung ulang secara manual. Nama proyek dan "
            "deskripsinya diubah melalui halaman Dasbor."),
    };
}

}  // namespace tralvo::presentation
