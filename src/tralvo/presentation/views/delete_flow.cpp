/*
 * Asks for confirmation, then removes one record by its id and updates the page, reporting through
 * FlowEnd how far it got.
 */
#include "tralvo/presentation/views/delete_flow.hpp"

#include <memory>

namespace tralvo::presentation {

FlowEnd confirm_and_remove(BaseView& page, const std::string& id, const std::string& title,
                           const std::string& question,
                           const std::function<void(const std::string& id)>& remove) {
    const std::shared_ptr<Dialogs> dialogs = page.dialogs();
    const bool yes = dialogs->ask_confirm(page.path(), title, question, {.danger = true});
    // The page may be gone by the time the question is answered, so this is checked before the
    // answer counts and before the page is used again.
    if (!page.alive()) return FlowEnd::Stopped;
    if (!yes) return FlowEnd::Cancelled;
    remove(id);
    page.refresh();
    page.notify_change();
    return FlowEnd::Done;
}

}  // namespace tralvo::presentation
