/*
 * Builds a page with a header, a button bar and a table of experts, and connects the buttons to
 * shared add, edit and delete flows. build() creates the widgets, and refresh() fills the table
 * from the service, giving every row the expert's id. The handlers keep no copy of a record: they
 * hand a flow the callbacks that list the experts and store the change. table_ is dereferenced by
 * refresh(), on_edit() and on_delete(), so build() has to run before them.
 */
#include "tralvo/presentation/views/expert_view.hpp"

#include <string_view>
#include <vector>

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"
#include "tralvo/text/number_format.hpp"

namespace tralvo::presentation {
namespace {

using application::ExpertDTO;

// The order matters: refresh() passes a row's six cells by position, without keys, so moving a
// column here means moving its value there too.
const std::vector<ColumnDef> EXPERT_COLUMNS{
    {"name", "Nama ahli", 240, "w"},
    {"weight", "Bobot keahlian", 130, "center"},
    {"assessments", "Penilaian terisi", 130, "center"},
    {"phone", "HP", 150, "w"},
    {"email", "Email", 220, "w"},
    {"notes", "Catatan", 240, "w"},
};

// The expert form's contents: a new expert's (weight 1.0), or those of the
// expert edited. The form shows the weight as repr does: 1.0, 2.0, 0.5.
struct ExpertTexts {
    // on_edit() fills these fields by position. Swapping two of the strings would still compile,
    // but would put, say, the email into the phone field of the form.
    std::string name{};
    double weight = 1.0;
    std::string phone{};
    std::string email{};
    std::string notes{};
};

// Called without an argument it gives the form for a new expert. The keys are the names by which
// the save callbacks in on_add() and on_edit() read the answers back, so a key renamed here must
// be renamed in both.
std::vector<FieldSpec> expert_fields(const ExpertTexts& values = {}) {
    return {
        {.key = "name", .label = "Nama ahli", .value = values.name, .required = true},
        {.key = "weight",
         .label = "Bobot keahlian",
         .kind = FieldKind::Number,
         .value = values.weight,
         .hint = "Dipakai pada metode agregasi terbobot keahlian."},
        {.key = "phone", .label = "Nomor HP", .value = values.phone},
        {.key = "email", .label = "Email", .value = values.email},
        {.key = "notes", .label = "Catatan", .kind = FieldKind::Multiline, .value = values.notes},
    };
}

}  // namespace

// --- Layout -------------------------------------------------------------------

void ExpertView::build() {
    // Column 0 and row 2 take the spare space. Row 2 is where build_table() puts the table, so the
    // table grows with the window while the header and the button bar keep their height.
    configure_column(path(), 0, {.weight = 1});
    configure_row(path(), 2, {.weight = 1});
    grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
    build_actions();
    build_table();
}

void ExpertView::build_actions() {
    const std::string bar = themed_frame(path(), FrameStyle::Page);
    grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
    pack(themed_label(bar, TextStyle::Subtitle, "Daftar Ahli"), {.side = Side::Left});
    // Packed from the right edge: the bar ends Hapus, Ubah, Tambah.
    add_ = action_button(bar, {"add", "Tambah", ButtonKind::Primary}, &ExpertView::on_add);
    pack(add_->path(), {.side = Side::Right});
    edit_ = action_button(bar, {"edit", "Ubah"}, &ExpertView::on_edit);
    pack(edit_->path(), {.side = Side::Right, .padx = {0, 8}});
    delete_ = action_button(bar, {"delete", "Hapus", ButtonKind::Danger}, &ExpertView::on_delete);
    pack(delete_->path(), {.side = Side::Right, .padx = {0, 8}});
}

void ExpertView::build_table() {
    table_ = tk::create<DataTable>(path(), theme(), EXPERT_COLUMNS,
                                   DataTableOptions{.height = 12, .horizontal = true});
    grid(table_->path(), {.row = 2, .sticky = Sticky::NSEW});
    // A double click runs the same handler as the Ubah button. The handler gets no row from the
    // click; it is given the table and works from what is selected there.
    bind_on(table_->tree(), "<Double-1>", [this] { on_edit(); });
}

// --- Refresh ------------------------------------------------------------------

void ExpertView::refresh() {
    // Without an active project the refresh ends here, before the service is asked for experts.
    if (no_project_note(*this, *table_)) return;
    // The list is read before the table is cleared, so if the service throws, the old rows are
    // still in place.
    const std::vector<ExpertDTO> experts = service().list_experts();
    table_->clear();
    // The expert's id becomes the row's id, which ties a row back to its record when it is edited
    // or deleted. The cells follow the order of EXPERT_COLUMNS.
    for (const ExpertDTO& e : experts)
        table_->add(e.id, {e.name, text::format_general(e.weight),
                           std::to_string(e.assessment_count), e.phone, e.email, e.notes});
    // The count comes from the list just read, so a project without experts shows "0 ahli
    // terdaftar".
    set_header_note(std::to_string(experts.size()) + " ahli terdaftar");
}

// --- Actions ------------------------------------------------------------------

void ExpertView::on_add() {
    // The form starts from the defaults of ExpertTexts. The save callback just passes the answers
    // to the service and does not touch the table.
    add_with_form(*this, {.needs_project = true,
                          .title = "Ahli Baru",
                          .fields = expert_fields(),
                          .save = [this](const FormValues& v) {
                              service().add_expert({.name = v.text("name"),
                                                    .weight = v.number("weight"),
                                                    .phone = v.text("phone"),
                                                    .email = v.text("email"),
                                                    .notes = v.text("notes")});
                          }});
}

void ExpertView::on_edit() {
    // The records are given as a callback, not as a list, so the flow can read the experts as they
    // are when the edit starts and not as they were at the last refresh().
    edit_with_form<ExpertDTO>(
        *this, {.table = *table_,
                .not_selected = "Pilih ahli yang akan diubah.",
                .records = [this] { return service().list_experts(); },
                .title = "Ubah Ahli",
                .fields =
                    [](const ExpertDTO& e) {
                        // The values stand in the order of the fields of ExpertTexts. The
                        // assessment count appears in the table but is left out here, because it
                        // is not something the form edits.
                        return expert_fields({e.name, e.weight, e.phone, e.email, e.notes});
                    },
                .save =
                    [this](const std::string& id, const FormValues& v) {
                        // All five values are sent, whether the user changed them or not; the id
                        // says which expert they belong to.
                        service().update_expert(id, {.name = v.text("name"),
                                                     .weight = v.number("weight"),
                                                     .phone = v.text("phone"),
                                                     .email = v.text("email"),
                                                     .notes = v.text("notes")});
                    }});
}

void ExpertView::on_delete() {
    // The quotation mark that ends the opening is closed by the first character of the closing, so
    // a name set between them reads as in "Hapus ahli 'Ahli A' beserta penilaiannya?". Change both
    // halves together.
    delete_selected<ExpertDTO>(
        *this, {.table = *table_,
                .not_selected = "Pilih ahli yang akan dihapus.",
                .records = [this] { return service().list_experts(); },
                .title = "Hapus ahli",
                .opening = "Hapus ahli '",
                .closing = "' beserta penilaiannya?",
                .remove = [this](const std::string& id) { service().delete_expert(id); }});
}

// --- Guide --------------------------------------------------------------------

std::string ExpertView::guide_intro() const {
    return "Halaman Ahli mendaftarkan orang yang akan memberi penilaian. Satu ahli menilai "
           "seluruh faktor pada proyek yang sedang aktif.";
}

GuideBlocks ExpertView::guide_blocks() const {
    // The first column of the guide's table repeats the headings of EXPERT_COLUMNS by hand, so a
    // heading changed there has to be changed here as well. The field names in the first paragraph
    // likewise repeat labels from expert_fields().
    return {
        GuideBlock::heading("Cara menambah ahli"),
        GuideBlock::paragraph(
            "Tekan tombol Tambah, isi Nama ahli (wajib), lalu tentukan Bobot keahlian. Nomor HP, "
            "Email, dan Catatan bersifat opsional. Nama boleh berupa jabatan atau inisial bila "
            "ingin menjaga kerahasiaan."),
        GuideBlock::heading("Arti kolom tabel"),
        GuideBlock::table(
            {"Kolom", "Arti"},
            {{"Nama ahli", "Identitas penilai pada proyek ini."},
             {"Bobot keahlian", "Ukuran besar kecilnya pengaruh penilaian ahli tersebut."},
             {"Penilaian terisi", "Banyaknya faktor yang sudah dinilai ahli ini."},
             {"HP", "Nomor telepon atau WhatsApp ahli, bila diperlukan untuk koordinasi."},
             {"Email", "Alamat surel ahli untuk pengiriman tautan atau laporan."},
             {"Catatan", "Keterangan tambahan, misalnya instansi atau bidang keahlian."}}),
        GuideBlock::heading("Kapan bobot keahlian berpengaruh"),
        GuideBlock::paragraph(
            "Bobot keahlian hanya dipakai bila metode agregasi proyek diatur ke Rata-rata "
            "terbobot keahlian. Nilai 1 berarti setara dengan ahli lain, nilai 2 berarti dua kali "
            "lebih berpengaruh, dan nilai 0,5 berarti setengahnya. Bila metode lain yang dipakai, "
            "biarkan nilainya 1."),
        GuideBlock::heading("Metode agregasi"),
        AGREGASI_BLOCK,
        GuideBlock::heading("Catatan"),
        GuideBlock::paragraph(
            "Menghapus ahli juga menghapus seluruh penilaiannya, sedangkan menghapus proyek "
            "menghapus semua ahli di dalamnya."),
    };
}

}  // namespace tralvo::presentation
