/*
 * The page hands its add, edit, delete, export and import work to shared flow helpers, giving them
 * texts, fields and callbacks into the service, and each action returns a FlowEnd telling how it
 * went. Its table is filled by refresh(), which reads the factors back from the service and uses
 * factor ids as row ids; edit and delete rely on those ids. The fixture connects the page to
 * scripted dialogs and to a change callback that records the state at the moment of a report. A
 * test can then compare three things: the rows on screen, the dialogs opened, and the names a
 * separate repository reads from disk.
 */
#pragma once

// A small factor page written on BaseView and the page flows, the way the
// real pages use them, and the fixture that tests it: a real ProjectService
// over a JsonProjectRepository in a temporary home folder (whose Documents
// folder holds the export folder), and the scripted dialogs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/enums.hpp"
#include "tralvo/infrastructure/exporters/csv_exporter.hpp"
#include "tralvo/infrastructure/importers/csv_importer.hpp"
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/page_flows.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"

#include "support/gui/gui_test.hpp"
#include "support/gui/scripted_dialogs.hpp"
#include "support/identity_source.hpp"
#include "support/temp_dir.hpp"
#include "support/temp_home.hpp"

namespace tralvo::presentation::flow_test {

namespace gui = test_support::gui;
namespace fs = std::filesystem;
using application::FactorDTO;
using application::FactorImportResult;

// One field list serves both forms. With null it starts a new factor, with category "S" and an
// empty name; with a factor it starts from that factor's values.
inline std::vector<FieldSpec> factor_fields(const FactorDTO* factor = nullptr) {
    std::vector<FieldOption> categories;
    // Each option pairs a category's code with its label. The save callbacks turn the form's value
    // back with from_code, so it is the code that has to come out of the form.
    for (const domain::FactorCategory c : domain::FACTOR_CATEGORIES)
        categories.push_back({std::string(domain::code(c)), std::string(domain::label(c))});
    return {{.key = "category",
             .label = "Kategori",
             .kind = FieldKind::Combo,
             .value = factor ? factor->category : "S",
             .options = categories,
             .required = true},
            {.key = "name",
             .label = "Nama faktor",
             .value = factor ? factor->name : "",
             .required = true}};
}

class FactorsTestPage : public BaseView {
  public:
    using BaseView::BaseView;

    std::string title() const override { return "Faktor"; }
    void refresh() override {
        // Counted before the early return, so a refresh without a project counts as well.
        ++refreshes;
        if (no_project_note(*this, *table_)) return;
        // Clearing first keeps a second refresh from adding the same ids again.
        table_->clear();
        const std::vector<FactorDTO> factors = service().list_factors();
        for (const FactorDTO& f : factors)
            table_->add(f.id, {f.category, f.name});
        // The note gives the number of factors listed: two give "2 faktor", none gives "0 faktor".
        set_header_note(std::to_string(factors.size()) + " faktor");
    }

    FlowEnd on_add() {
        // The form's keys "category" and "name" must match factor_fields(), as the save callback
        // looks the values up by them.
        return add_with_form(
            *this, {.needs_project = true,
                    .title = "Faktor Baru",
                    .fields = factor_fields(),
                    .save = [this](const FormValues& v) {
                        service().add_factor({.category = domain::from_code<domain::FactorCategory>(
                                                  v.text("category")),
                                              .name = v.text("name")});
                    }});
    }
    FlowEnd on_edit() {
        return edit_with_form<FactorDTO>(
            *this,
            {.table = *table_,
             .not_selected = "Pilih faktor yang akan diubah.",
             .records = [this] { return service().list_factors(); },
             .title = "Ubah Faktor",
             .fields = [](const FactorDTO& f) { return factor_fields(&f); },
             .save =
                 [this](const std::string& id, const FormValues& v) {
                     // The form covers category and name only, while the update also takes
                     // description and action. Those two are carried over from the current record
                     // so that an edit does not blank them. The record is copied because the list
                     // it comes from is a temporary that is gone after this statement.
                     const FactorDTO old = *find_record(service().list_factors(), id);
                     service().update_factor(
                         id,
                         {.category = domain::from_code<domain::FactorCategory>(v.text("category")),
                          .name = v.text("name"),
                          .description = old.description,
                          .action = old.action});
                 }});
    }
    FlowEnd on_delete() {
        // The record's name goes between opening and closing, which is why one ends and the other
        // begins with a quote mark: Hapus faktor 'Lokasi' beserta penilaiannya?
        return delete_selected<FactorDTO>(
            *this, {.table = *table_,
                    .not_selected = "Pilih faktor yang akan dihapus.",
                    .records = [this] { return service().list_factors(); },
                    .title = "Hapus faktor",
                    .opening = "Hapus faktor '",
                    .closing = "' beserta penilaiannya?",
                    .remove = [this](const std::string& id) { service().delete_factor(id); }});
    }
    FlowEnd on_export() {
        // The project is fetched before the export starts because both the suggested file name and
        // the written content need it. Without one the action stops before export_file() is
        // reached.
        const auto project = require_active_project(*this);
        if (!project) return FlowEnd::Stopped;
        return export_file(
            *this, {.title = "Simpan faktor CSV",
                    .initial_file = export_file_name("faktor-", project->name, "proyek"),
                    .write = [project](const fs::path& path) {
                        // The callback holds its own copy of the project handle, so it does not
                        // depend on this method's local variable.
                        return infrastructure::exporters::export_factors_csv(path, *project);
                    }});
    }
    FlowEnd on_import(std::function<void()> reload = {}) {
        // Checked here, before the flow starts, so without a project no file is asked for.
        if (!require_project(*this)) return FlowEnd::Stopped;
        // Reading and importing are separate steps: the reader turns the file into rows, and only
        // the import callback hands them to the service. An empty reload is the default; a test
        // can pass its own.
        return import_file<FactorImportResult>(
            *this,
            {.title = "Pilih berkas CSV faktor",
             .read = infrastructure::importers::read_factors_csv,
             .import =
                 [this](const FactorImportResult& rows) { return service().import_factors(rows); },
             .middle = " faktor ditambahkan, ",
             .reload = std::move(reload)});
    }

    DataTable& table() const { return *table_; }
    // open_page() already adds one, so a test should compare against the value it saw before its
    // action.
    int refreshes = 0;

  private:
    // Creates table_, which is null until this has run; refresh() and table() both dereference it.
    void build() override {
        configure_column(path(), 0, {.weight = 1});
        grid(build_header(path()), {.row = 0, .sticky = Sticky::EW});
        // The column order here must match the order of the values in refresh(), category and then
        // name. The key "name" is also what the fixture's rows() reads by.
        table_ = tk::create<DataTable>(path(), theme(),
                                       std::vector<ColumnDef>{{"category", "Kode", 60, "center"},
                                                              {"name", "Faktor", 240, "w"}});
        grid(table_->path(), {.row = 1, .sticky = Sticky::NSEW, .pady = {12, 0}});
        // Row 1 and column 0 take the spare space, so the table grows with the window while the
        // header keeps its height.
        configure_row(path(), 1, {.weight = 1});
    }

    std::shared_ptr<DataTable> table_;
};

// The service writes to a real file, so tests can check what reached the disk as well as what the
// page shows.
class FlowTest : public gui::GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        theme_.apply(ThemeMode::Light);
    }

    // The page in ".", refreshed, counting its change reports.
    std::shared_ptr<FactorsTestPage> open_page() {
        // Works with or without a project; without one, refresh() takes its early return.
        auto page = tk::create<FactorsTestPage>(".", service_, theme_);
        page->set_dialogs(dialogs_);
        // The callback holds a plain pointer. A shared one would make the page own itself through
        // its own callback and never be freed.
        page->set_on_change([this, shown = page.get()] {
            ++changes_;
            // Both values are taken during the report, so a test can check the order of steps: a
            // dialog opened only afterwards is missing from this count, and a table not yet
            // refreshed shows its old rows.
            dialogs_at_change_ = dialogs_->calls().size();
            rows_at_change_ = rows(*shown);
        });
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        // Nothing earlier in this function fills the table, so the first contents come from this
        // call.
        page->refresh();
        tk::Runtime::current().update();
        return page;
    }

    // This helper and add_factor() go straight to the service. A page already open does not show
    // their effect until it is refreshed.
    void create_project(const std::string& name = "Proyek A") {
        service_.create_project({.name = name});
    }
    std::string add_factor(const std::string& name,
                           domain::FactorCategory category = domain::FactorCategory::STRENGTH) {
        return service_.add_factor({.category = category, .name = name}).id;
    }

    // The names in the table, top to bottom.
    static std::vector<std::string> rows(const FactorsTestPage& page) {
        std::vector<std::string> names;
        // Given an item and a column but no value, the tree's "set" command returns the cell
        // instead of changing it.
        for (const std::string& iid : tk::call(page.table().tree(), "children", "").strings())
            names.push_back(tk::call(page.table().tree(), "set", iid, "name").str());
        return names;
    }
    // The id is the one add_factor() returned, since rows are keyed by factor id. The update lets
    // the queued selection event arrive.
    static void select(const FactorsTestPage& page, const std::string& id) {
        tk::call(page.table().tree(), "selection", "set", id);
        tk::Runtime::current().update();
    }
    static std::string note(const FactorsTestPage& page) {
        return tk::call(page.header_note(), "cget", "-text").str();
    }

    // Factor names as a fresh load of projects.json sees them.
    std::vector<std::string> stored_names() const {
        // A second repository on the same path reads the file itself, so the result does not come
        // from the service's memory. Names of all projects run together in one list.
        std::vector<std::string> names;
        for (const domain::Project& p :
             infrastructure::repositories::JsonProjectRepository(store_file_).list_all())
            for (const domain::Factor& f : p.factors)
                names.push_back(f.name);
        return names;
    }

    // From now on every write of projects.json fails with the system's
    // error: a file stands where its folder must be.
    void break_store() {
        // The folder has to go before a file can take its name. What was stored so far is deleted
        // with it, and nothing here restores it, so a test should read stored names first.
        fs::remove_all(store_file_.parent_path());
        test_support::TempHome::write(store_file_.parent_path(), "bukan folder");
    }

    // The export folder under the temporary home's Documents folder.
    fs::path export_dir() const { return home_.path() / "Documents" / "Tralvo" / "ekspor"; }

    // Declared first because the store path and the service depend on it; members are destroyed in
    // reverse order, so it also outlives them.
    test_support::TempHome home_;
    fs::path store_file_ = home_.path() / "data" / "projects.json";
    Theme theme_{"."};
    application::ProjectService service_{
        std::make_shared<infrastructure::repositories::JsonProjectRepository>(store_file_),
        {.identity_source = test_support::identity_source()}};
    std::shared_ptr<gui::ScriptedDialogs> dialogs_ = std::make_shared<gui::ScriptedDialogs>();
    int changes_ = 0;
    // What the last change report saw: the dialogs opened so far, the rows.
    std::size_t dialogs_at_change_ = 0;
    // Stays empty until the first report, and each later report overwrites it.
    std::vector<std::string> rows_at_change_;
};

}  // namespace tralvo::presentation::flow_test
