#pragma once

// The export flow: one file written by one of the exporters after the save
// dialog. The page's own guard and the lookup of what the file is named
// after come first, in the page; this flow then
//   1. fetches the export folder, which is created when missing (an error
//      there is shown under "Gagal mengekspor");
//   2. asks for the path in the save dialog, starting in that folder with
//      the page's file name; a cancel ends the action;
//   3. asks "Timpa berkas?" when the exporter would write another file than
//      the one confirmed (the suffix made ".csv" or ".pdf") and that file
//      exists already; "Tidak" ends the action;
//   4. runs the page's writer on the answered path; the families that the
//      page names are shown under "Gagal mengekspor";
//   5. shows "Ekspor selesai" with the path written.
// An export changes no data: no refresh, no change report. Errors of other
// kinds leave the handler.
//
//   void on_export() {
//       const auto project = require_active_project(*this);
//       if (!project) return;
//       export_file(*this, {.title = "Simpan faktor CSV",
//                           .initial_file = export_file_name("faktor-", project->name, "proyek"),
//                           .write = [project](const std::filesystem::path& path) {
//                               return exporters::export_factors_csv(path, *project);
//                           }});
//   }
//   // The PDF report: a fixed name, and AppError is shown as well.
//   export_file(*this, {.title = "Simpan laporan PDF", .initial_file = "laporan-swot.pdf",
//                       .write = ..., .kind = ExportKind::Pdf,
//                       .catches = ExportCatches::FileSystemAndAppError});

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "tralvo/presentation/views/base_view.hpp"
#include "tralvo/presentation/views/flows/file_name_rule.hpp"
#include "tralvo/presentation/views/flows/flow_end.hpp"

namespace tralvo::presentation {

// What the file is: its suffix, the save dialog's default extension and its
// one file type ("Berkas CSV", "*.csv" or "Berkas PDF", "*.pdf").
enum class ExportKind { Csv, Pdf };

// The errors of the writer that the flow shows: file-system errors, or
// those and AppError.
enum class ExportCatches { FileSystem, FileSystemAndAppError };

struct ExportFlow {
    std::string title;         // of the save dialog
    std::string initial_file;  // the name the save dialog proposes
    // The exporter, given the answered path; returns the path it wrote.
    std::function<std::filesystem::path(const std::filesystem::path&)> write;
    ExportKind kind = ExportKind::Csv;
    ExportCatches catches = ExportCatches::FileSystem;
};

FlowEnd export_file(BaseView& page, const ExportFlow& flow);

}  // namespace tralvo::presentation
