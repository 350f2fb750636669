#pragma once

// One of the program's pages opened for a test as the main window opens it.

#include <functional>
#include <memory>
#include <utility>

#include "tralvo/application/services/project_service.hpp"
#include "tralvo/presentation/builders.hpp"
#include "tralvo/presentation/tk/tk.hpp"

namespace tralvo::presentation {

// The page in ".", filling it, with its dialogs and its change report,
// refreshed once.
template <class Page>
std::shared_ptr<Page> open_page(application::ProjectService& service, Theme& theme,
                                std::shared_ptr<Dialogs> dialogs, std::function<void()> on_change) {
    auto page = tk::create<Page>(".", service, theme);
    page->set_dialogs(std::move(dialogs));
    page->set_on_change(std::move(on_change));
    pack(page->path(), {.fill = Fill::Both, .expand = true});
    page->refresh();
    tk::Runtime::current().update();
    return page;
}

}  // namespace tralvo::presentation
