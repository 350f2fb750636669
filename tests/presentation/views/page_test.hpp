#pragma once

// The fixture of the pages' own tests: the flow fixture's real
// ProjectService over projects.json in a temporary home and its scripted
// dialogs, with a real page opened as the main window shows it.

#include <memory>
#include <string>
#include <vector>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/presentation/tk/tk.hpp"

#include "presentation/views/flow_test_page.hpp"
#include "support/gui/input.hpp"
#include "support/gui/probes.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation::page_test {

namespace gui = test_support::gui;
namespace fs = std::filesystem;
using gui::column;
using gui::headings;
using gui::left_to_right;
using gui::row;
using gui::row_ids;
using gui::select_row;
using gui::text_of;

template <class Page>
class PageTest : public flow_test::FlowTest {
  protected:
    // The page over `service` in ".", placed as the main window places it
    // and refreshed unless told otherwise. Each change report is counted
    // and notes the dialogs opened so far, the header note and what
    // seen_at_change reads.
    std::shared_ptr<Page> open_on(application::ProjectService& service, bool refreshed = true) {
        auto page = tk::create<Page>(".", service, theme_);
        page->set_dialogs(dialogs_);
        page->set_on_change([this, shown = page.get()] {
            ++changes_;
            dialogs_at_change_ = dialogs_->calls().size();
            note_at_change_ = note(*shown);
            seen_at_change(*shown);
        });
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        if (refreshed) page->refresh();
        tk::Runtime::current().update();
        return page;
    }
    std::shared_ptr<Page> open_view() { return open_on(service_); }
    std::shared_ptr<Page> open_unrefreshed() { return open_on(service_, false); }

    // What a change report notes of the page besides the dialogs and the
    // note: the rows of its table.
    virtual void seen_at_change(const Page& page) {
        if constexpr (requires { page.table(); }) rows_at_change_ = row_ids(page.table());
    }

    static std::string note(const Page& page) { return text_of(page.header_note()); }

    // The projects as a fresh load of projects.json sees them.
    std::vector<domain::Project> stored() const {
        return infrastructure::repositories::JsonProjectRepository(store_file_).list_all();
    }

    // The page with the sample project in each theme, and a screenshot of
    // each when asked.
    void shoot_both_themes(const std::string& name) {
        application::create_sample_project(service_);
        for (const ThemeMode mode : THEME_MODES) {
            theme_.apply(mode);
            auto page = open_view();
            EXPECT_EQ(tk::call(page->path(), "cget", "-bg").str(), theme_.colors().bg);
            EXPECT_FALSE(row_ids(page->table()).empty());
            gui::shoot_if_asked(".", name + "-" + std::string(code(mode)));
            page->destroy();
        }
        theme_.apply(ThemeMode::Light);
    }

    std::string note_at_change_;
};

}  // namespace tralvo::presentation::page_test
