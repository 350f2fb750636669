/*
 * Writes one export as a chain of steps that stops at the first cancel, error or vanished page.
 * The folder lookup, the check for a file in the way and the writer run inside attempt, so an
 * empty optional means that the error dialog has already been shown. The suffix from file_format
 * feeds both the save dialog and replaced_file.
 */
#include "tralvo/presentation/views/flows/export_flow.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/exporters/file_names.hpp"
#include "tralvo/platform/utf8_path.hpp"
#include "tralvo/presentation/views/flows/page_action.hpp"
#include "tralvo/utils/paths.hpp"

namespace tralvo::presentation {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFailed = "Gagal mengekspor";

struct FileFormat {
    std::string_view suffix;
    tk::FileType type;
};

FileFormat file_format(ExportKind kind) {
    if (kind == ExportKind::Pdf) return {".pdf", {"Berkas PDF", "*.pdf"}};
    return {".csv", {"Berkas CSV", "*.csv"}};
}

// The file the exporter will write for `chosen`, when it is another one that
// exists already.
std::optional<fs::path> replaced_file(const fs::path& chosen, std::string_view suffix) {
    fs::path target = infrastructure::exporters::force_suffix(chosen, suffix);
    // fs::exists throws when it cannot find out, for instance without access to the folder; that
    // filesystem_error reaches the attempt around this call.
    if (target == chosen || !fs::exists(target)) return std::nullopt;
    return target;
}

}  // namespace

FlowEnd export_file(BaseView& page, const ExportFlow& flow) {
    // Held here, like the copied path below, because the page may be destroyed while a dialog
    // waits.
    const std::shared_ptr<Dialogs> dialogs = page.dialogs();
    const std::string parent = page.path();
    const FileFormat format = file_format(flow.kind);

    const std::optional<fs::path> folder = attempt<FileSystemError>(
        *dialogs, parent, kFailed, [] { return utils::default_export_dir(); });
    if (!folder) return FlowEnd::Failed;

    const std::string answer =
        dialogs->ask_save_file({.parent = parent,
                                .title = flow.title,
                                .initial_dir = platform::path_to_utf8(*folder),
                                .initial_file = flow.initial_file,
                                .default_extension = std::string(format.suffix),
                                .file_types = {format.type}});
    if (!page.alive()) return FlowEnd::Stopped;
    if (answer.empty()) return FlowEnd::Cancelled;
    const fs::path chosen = platform::path_from_utf8(answer);

    // The save dialog asked about the name it was given, not about the one
    // the suffix rule makes of it.
    const std::optional<std::optional<fs::path>> replaced = attempt<FileSystemError>(
        *dialogs, parent, kFailed, [&] { return replaced_file(chosen, format.suffix); });
    // The outer optional is empty when the check threw; an empty inner one means that nothing
    // would be replaced, and the flow goes straight to writing.
    if (!replaced) return FlowEnd::Failed;
    if (*replaced) {
        const bool overwrite = dialogs->ask_confirm(
            parent, "Timpa berkas?",
            "Berkas sudah ada:\n" + infrastructure::exporters::display_path(**replaced) +
                "\nTimpa berkas ini?",
            {});
        if (!page.alive()) return FlowEnd::Stopped;
        if (!overwrite) return FlowEnd::Cancelled;
    }

    // The writer gets the answered path, not the one named in the question, and the path it
    // returns is the one shown at the end.
    const auto write = [&] { return flow.write(chosen); };
    const std::optional<fs::path> written =
        flow.catches == ExportCatches::FileSystemAndAppError
            ? attempt<FileSystemError, domain::AppError>(*dialogs, parent, kFailed, write)
            : attempt<FileSystemError>(*dialogs, parent, kFailed, write);
    // The page needs no further check after the writer, since only the local handle and path are
    // used from here on.
    if (!written) return FlowEnd::Failed;
    dialogs->show_info(parent, "Ekspor selesai",
                       "Berkas disimpan di:\n" + infrastructure::exporters::display_path(*written));
    return FlowEnd::Done;
}

}  // namespace tralvo::presentation
