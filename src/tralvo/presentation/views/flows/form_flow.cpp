#include "tralvo/presentation/views/flows/form_flow.hpp"

#include <exception>
#include <memory>

#include "tralvo/presentation/views/flows/page_action.hpp"

namespace tralvo::presentation {

FlowEnd run_form(BaseView& page, const FormFlow& form) {
    const std::shared_ptr<Dialogs> dialogs = page.dialogs();
    const std::optional<FormValues> values =
        dialogs->open_form(page.path(), form.title, form.fields);
    if (!page.alive()) return FlowEnd::Stopped;
    if (!values) return FlowEnd::Cancelled;
    const bool saved = attempt<std::exception>(*dialogs, page.path(), "Gagal menyimpan",
                                               [&] { form.save(*values); });
    if (!page.alive()) return FlowEnd::Stopped;
    // A change whose save failed stays in memory: the page shows it all the
    // same, so that nobody makes it a second time.
    page.refresh();
    if (!saved) return FlowEnd::Failed;
    page.notify_change();
    return FlowEnd::Done;
}

FlowEnd add_with_form(BaseView& page, const AddForm& form) {
    if (form.needs_project && !require_project(page)) return FlowEnd::Stopped;
    return run_form(page, {.title = form.title, .fields = form.fields, .save = form.save});
}

}  // namespace tralvo::presentation
