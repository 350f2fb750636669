/*
 * Carries a CSV import from the open dialog to the closing message without knowing the type of the
 * rows. The read and import steps share the rows through their caller's closures, so import may
 * run only after read has succeeded. Errors caught in either step are shown by attempt before the
 * flow goes on.
 */
#include "tralvo/presentation/views/flows/import_flow.hpp"

#include <memory>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/views/flows/page_action.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::presentation::detail {

namespace fs = std::filesystem;

FlowEnd run_import(BaseView& page, const ImportSteps& steps) {
    const std::shared_ptr<Dialogs> dialogs = page.dialogs();
    const std::string parent = page.path();
    constexpr const char* kUnreadable = "Gagal membaca berkas";

    const std::optional<fs::path> folder = attempt<FileSystemError>(
        *dialogs, parent, kUnreadable, [] { return utils::default_export_dir(); });
    if (!folder) return FlowEnd::Failed;

    const std::string answer =
        dialogs->ask_open_file({.parent = parent,
                                .title = steps.title,
                                .initial_dir = platform::path_to_utf8(*folder),
                                .file_types = {{"Berkas CSV", "*.csv"}}});
    if (!page.alive()) return FlowEnd::Stopped;
    if (answer.empty()) return FlowEnd::Cancelled;

    // Returning here keeps import from dereferencing rows that were never filled.
    if (!attempt<FileSystemError, domain::AppError>(
            *dialogs, parent, kUnreadable, [&] { steps.read(platform::path_from_utf8(answer)); }))
        return FlowEnd::Failed;
    // An empty outcome does not end the flow yet, because the reload below must run after a failed
    // import too.
    const std::optional<application::ImportOutcomeDTO> outcome =
        attempt<FileSystemError, domain::AppError>(*dialogs, parent, "Gagal mengimpor",
                                                   [&] { return steps.import(); });
    // Needed even without a dialog of this flow's own: attempt may have waited on its error
    // dialog.
    if (!page.alive()) return FlowEnd::Stopped;
    // Rows whose save failed stay in memory: the page shows them all the same.
    if (steps.reload) {
        steps.reload();
    } else {
        page.refresh();
    }
    if (!outcome) return FlowEnd::Failed;
    // Reported before the message opens, since the page may be gone once that dialog closes.
    page.notify_change();
    dialogs->show_info(parent, "Impor selesai",
                       std::to_string(outcome->imported) + steps.middle +
                           std::to_string(outcome->skipped) + " baris dilewati.");
    return FlowEnd::Done;
}

}  // namespace tralvo::presentation::detail
