#include "tralvo/presentation/views/flows/delete_flow.hpp"

#include <memory>

namespace tralvo::presentation {

FlowEnd confirm_and_remove(BaseView& page, const std::string& id, const std::string& title,
                           const std::string& question,
                           const std::function<void(const std::string& id)>& remove) {
    const std::shared_ptr<Dialogs> dialogs = page.dialogs();
    const bool yes = dialogs->ask_confirm(page.path(), title, question, {.danger = true});
    if (!page.alive()) return FlowEnd::Stopped;
    if (!yes) return FlowEnd::Cancelled;
    try {
        remove(id);
    } catch (...) {
        // The record may be gone from memory although its save failed: show
        // what memory holds, then let the error go on.
        page.refresh();
        throw;
    }
    page.refresh();
    page.notify_change();
    return FlowEnd::Done;
}

}  // namespace tralvo::presentation
