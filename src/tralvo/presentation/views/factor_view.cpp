/*
 * Builds a page that lists a project's factors and lets the user filter, edit, reorder, import and
 * export them. What is shown depends on two pieces of state, the entry picked in filter_ and the
 * text in query_: refresh() has the service list the chosen category, then search_factors()
 * narrows that list. Rows carry the factor's id, and through it the edit, delete and move handlers
 * tell the service which factor to change. build() creates the table and the filter, so it has to
 * run before refresh() or a handler.
 */
#include "tralvo/presentation/views/factor_view.hpp"

#include <filesystem>
#include <vector>

#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/importers/csv_importer.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/views/factor_filter.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"

namespace tralvo::presentation {
namespace {

namespace fs = std::filesystem;
using application::FactorDTO;
using application::FactorImportResult;
using domain::FactorCategory;

// refresh() fills these columns by position. The names differ from those of the DTO: the "code"
// column shows FactorDTO::category, which holds the code, and the "category" column shows
// category_label.
const std::vector<ColumnDef> FACTOR_COLUMNS{
    {"code", "Kode", 60, "center"},   {"category", "Kategori", 120, "w"},
    {"name", "Faktor", 240, "w"},     {"description", "Deskripsi", 280, "w"},
    {"action", "Tindakan", 200, "w"},
};

// The factor form's contents: a new factor's, or those of the factor edited.
struct FactorTexts {
    // This is the category's code, not its label, because the form's options are identified by
    // code. on_edit() fills the fields by position, so their order must stay as it is.
    std::string category = std::string(domain::code(FactorCategory::STRENGTH));
    std::string name{};
    std::string description{};
    std::string action{};
};

// Each category becomes an option made of its code and its label, in the order of
// FACTOR_CATEGORIES. The code is what comes back as the answer, and answered_category() turns it
// into the enum again. The other keys are read by the save callbacks of on_add() and on_edit(), so
// they must match there.
std::vector<FieldSpec> factor_fields(const FactorTexts& values = {}) {
    std::vector<FieldOption> categories;
    for (const FactorCategory category : domain::FACTOR_CATEGORIES)
        categories.push_back(
            {std::string(domain::code(category)), std::string(domain::label(category))});
    return {
        {.key = "category",
         .label = "Kategori",
         .kind = FieldKind::Combo,
         .value = values.category,
         .options = categories},
        {.key = "name", .label = "Nama faktor", .value = values.name, .required = true},
        {.key = "description",
         .label = "Deskripsi",
         .kind = FieldKind::Multiline,
         .value = values.description},
        {.key = "action",
         .label = "Tindakan yang direncanakan",
         .kind = FieldKind::Multiline,
         .value = values.action},
    };
}

// The category of the form's answer: the code of the label picked. Any
// other text throws, which the form flow shows under "Gagal menyimpan".
FactorCategory answered_category(const FormValues& values) {
    return domain::from_code<FactorCategory>(values.text("category"));
}

}  // namespace

// --- Layout -------------------------------------------------------------------

void FactorView::build() {
    // The spare height goes to row 3, since the filter bar and the action bar occupy rows 1 and 2
    // and the table comes below them. A bar added in between would move the table and this weight
    // together.
    configure_column(path(), 0, {.weight = 1});
    configure_row(path(), 3, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    build_filter();
    build_actions();
    build_table();
}

void FactorView::build_filter() {
    const std::string bar = themed_frame(path(), FrameStyle::Page);
    grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
    pack(themed_label(bar, TextStyle::Subtitle, "Tampilkan"), {.side = Side::Left, .padx = {0, 6}});
    // The box is read-only, so the user can pick an entry but not type one. That matters because
    // the choice is read back as a position in category_filter_entries(), not as text.
    filter_ = Combobox(readonly_combobox(bar, {.values = category_filter_entries(), .width = 22}));
    // Entry 0 stands for all categories, so the first refresh() is not narrowed by category.
    filter_.select(0);
    // Picking a category reloads the table at once. A new search text does not: set_filter() just
    // stores it, and the caller has to call refresh().
    bind_on(filter_.path(), "<<ComboboxSelected>>", [this] { refresh(); });
    pack(filter_.path(), {.side = Side::Left});
    import_ = action_button(bar, {"import", "Impor CSV"}, &FactorView::on_import);
    pack(import_->path(), {.side = Side::Left, .padx = {16, 8}});
    export_ = action_button(bar, {"export", "Ekspor CSV"}, &FactorView::on_export);
    pack(export_->path(), {.side = Side::Left});
}

void FactorView::build_actions() {
    const std::string bar = themed_frame(path(), FrameStyle::Page);
    grid(bar, {.row = 2, .sticky = Sticky::EW, .pady = {0, 8}});
    // Packed from the right edge: the bar reads Turun, Naik, Hapus, Ubah, Tambah.
    add_ = action_button(bar, {"add", "Tambah", ButtonKind::Primary}, &FactorView::on_add);
    pack(add_->path(), {.side = Side::Right});
    edit_ = action_button(bar, {"edit", "Ubah"}, &FactorView::on_edit);
    pack(edit_->path(), {.side = Side::Right, .padx = {0, 8}});
    delete_ = action_button(bar, {"delete", "Hapus", ButtonKind::Danger}, &FactorView::on_delete);
    pack(delete_->path(), {.side = Side::Right, .padx = {0, 8}});
    // Both move buttons end in on_move(), this one with -1 and Turun with 1.
    up_ = action_button(bar, {"up", "Naik"}, &FactorView::on_move_up);
    pack(up_->path(), {.side = Side::Right, .padx = {0, 8}});
    down_ = action_button(bar, {"down", "Turun"}, &FactorView::on_move_down);
    pack(down_->path(), {.side = Side::Right, .padx = {0, 8}});
}

void FactorView::build_table() {
    table_ = tk::create<DataTable>(path(), theme(), FACTOR_COLUMNS, DataTableOptions{.height = 12});
    grid(table_->path(), {.row = 3, .sticky = Sticky::NSEW});
    // A double click opens the same edit flow as the Ubah button, and like the button it passes no
    // row along.
    bind_on(table_->tree(), "<Double-1>", [this] { on_edit(); });
}

// --- Refresh ------------------------------------------------------------------

void FactorView::refresh() {
    // Without an active project nothing below runs, so the filter and the search text are not even
    // read.
    if (no_project_note(*this, *table_)) return;
    // The category is applied by the service and the search text afterwards, here. With filter
    // entry 2 picked and the query " Kopi ", the service lists the factors of the second category,
    // and those with "kopi" in their name or description remain.
    std::vector<FactorDTO> shown =
        search_factors(service().list_factors(selected_category()), query_);
    std::vector<TableRow> rows;
    rows.reserve(shown.size());
    // The strings are moved out of the DTOs to avoid copying them, so the loop variable cannot be
    // const. After the loop the elements of shown have unspecified contents; only the size of the
    // vector may still be used.
    for (FactorDTO& f : shown)
        rows.push_back({std::move(f.id),
                        {std::move(f.category), std::move(f.category_label), std::move(f.name),
                         std::move(f.description), std::move(f.action)}});
    table_->show(std::move(rows));
    // This counts what passed both filters, not the whole project: with 12 factors of which 3
    // match, the note reads "3 faktor ditampilkan".
    set_header_note(std::to_string(shown.size()) + " faktor ditampilkan");
}

std::optional<FactorCategory> FactorView::selected_category() const {
    // The position goes through filter_category(), so having no current entry (-1) means all
    // categories instead of an invalid access to the array.
    return filter_category(static_cast<int>(filter_.selected()));
}

// --- Actions ------------------------------------------------------------------

void FactorView::on_import() {
    // The project is checked before import_file() starts, so the user is not asked for a file that
    // could not be imported anywhere.
    if (!require_project(*this)) return;
    // The work is split in two: .read turns the file into a FactorImportResult without involving
    // the service, and .import then hands that result to the service, which adds the factors.
    import_file<FactorImportResult>(*this, {.title = "Pilih berkas CSV faktor",
                                            .read = infrastructure::importers::read_factors_csv,
                                            .import =
                                                [this](const FactorImportResult& rows) {
                                                    return service().import_factors(rows);
                                                },
                                            .middle = " faktor ditambahkan, "});
}

void FactorView::on_export() {
    // The callback below captures this shared pointer by value. The project therefore stays alive
    // until the export is over, and the file gets the project that was active when the button was
    // pressed, even if another one becomes active meanwhile.
    const std::shared_ptr<const domain::Project> project = require_active_project(*this);
    if (!project) return;
    // Every factor of the project, whatever the filter and the search show.
    export_file(*this, {.title = "Simpan faktor CSV",
                        .initial_file = export_file_name("faktor-", project->name, "proyek"),
                        .write = [project](const fs::path& file) {
                            return infrastructure::exporters::export_factors_csv(file, *project);
                        }});
}

void FactorView::on_add() {
    add_with_form(*this, {.needs_project = true,
                          .title = "Faktor Baru",
                          .fields = factor_fields(),
                          .save = [this](const FormValues& v) {
                              // answered_category() is evaluated while the argument is being
                              // built, so an unknown code throws before add_factor() is entered
                              // and no factor is added.
                              service().add_factor({.category = answered_category(v),
                                                    .name = v.text("name"),
                                                    .description = v.text("description"),
                                                    .action = v.text("action")});
                          }});
}

void FactorView::on_edit() {
    // The records come from list_factors() without a category, unlike in refresh(), so finding the
    // selected factor does not depend on the filter or the search text.
    edit_with_form<FactorDTO>(
        *this, {.table = *table_,
                .not_selected = "Pilih faktor yang akan diubah.",
                .records = [this] { return service().list_factors(); },
                .title = "Ubah Faktor",
                .fields =
                    [](const FactorDTO& f) {
                        // The order is that of the fields of FactorTexts. f.category is the code,
                        // which is what the combo field expects as its value; passing
                        // category_label would not match an option's code.
                        return factor_fields({f.category, f.name, f.description, f.action});
                    },
                .save =
                    [this](const std::string& id, const FormValues& v) {
                        // The category is sent along with the texts, so an edit can also move a
                        // factor to another category.
                        service().update_factor(id, {.category = answered_category(v),
                                                     .name = v.text("name"),
                                                     .description = v.text("description"),
                                                     .action = v.text("action")});
                    }});
}

void FactorView::on_delete() {
    // As with editing, the records are listed without the filter. The opening and closing each
    // hold one of the two quotation marks, so a name set between them reads as in "Hapus faktor
    // 'Lokasi' beserta penilaiannya?".
    delete_selected<FactorDTO>(
        *this, {.table = *table_,
                .not_selected = "Pilih faktor yang akan dihapus.",
                .records = [this] { return service().list_factors(); },
                .title = "Hapus faktor",
                .opening = "Hapus faktor '",
                .closing = "' beserta penilaiannya?",
                .remove = [this](const std::string& id) { service().delete_factor(id); }});
}

void FactorView::on_move(int direction) {
    // The id is copied out of the selection up front, so the move below does not depend on the
    // table's rows any more.
    const std::optional<std::string> id =
        require_selection(*this, *table_, "Pilih faktor yang akan dipindahkan.");
    if (!id) return;
    // Within the factor's own category, whatever the filter shows; at either
    // end of it nothing moves, yet the page reloads and reports as always.
    // A move whose save failed stays in memory and shows as well.
    const std::shared_ptr<Dialogs> dialogs = this->dialogs();
    // The result is false when move_factor() threw. The dialogs are held in a local shared
    // pointer, so they outlive this call even if the page is destroyed while an error message is
    // open.
    const bool saved = attempt<std::exception>(*dialogs, path(), "Gagal menyimpan",
                                               [&] { service().move_factor(*id, direction); });
    // The page may have been closed during that message, and refresh() would then work on widgets
    // that no longer exist.
    if (!alive()) return;
    refresh();
    // The change is announced after a successful save only, whereas the reload above happens in
    // both cases.
    if (saved) notify_change();
}

// --- Guide --------------------------------------------------------------------

std::string FactorView::guide_intro() const {
    return "Halaman Faktor adalah tempat menuliskan daftar kekuatan, kelemahan, peluang, dan "
           "ancaman pada proyek yang sedang aktif.";
}

GuideBlocks FactorView::guide_blocks() const {
    // These texts describe behaviour that is defined elsewhere: the headings in FACTOR_COLUMNS,
    // the CSV columns in the importer and exporter, and the export in on_export(), which ignores
    // the filter. A change to one of those needs a matching change here.
    return {
        GuideBlock::heading("Cara menambah faktor"),
        GuideBlock::paragraph(
            "Tekan tombol Tambah, lalu pilih Kategori dan isi Nama faktor. Kolom Deskripsi dan "
            "Tindakan yang direncanakan boleh dikosongkan pada tahap awal."),
        GuideBlock::heading("Arti kolom tabel"),
        GuideBlock::table(
            {"Kolom", "Arti"},
            {{"Kode", "Singkatan otomatis: S, W, O, atau T sesuai kategorinya."},
             {"Kategori", "Kekuatan, Kelemahan, Peluang, atau Ancaman."},
             {"Faktor", "Nama singkat faktor yang akan dinilai para ahli."},
             {"Deskripsi", "Penjelasan atau bukti pendukung faktor tersebut."},
             {"Tindakan", "Rencana tindak lanjut bila faktor ini dianggap penting."}}),
        GuideBlock::heading("Tips menulis faktor"),
        GuideBlock::paragraph(
            "Tulis satu faktor dalam satu baris yang ringkas dan spesifik, misalnya 'Tenaga "
            "terampil tersedia' \u2014 bukan kalimat panjang berisi banyak gagasan. Usahakan "
            "jumlahnya berimbang antar-kategori agar hasil perhitungan tidak condong ke satu "
            "sisi."),
        GuideBlock::heading("Tombol lain"),
        GuideBlock::paragraph(
            "Ubah menyunting faktor terpilih, Hapus membuang faktor beserta penilaiannya, "
            "sedangkan Naik dan Turun menggeser urutan tampil. Daftar Tampilkan dan kotak "
            "pencarian pada toolbar hanya menyaring yang terlihat, tanpa mengubah data."),
        GuideBlock::heading("Impor dan ekspor CSV"),
        GuideBlock::paragraph(
            "Tombol Impor CSV dan Ekspor CSV berada pada baris Tampilkan. Impor membaca berkas "
            "CSV hasil Ekspor Faktor (kolom kode, kategori, faktor, deskripsi, tindakan), "
            "sehingga daftar panjang dapat disiapkan lebih dahulu di Excel. Baris tanpa nama "
            "atau kategori yang dikenali dilewati dan dilaporkan setelah proses selesai. Ekspor "
            "CSV menyimpan seluruh faktor proyek aktif, bukan hanya yang sedang tampil karena "
            "filter."),
        GuideBlock::heading("Kategori faktor SWOT"),
        KATEGORI_BLOCK,
    };
}

}  // namespace tralvo::presentation
