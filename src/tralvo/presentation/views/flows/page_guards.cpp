/*
 * Tests what a page action or refresh needs, an active project or a selected row, and tells the
 * user when it is missing. The action guards open their dialog themselves, so a caller that gets
 * false, null or an empty optional only has to return.
 */
#include "tralvo/presentation/views/flows/page_guards.hpp"

namespace tralvo::presentation {

bool no_project_note(BaseView& page, DataTable& table, const std::function<void()>& also_empty) {
    if (page.service().has_active_project()) return false;
    table.clear();
    // Tested first because calling an empty std::function throws.
    if (also_empty) also_empty();
    page.set_header_note(std::string(NO_PROJECT_NOTE));
    return true;
}

void report_no_project(BaseView& page) {
    const std::shared_ptr<Dialogs> dialogs = page.dialogs();
    dialogs->show_error(page.path(), "Belum ada proyek", "Buat proyek dahulu di Dasbor.");
}

bool require_project(BaseView& page) {
    if (page.service().has_active_project()) return true;
    report_no_project(page);
    return false;
}

std::shared_ptr<const domain::Project> require_active_project(BaseView& page) {
    // Fetched once, so the project tested is the one returned, and the shared pointer keeps it
    // alive for the caller.
    std::shared_ptr<const domain::Project> project = page.service().active_project();
    if (!project) report_no_project(page);
    return project;
}

std::optional<std::string> require_selection(BaseView& page, const DataTable& table,
                                             const std::string& message) {
    std::optional<std::string> id = table.selected_id();
    if (!id) {
        const std::shared_ptr<Dialogs> dialogs = page.dialogs();
        dialogs->show_error(page.path(), "Belum dipilih", message);
    }
    return id;
}

}  // namespace tralvo::presentation
