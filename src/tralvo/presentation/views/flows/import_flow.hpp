#pragma once

// The import flow: rows read from a CSV file and handed to the service. The
// page's own guard comes first, in the page; this flow then
//   1. fetches the export folder as the open dialog's start (an error there
//      is shown under "Gagal membaca berkas");
//   2. asks for the file in the open dialog; a cancel ends the action;
//   3. reads it with the page's reader: file-system errors and AppError are
//      shown under "Gagal membaca berkas";
//   4. hands the rows to the page's import: file-system errors (a failed
//      save) and AppError are shown under "Gagal mengimpor";
//   5. reloads the page's rows, after a failed import too (rows whose save
//      failed stay in memory); after an import it reports the change and
//      only then shows "Impor selesai" with the counts.
// Errors of other kinds (a file that is not UTF-8 text) leave the handler.
//
//   void on_import() {
//       if (!require_project(*this)) return;
//       import_file<FactorImportResult>(*this, {
//           .title = "Pilih berkas CSV faktor",
//           .read = importers::read_factors_csv,
//           .import = [this](const FactorImportResult& rows) {
//               return service().import_factors(rows);
//           },
//           .middle = " faktor ditambahkan, "});
//   }

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "tralvo/application/dto.hpp"
#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"

namespace tralvo::presentation {

template <class Rows>
struct ImportFlow {
    std::string title;  // of the open dialog
    std::function<Rows(const std::filesystem::path&)> read;
    std::function<application::ImportOutcomeDTO(const Rows&)> import;
    // Between the two counts: «3» + " faktor ditambahkan, " + «2» + " baris dilewati."
    std::string middle;
    // The page's reload of its rows after an import; its refresh when empty.
    std::function<void()> reload = {};
};

namespace detail {

// The flow with the rows' type taken out.
struct ImportSteps {
    const std::string& title;
    std::function<void(const std::filesystem::path&)> read;
    std::function<application::ImportOutcomeDTO()> import;
    const std::string& middle;
    const std::function<void()>& reload;
};

FlowEnd run_import(BaseView& page, const ImportSteps& steps);

}  // namespace detail

template <class Rows>
FlowEnd import_file(BaseView& page, const ImportFlow<Rows>& flow) {
    std::optional<Rows> rows;
    return detail::run_import(
        page, {.title = flow.title,
               .read = [&](const std::filesystem::path& path) { rows.emplace(flow.read(path)); },
               .import = [&] { return flow.import(*rows); },
               .middle = flow.middle,
               .reload = flow.reload});
}

}  // namespace tralvo::presentation
