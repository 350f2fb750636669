// MainWindow: which page is shown, the page cache, and the active-project
// summary in the status bar and the sidebar.

#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/main_window/page_registry.hpp"
#include "tralvo/presentation/main_window/project_summary.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {

// Works for a first visit, a switch and a repeat alike. Choosing the page already shown hides
// nothing; it is packed again with the same options and refreshed.
void MainWindow::set_view(domain::ViewMode mode) {
    const std::shared_ptr<BaseView> page = ensure_view(mode);
    if (!page) return;
    if (active_mode_) {
        const std::shared_ptr<BaseView> previous = view(*active_mode_);
        // Only takes the page out of the layout; its widgets and state stay in views_ for the next
        // visit.
        if (previous && previous != page) tk::call("pack", "forget", previous->path());
    }
    active_mode_ = mode;
    pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
    page->refresh();
    sidebar_->set_active(mode);
    set_status("Halaman: " + page->title());
    update_summary();
    // A focus inside the page just hidden, or in a layout just thrown away,
    // comes back to the window.
    keep_keyboard_focus();
}

// Makes a page without showing it, so on_search() can set a filter on a page that was never
// opened. Null means the mode has no factory, and callers must check for it.
std::shared_ptr<BaseView> MainWindow::ensure_view(domain::ViewMode mode) {
    if (std::shared_ptr<BaseView> cached = view(mode)) return cached;
    const PageFactory make = page_factory(mode);
    if (!make) return nullptr;
    std::shared_ptr<BaseView> page = make(content_, service_, theme_);
    if (options_.dialogs) page->set_dialogs(options_.dialogs);
    page->set_on_change(guarded([this] { on_view_change(); }));
    // Cached only after the setup above, so a page whose making throws leaves no entry behind and
    // the next visit tries again.
    views_.emplace_back(mode, page);
    return page;
}

void MainWindow::on_navigate(domain::ViewMode mode) {
    set_view(mode);
}

// Called by a page after it changed something; the page itself is not refreshed here.
void MainWindow::on_view_change() {
    status_->mark_autosave();
    update_summary();
}

void MainWindow::refresh_active() {
    if (active_mode_)
        if (const std::shared_ptr<BaseView> page = view(*active_mode_)) page->refresh();
    // Runs even when no page is shown.
    update_summary();
}

void MainWindow::update_summary() {
    const std::optional<application::ProjectSummaryDTO> active = service_.active_summary();
    // The pointer leads into `active`, which lives until the end of this function; null stands for
    // no active project.
    const SummaryTexts texts = summary_texts(active ? &*active : nullptr);
    status_->set_summary(texts.status);
    sidebar_->set_summary(texts.sidebar);
}

void MainWindow::set_status(const std::string& message) {
    status_->set_message(message);
}

}  // namespace tralvo::presentation
