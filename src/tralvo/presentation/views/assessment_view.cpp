/*
 * Builds a page on which one expert's weights and ratings are shown per factor, edited, imported
 * and exported. Selector positions map to identities through expert_ids_, which refresh() fills in
 * the same order as the selector's values. Stored pairs flow from the service into table rows, and
 * from the selected row's factor into weight_var_ and rating_var_; saving sends the typed pair
 * back through the service and then reloads the rows. build() has to make the widgets before
 * refresh() or a handler uses them.
 */
#include "tralvo/presentation/views/assessment_view.hpp"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/importers/csv_importer.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/views/assessment_choices.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"
#include "tralvo/text/number_parse.hpp"

namespace tralvo::presentation {
namespace {

using application::AssessmentImportResult;
using application::ExpertDTO;
using application::FactorDTO;

// reload_rows() fills the cells by position, so a change of order or number here needs the same
// change there.
const std::vector<ColumnDef> ASSESSMENT_COLUMNS{
    {"code", "Kode", 60, "center"},      {"category", "Kategori", 120, "w"},
    {"name", "Faktor", 300, "w"},        {"weight", "Bobot", 110, "center"},
    {"rating", "Rating", 110, "center"},
};

// Dialog title shared by the import, export and save actions when a needed selection is missing.
constexpr const char* kIncomplete = "Belum lengkap";

}  // namespace

// --- Layout -------------------------------------------------------------------

void AssessmentView::build() {
    configure_column(path(), 0, {.weight = 1});
    // Row 3 holds the table; as the only weighted row it takes the spare height, while the header,
    // expert bar and entry row keep theirs.
    configure_row(path(), 3, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    build_expert_bar();
    build_entry_row();
    build_table();
}

void AssessmentView::build_expert_bar() {
    const std::string bar = themed_frame(path(), FrameStyle::Page);
    grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
    pack(themed_label(bar, TextStyle::Subtitle, "Ahli"), {.side = Side::Left, .padx = {0, 6}});
    expert_combo_ = Combobox(readonly_combobox(bar, {.width = 32}));
    pack(expert_combo_.path(), {.side = Side::Left});
    // Covers a choice made in the selector; refresh() calls reload_rows() itself after it selects
    // an entry.
    bind_on(expert_combo_.path(), "<<ComboboxSelected>>", [this] { reload_rows(); });

    import_ = action_button(bar, {"import", "Impor CSV"}, &AssessmentView::on_import_csv);
    pack(import_->path(), {.side = Side::Left, .padx = {16, 8}});
    export_ = action_button(bar, {"export", "Ekspor CSV"}, &AssessmentView::on_export_csv);
    pack(export_->path(), {.side = Side::Left});
}

void AssessmentView::build_entry_row() {
    const std::string row = frame(path(), {.bg = theme().colors().bg});
    grid(row, {.row = 2, .sticky = Sticky::EW, .pady = {0, 8}});
    pack(themed_label(row, TextStyle::Subtitle, "Bobot"), {.side = Side::Left, .padx = {0, 6}});
    // The entry is tied to weight_var_, so load_selected() changes the shown text by setting the
    // variable, and on_save() reads the typed text from it. The rating entry works alike.
    weight_entry_ = entry(row, weight_var_, {.width = 10});
    pack(weight_entry_, {.side = Side::Left, .padx = {0, 14}});
    pack(themed_label(row, TextStyle::Subtitle, "Rating"), {.side = Side::Left, .padx = {0, 6}});
    rating_entry_ = entry(row, rating_var_, {.width = 10});
    pack(rating_entry_, {.side = Side::Left, .padx = {0, 14}});

    save_ = action_button(row, {"save", "Simpan Penilaian", ButtonKind::Primary},
                          &AssessmentView::on_save);
    pack(save_->path(), {.side = Side::Left});
    // Starts without text; refresh() fills it once there is an active project with experts.
    hint_ = themed_label(row, TextStyle::Subtitle);
    pack(hint_, {.side = Side::Left, .padx = {14, 0}});
}

void AssessmentView::build_table() {
    table_ =
        tk::create<DataTable>(path(), theme(), ASSESSMENT_COLUMNS, DataTableOptions{.height = 12});
    grid(table_->path(), {.row = 3, .sticky = Sticky::NSEW});
    bind_on(table_->tree(), "<<TreeviewSelect>>", [this] { load_selected(); });
}

// --- Refresh ------------------------------------------------------------------

void AssessmentView::refresh() {
    // A true result ends the refresh here, before the service is asked for experts. The callback
    // empties the selector's list and its text separately.
    if (no_project_note(*this, *table_, [this] {
            expert_combo_.set_values({});
            expert_combo_.clear_text();
        }))
        return;

    const std::vector<ExpertDTO> experts = service().list_experts();
    // Filled in step with `names`: entry i of the selector stands for expert_ids_[i]. Adding to
    // one without the other would make the page read and save under the wrong expert.
    expert_ids_.clear();
    std::vector<std::string> names;
    for (const ExpertDTO& expert : experts) {
        expert_ids_.push_back(expert.id);
        names.push_back(expert.name);
    }
    // Read before the values change: the stored index holds while the text
    // still matches the entry there, so experts of one name keep their places.
    const std::int64_t previous = expert_combo_.selected();
    expert_combo_.set_values(names);

    // Returns before select(), because selector_index_after_refresh() would answer 0 for a list
    // that has no entry 0.
    if (experts.empty()) {
        expert_combo_.clear_text();
        set_header_note("Tambahkan ahli dahulu pada halaman Ahli");
        table_->clear();
        return;
    }
    // With at least one expert this gives a valid position: a previous -1 becomes 0, and so does a
    // previous 3 when three experts remain. reload_rows() below relies on the selection being set.
    expert_combo_.select(selector_index_after_refresh(previous, experts.size()));

    // Read anew on each refresh that gets this far, since the bounds belong to the project and not
    // to the page.
    if (const auto project = service().active_project())
        set_text(hint_, rating_range_hint(project->rating_min(), project->rating_max()));
    reload_rows();
}

std::optional<std::string> AssessmentView::current_expert_id() const {
    return expert_at(expert_combo_.selected(), expert_ids_);
}

// Asks the service for the factors once and then for one assessment per factor. Without a current
// expert the factors are still listed, with blank weight and rating cells.
void AssessmentView::reload_rows() {
    const std::optional<std::string> expert = current_expert_id();
    const std::vector<FactorDTO> factors = service().list_factors();
    std::vector<TableRow> rows;
    rows.reserve(factors.size());
    for (const FactorDTO& factor : factors) {
        AssessmentTexts texts;
        if (expert) texts = assessment_texts(service().assessment(*expert, factor.id));
        // The factor's id becomes the row's id, which on_save() and load_selected() get back from
        // selected_id(). The "code" column shows factor.category and the "category" column its
        // label.
        rows.push_back(
            {factor.id,
             {factor.category, factor.category_label, factor.name, texts.weight, texts.rating}});
    }
    table_->show(std::move(rows));
    set_header_note(std::to_string(factors.size()) + " faktor");
}

void AssessmentView::load_selected() {
    const std::optional<std::string> factor = table_->selected_id();
    const std::optional<std::string> expert = current_expert_id();
    // Without a selected row or expert the entries keep their texts, so an event that reports no
    // selection does not wipe typed numbers.
    if (!factor || !expert) return;
    // A factor the expert has not assessed gives two empty texts, which clears the pair left by
    // the row selected before.
    const AssessmentTexts texts = assessment_texts(service().assessment(*expert, *factor));
    weight_var_.set(texts.weight);
    rating_var_.set(texts.rating);
}

// --- Actions ------------------------------------------------------------------

void AssessmentView::on_import_csv() {
    const std::optional<std::string> expert = current_expert_id();
    if (!expert) {
        const std::shared_ptr<Dialogs> dialogs = this->dialogs();
        dialogs->show_error(path(), kIncomplete, "Pilih ahli yang penilaiannya akan diimpor.");
        return;
    }
    // The selector and the hint stay as shown: only the rows are reloaded.
    import_file<AssessmentImportResult>(*this,
                                        {.title = "Pilih berkas CSV penilaian",
                                         .read = infrastructure::importers::read_assessments_csv,
                                         .import =
                                             [this, &expert](const AssessmentImportResult& rows) {
                                                 return service().import_assessments(*expert, rows);
                                             },
                                         .middle = " penilaian diterapkan, ",
                                         .reload = [this] { reload_rows(); }});
}

void AssessmentView::on_export_csv() {
    const std::optional<std::string> expert_id = current_expert_id();
    // Holding the shared_ptr keeps this project, and the `expert` iterator into it, valid until
    // the end of the function.
    const std::shared_ptr<const domain::Project> project = service().active_project();
    if (!expert_id || !project) {
        const std::shared_ptr<Dialogs> dialogs = this->dialogs();
        dialogs->show_error(path(), kIncomplete, "Pilih ahli yang penilaiannya akan diekspor.");
        return;
    }
    // The selector supplies only an id; the file name and the exporter need the full expert record
    // from the project.
    const auto expert =
        std::find_if(project->experts.begin(), project->experts.end(),
                     [&](const domain::Expert& candidate) { return candidate.id == *expert_id; });
    // An id that the project does not contain ends the export without a dialog.
    if (expert == project->experts.end()) return;

    // The writer owns all it uses, a share of the project and a copy of the expert, so it depends
    // neither on the page nor on this function's locals.
    export_file(*this, {.title = "Simpan penilaian CSV",
                        .initial_file = export_file_name("penilaian-", expert->name, "ahli"),
                        .write = [project, record = *expert](const std::filesystem::path& file) {
                            return infrastructure::exporters::export_assessments_csv(file, *project,
                                                                                     record);
                        }});
}

void AssessmentView::on_save() {
    // The local shared_ptr keeps the dialogs object alive throughout the save, even if
    // set_dialogs() replaces it or the page goes away while a message is open.
    const std::shared_ptr<Dialogs> dialogs = this->dialogs();
    const std::optional<std::string> expert = current_expert_id();
    const std::optional<std::string> factor = table_->selected_id();
    if (!expert || !factor) {
        dialogs->show_error(path(), kIncomplete,
                            "Pilih ahli dan faktor yang akan dinilai terlebih dahulu.");
        return;
    }
    // Both texts have to parse before anything is stored; one unreadable number rejects the pair,
    // and the entries keep what was typed.
    const std::optional<double> weight = text::read_typed_number(weight_var_.get());
    const std::optional<double> rating = text::read_typed_number(rating_var_.get());
    if (!weight || !rating) {
        dialogs->show_error(path(), "Nilai tidak valid", "Bobot dan rating harus berupa angka.");
        return;
    }
    // The pair before the attempt is what later tells a refusal from a failed save. Say 0.2 and 3
    // are stored and 0.5 and 4 are typed: after a refusal the service still answers 0.2 and 3,
    // equal to `before`; after a failed save it answers 0.5 and 4, so the rows are reloaded.
    const std::optional<domain::Assessment> before = service().assessment(*expert, *factor);
    const bool saved = attempt<std::exception>(*dialogs, path(), "Gagal menyimpan", [&] {
        service().set_assessment(*expert, *factor, *weight, *rating);
    });
    // The window may be destroyed by the time attempt() returns, and the steps below work on its
    // widgets.
    if (!alive()) return;
    // A refused pair changed nothing: the entries keep what was typed. One
    // whose save failed is in memory and shows like a saved one.
    if (!saved && service().assessment(*expert, *factor) == before) return;

    reload_rows();
    // Queues the selection event, whose handler refills the entries with the
    // pair as stored.
    table_->select(*factor);
    // Comes last, when the table already shows the new pair, and only after a successful save: a
    // failed one updates this page but reports no change.
    if (saved) notify_change();
}

// --- Guide --------------------------------------------------------------------

std::string AssessmentView::guide_intro() const {
    return "Halaman Penilaian dipakai mengisi bobot dan rating setiap faktor dari sudut pandang "
           "seorang ahli, satu ahli setiap kali pengisian.";
}

GuideBlocks AssessmentView::guide_blocks() const {
    // A non-empty list is also what makes build_header() add the guide button.
    return {
        GuideBlock::heading("Langkah mengisi"),
        GuideBlock::paragraph(
            "1) Pilih nama ahli pada daftar di bagian atas. 2) Klik satu baris faktor \u2014 "
            "nilainya muncul pada kolom isian Bobot dan Rating. 3) Ubah kedua angka itu, lalu "
            "tekan Simpan Penilaian. 4) Ulangi untuk seluruh faktor, kemudian pindah ke ahli "
            "berikutnya."),
        GuideBlock::heading("Arti kolom tabel"),
        GuideBlock::table(
            {"Kolom", "Arti"},
            {{"Kode", "Singkatan faktor beserta kategorinya."},
             {"Kategori", "Kekuatan, Kelemahan, Peluang, atau Ancaman."},
             {"Faktor", "Nama faktor yang sedang dinilai."},
             {"Bobot", "Seberapa penting faktor itu dibanding faktor lain sekategorinya."},
             {"Rating", "Seberapa kuat atau besar pengaruh faktor itu bagi proyek."}}),
        GuideBlock::paragraph(
            "Sel Bobot dan Rating yang kosong berarti ahli tersebut belum menilai faktor itu."),
        GuideBlock::heading("Rentang nilai yang sah"),
        GuideBlock::paragraph(
            "Rating mengikuti skala penilaian proyek; rentang yang berlaku ditampilkan di samping "
            "tombol Simpan Penilaian. Bobot berupa angka positif tanpa batas khusus \u2014 makin "
            "besar nilainya, makin penting faktor tersebut."),
        SKALA_BLOCK,
        GuideBlock::heading("Cara bobot diperlakukan"),
        BOBOT_BLOCK,
    };
}

}  // namespace tralvo::presentation
