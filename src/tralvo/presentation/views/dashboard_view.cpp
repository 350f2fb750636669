/*
 * Lists the projects with their figures and runs the actions that create, activate, edit, delete
 * or load one. The rows are keyed by project id, so a handler gets from the table's selection
 * straight to the id that the service needs. Handlers change the service first; refresh then
 * rebuilds table, cards and note from it, and notify_change comes last, so that listeners find the
 * new state. Some handlers do these steps themselves, others leave them to the shared page flows.
 * The selected row and the active project can differ until an action or a refresh brings them
 * together.
 */
#include "tralvo/presentation/views/dashboard_view.hpp"

#include <optional>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"
#include "tralvo/presentation/views/setting_fields.hpp"

namespace tralvo::presentation {
namespace {

using application::ProjectSummaryDTO;

// The project table's columns: key, heading, width in pixels, anchor.
// clang-format off
const std::vector<ColumnDef> PROJECT_COLUMNS{
    {"name", "Proyek", 220, "w"},
    {"factors", "Faktor", 70, "center"},
    {"experts", "Ahli", 70, "center"},
    {"ifas", "IFAS", 80, "center"},
    {"efas", "EFAS", 80, "center"},
    {"quadrant", "Kuadran", 170, "w"},
};
// clang-format on

constexpr const char* kBuiltNote = "Kelola proyek SWOT Anda di sini";
// Replaces the note from build as soon as a refresh finds no active project.
constexpr const char* kNoActiveNote = "Belum ada proyek aktif";
// The space at the end matters: the project's name is appended directly.
constexpr const char* kActiveNote = "Proyek aktif: ";
// The small text under the two count cards, which show "0" when there is no active project.
constexpr const char* kNoProjectHint = "belum ada proyek";
// IFAS and EFAS show this instead of 0.00 when there is no project, since a computed total could
// be zero too.
constexpr const char* kNoFigure = "\u2014";

// IFAS and EFAS on the page: two decimals and a decimal point.
std::string two_decimals(double value) {
    // The format has no locale flag, so the decimal point stays a point whatever the system's
    // language: 2.5 gives "2.50" and 3.14159 gives "3.14".
    return fmt::format("{:.2f}", value);
}

// The project form: a new project's defaults, or the summary's values.
std::vector<FieldSpec> project_fields(const ProjectSummaryDTO* summary = nullptr) {
    // The keys "name" and "description" are the ones the save callbacks of on_new and on_edit read
    // back with v.text, so a key renamed here has to be renamed in both. Only the name is
    // required; the description may stay empty.
    std::vector<FieldSpec> fields{{.key = "name",
                                   .label = "Nama proyek",
                                   .value = summary ? summary->name : std::string(),
                                   .required = true},
                                  {.key = "description",
                                   .label = "Deskripsi",
                                   .kind = FieldKind::Multiline,
                                   .value = summary ? summary->description : std::string()}};
    // The settings come after the two text fields. A default SettingCodes supplies the choices of
    // a new project, while an existing one brings its own codes. The loop may move from the fields
    // because the list is a temporary that nobody else uses.
    for (FieldSpec& setting : setting_fields(summary ? SettingCodes::of(*summary) : SettingCodes{}))
        fields.push_back(std::move(setting));
    return fields;
}

}  // namespace

// --- Layout -------------------------------------------------------------------

void DashboardView::build() {
    configure_column(path(), 0, {.weight = 1});
    // Row 3 holds the project table, which thus takes all the spare height; cards and buttons keep
    // their natural size.
    configure_row(path(), 3, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    // Stands only until the first refresh. It has to follow build_header, which makes the note
    // that is filled here.
    set_header_note(kBuiltNote);
    build_stats();
    build_actions();
    build_table();
}

// The cards come back in the order of the headings passed in, and the four members are taken by
// index. A heading inserted or moved in that list shifts the indexes below, and figures would then
// appear under the wrong title.
void DashboardView::build_stats() {
    const StatCardRow stats =
        stat_card_row(path(), theme(), {"Jumlah Faktor", "Jumlah Ahli", "IFAS", "EFAS"});
    grid(stats.frame, {.row = 1, .sticky = Sticky::EW, .pady = {16, 0}});
    factor_card_ = stats.cards[0];
    expert_card_ = stats.cards[1];
    ifas_card_ = stats.cards[2];
    efas_card_ = stats.cards[3];
}

// Because of the packing order, the bar reads from left to right: Muat Contoh, Hapus, Ubah,
// Jadikan Aktif, Proyek Baru. Each button after the first has 8 pixels on its right, which
// separates it from the one packed before; the first has none and so ends flush with the bar.
void DashboardView::build_actions() {
    const std::string bar = themed_frame(path());
    grid(bar, {.row = 2, .sticky = Sticky::EW, .pady = {16, 8}});
    pack(themed_label(bar, TextStyle::Subtitle, "Daftar Proyek"), {.side = Side::Left});
    // Packed from the right: the first button is the rightmost.
    new_button_ =
        action_button(bar, {"new", "Proyek Baru", ButtonKind::Primary}, &DashboardView::on_new);
    pack(new_button_->path(), {.side = Side::Right});
    open_button_ = action_button(bar, {"open", "Jadikan Aktif"}, &DashboardView::on_open);
    pack(open_button_->path(), {.side = Side::Right, .padx = {0, 8}});
    edit_button_ = action_button(bar, {"edit", "Ubah"}, &DashboardView::on_edit);
    pack(edit_button_->path(), {.side = Side::Right, .padx = {0, 8}});
    delete_button_ =
        action_button(bar, {"delete", "Hapus", ButtonKind::Danger}, &DashboardView::on_delete);
    pack(delete_button_->path(), {.side = Side::Right, .padx = {0, 8}});
    sample_button_ = action_button(bar, {"star", "Muat Contoh"}, &DashboardView::on_load_sample);
    pack(sample_button_->path(), {.side = Side::Right, .padx = {0, 8}});
}

// A double click runs the same handler as the button "Jadikan Aktif", including its request to
// select a project when no row is selected.
void DashboardView::build_table() {
    table_ =
        tk::create<DataTable>(path(), theme(), PROJECT_COLUMNS, DataTableOptions{.height = 10});
    grid(table_->path(), {.row = 3, .sticky = Sticky::NSEW});
    // Anywhere in the tree, a heading or the space below the rows included:
    // it acts on the current selection.
    bind_on(table_->tree(), "<Double-1>", [this] { on_open(); });
}

// --- Refresh ------------------------------------------------------------------

void DashboardView::refresh() {
    // Both answers are fetched before the table is cleared, so an exception from either call
    // leaves the old rows in place.
    const std::vector<ProjectSummaryDTO> projects = service().list_projects();
    const std::optional<std::string> active = service().active_project_id();
    table_->clear();
    // A project file may hold two projects with one identity; the table
    // can give only the first of them a row.
    std::unordered_set<std::string> listed;
    for (const ProjectSummaryDTO& p : projects) {
        // insert reports false for an id that already has a row. Projects with the ids a, b, a
        // thus give two rows, and the second a is passed over.
        if (!listed.insert(p.id).second) continue;
        table_->add(p.id, {p.name, std::to_string(p.factor_count), std::to_string(p.expert_count),
                           two_decimals(p.ifas), two_decimals(p.efas), p.quadrant_label});
    }
    // Empty when no project is active, and also when the active id has no record in the list. The
    // page treats both cases alike.
    const std::optional<ProjectSummaryDTO> summary =
        active ? find_record(projects, *active) : std::nullopt;
    // Comes after the loop, since the row must exist before it can be selected. A row the user had
    // merely highlighted loses its selection to the active project here.
    if (summary) table_->select(summary->id);
    // The pointer leads into the local optional; update_stats reads it during the call and does
    // not keep it.
    update_stats(summary ? &*summary : nullptr);
    // The name goes through shown_text with NOTE_NAME_LIMIT because the note shares the header row
    // with the title and the guide button. The table row gets the name as it is.
    set_header_note(summary ? kActiveNote + shown_text(summary->name, NOTE_NAME_LIMIT)
                            : kNoActiveNote);
}

void DashboardView::update_stats(const ProjectSummaryDTO* summary) {
    // Every card is set in this branch as well; otherwise the figures of a project that was just
    // deleted would stay on the page.
    if (!summary) {
        factor_card_->set_value("0", kNoProjectHint);
        expert_card_->set_value("0", kNoProjectHint);
        ifas_card_->set_value(kNoFigure);
        efas_card_->set_value(kNoFigure);
        return;
    }
    // The count cards use their second line for the settings behind the figures: rating scale and
    // aggregation method. The other two name the sums they are made of, strengths and weaknesses
    // for IFAS, opportunities and threats for EFAS.
    factor_card_->set_value(std::to_string(summary->factor_count), summary->rating_scale);
    expert_card_->set_value(std::to_string(summary->expert_count), summary->aggregation_method);
    ifas_card_->set_value(two_decimals(summary->ifas), "\u03a3S + \u03a3W");
    efas_card_->set_value(two_decimals(summary->efas), "\u03a3O + \u03a3T");
}

// --- Actions ------------------------------------------------------------------

void DashboardView::on_new() {
    // The handler itself neither refreshes nor notifies; both are left to add_with_form.
    // settings_from turns the form's setting fields back into the three values the service takes,
    // so it has to match what setting_fields put into the form.
    add_with_form(
        *this,
        {.title = "Proyek Baru", .fields = project_fields(), .save = [this](const FormValues& v) {
             const ProjectSettings s = settings_from(v);
             service().create_project({.name = v.text("name"),
                                       .description = v.text("description"),
                                       .rating_scale = s.rating_scale,
                                       .aggregation_method = s.aggregation_method,
                                       .weight_input_mode = s.weight_input_mode});
         }});
}

// The order counts: refresh reads the active id from the service, so the id must be set before it,
// and listeners are told only when the page already shows the new project. Opening the project
// that is already active runs through the same steps.
void DashboardView::on_open() {
    const std::optional<std::string> id =
        require_selection(*this, *table_, "Pilih proyek yang akan dibuka.");
    if (!id) return;
    service().set_active_project(*id);
    refresh();
    notify_change();
}

void DashboardView::on_edit() {
    const std::optional<std::string> id =
        require_selection(*this, *table_, "Pilih proyek yang akan diubah.");
    if (!id) return;
    // Looked up in the service, not in the table, because the form needs the description and the
    // settings, which the rows do not show.
    const std::optional<ProjectSummaryDTO> summary = find_record(service().list_projects(), *id);
    // A record that no longer exists ends the action quietly, before the active project has been
    // changed.
    if (!summary) return;
    // update_project works on the active project.
    service().set_active_project(*id);
    // The fields are filled from the summary before the form opens. The save callback reads only
    // the form's values and names no id, which is why the project had to be made active first.
    const FlowEnd end =
        run_form(*this, {.title = "Ubah Proyek",
                         .fields = project_fields(&*summary),
                         .save = [this](const FormValues& v) {
                             const ProjectSettings s = settings_from(v);
                             service().update_project({.name = v.text("name"),
                                                       .description = v.text("description"),
                                                       .rating_scale = s.rating_scale,
                                                       .aggregation_method = s.aggregation_method,
                                                       .weight_input_mode = s.weight_input_mode});
                         }});
    // Saved or not, the selected project is active now: show it (the form
    // flow has refreshed after a failed save) and name it everywhere.
    if (!alive()) return;
    // With A active and B selected, a cancelled form leaves B active while the page still shows A,
    // so it needs both calls. After a failed save only the notification is still due. After any
    // other end nothing is done here, which leaves a successful save to run_form; a call added for
    // that case would do the work twice.
    if (end == FlowEnd::Cancelled) refresh();
    if (end == FlowEnd::Cancelled || end == FlowEnd::Failed) notify_change();
}

// The two text parts enclose the project's name, quotes included, as in "Hapus proyek 'Toko'
// beserta seluruh faktornya?". The records are passed as a function, so the flow reads the list
// when it needs it and not when the button is clicked.
void DashboardView::on_delete() {
    delete_selected<ProjectSummaryDTO>(
        *this, {.table = *table_,
                .not_selected = "Pilih proyek yang akan dihapus.",
                .records = [this] { return service().list_projects(); },
                .title = "Hapus proyek",
                .opening = "Hapus proyek '",
                .closing = "' beserta seluruh faktornya?",
                .remove = [this](const std::string& id) { service().delete_project(id); }});
}

void DashboardView::on_load_sample() {
    // Held for the whole handler, because the dialogs are needed twice: for the error report
    // inside attempt and for the message at the end.
    const std::shared_ptr<Dialogs> dialogs = this->dialogs();
    // attempt is told to handle domain::AppError and reports it under the given title. The result
    // is then empty, which is how the rest of the handler tells failure from success.
    const auto sample = attempt<domain::AppError>(*dialogs, path(), "Gagal memuat contoh", [this] {
        return application::create_sample_project(service());
    });
    // The error dialog may have waited long enough for the page to be destroyed, and refresh would
    // then write to widgets that are gone.
    if (!alive()) return;
    // After an error too: what the sample built before it is active.
    refresh();
    // Comes before the closing message, so that listeners are up to date while that dialog is
    // still open.
    notify_change();
    // The error has already been reported, so a failed load ends without a second message.
    if (!sample) return;
    // The last step of the handler: nothing touches the page after this wait, so alive need not be
    // asked again.
    dialogs->show_info(path(), "Data contoh dimuat",
                       "Proyek '" + (*sample)->name +
                           "' dibuat dan dijadikan proyek aktif.\nBuka halaman Faktor, Penilaian, "
                           "dan Hasil untuk melihat isinya.");
}

// --- Guide --------------------------------------------------------------------

std::string DashboardView::guide_intro() const {
    return "Dasbor adalah titik awal pemakaian aplikasi: di sini proyek SWOT dibuat, diaktifkan, "
           "dan dilihat ringkasannya.";
}

// The texts are fixed and not derived from the code they describe. The numbers given for the
// sample, twelve factors and two experts, have to follow create_sample_project, and the table of
// meanings has to follow the headings in PROJECT_COLUMNS.
GuideBlocks DashboardView::guide_blocks() const {
    return {
        GuideBlock::heading("Urutan pengerjaan yang disarankan"),
        GuideBlock::paragraph(
            "1) Buat proyek lewat tombol Proyek Baru. 2) Isi faktor SWOT pada halaman Faktor. "
            "3) Tambahkan penilai pada halaman Ahli. 4) Isi penilaian tiap ahli pada halaman "
            "Penilaian. 5) Lihat hasilnya pada halaman Matriks & Kuadran serta Hasil."),
        GuideBlock::heading("Tombol pada daftar proyek"),
        GuideBlock::paragraph(
            "Proyek Baru menambah proyek yang kosong. Jadikan Aktif memilih proyek yang akan "
            "dikerjakan \u2014 seluruh halaman lain selalu mengikuti proyek aktif ini. Ubah "
            "menyunting nama, deskripsi, dan pengaturannya, sedangkan Hapus membuang proyek "
            "beserta seluruh faktornya."),
        GuideBlock::paragraph(
            "Klik ganda pada satu baris tabel sama dengan menekan Jadikan Aktif."),
        GuideBlock::heading("Mencoba dengan data contoh"),
        GuideBlock::paragraph(
            "Tombol Muat Contoh membuat satu proyek berisi dua belas faktor, dua ahli beserta "
            "penilaiannya, dan beberapa rumusan strategi. Proyek itu langsung menjadi proyek aktif "
            "sehingga seluruh halaman dapat dilihat dalam keadaan terisi; isinya boleh disunting "
            "atau dihapus kapan saja."),
        GuideBlock::heading("Arti kolom tabel proyek"),
        GuideBlock::table(
            {"Kolom", "Arti"},
            {{"Proyek", "Nama proyek yang Anda buat."},
             {"Faktor", "Banyaknya faktor SWOT yang sudah diisi pada proyek itu."},
             {"Ahli", "Banyaknya penilai yang terdaftar."},
             {"IFAS",
              "Total skor faktor internal; angka besar menandakan kondisi dalam yang kuat."},
             {"EFAS",
              "Total skor faktor eksternal; angka besar menandakan dukungan luar yang besar."},
             {"Kuadran", "Posisi strategi hasil perhitungan, misalnya Agresif (SO)."}}),
        GuideBlock::heading("Kategori faktor SWOT"),
        KATEGORI_BLOCK,
        GuideBlock::heading("Istilah hasil perhitungan"),
        ISTILAH_BLOCK,
    };
}

}  // namespace tralvo::presentation
