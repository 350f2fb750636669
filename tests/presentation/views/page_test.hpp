#pragma once

// The fixture of the pages' own tests: the flow fixture's real
// ProjectService over projects.json in a temporary home and its scripted
// dialogs, with a real page opened as the main window shows it, and probes
// of what its table shows.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/presentation/tk/tk.hpp"
#include "tralvo/presentation/widgets/data_table.hpp"

#include "presentation/views/flow_test_page.hpp"
#include "support/gui/input.hpp"
#include "support/gui/screenshot.hpp"

namespace tralvo::presentation::page_test {

namespace gui = test_support::gui;
namespace fs = std::filesystem;

// The item ids of the table's rows, top to bottom.
inline std::vector<std::string> row_ids(const DataTable& table) {
    return tk::call(table.tree(), "children", "").strings();
}
// The cells of one column, top to bottom.
inline std::vector<std::string> column(const DataTable& table, const std::string& key) {
    std::vector<std::string> cells;
    for (const std::string& iid : row_ids(table))
        cells.push_back(tk::call(table.tree(), "set", iid, key).str());
    return cells;
}
// The cells of one row, in column order.
inline std::vector<std::string> row(const DataTable& table, const std::string& iid) {
    return tk::call(table.tree(), "item", iid, "-values").strings();
}
inline std::vector<std::string> headings(const DataTable& table) {
    std::vector<std::string> texts;
    for (const std::string& key : tk::call(table.tree(), "cget", "-columns").strings())
        texts.push_back(tk::call(table.tree(), "heading", key, "-text").str());
    return texts;
}
inline void select_row(const DataTable& table, const std::string& iid) {
    tk::call(table.tree(), "selection", "set", iid);
    tk::Runtime::current().update();
}
inline std::string text_of(const std::string& window) {
    return tk::call(window, "cget", "-text").str();
}
// The windows packed into `bar`, left to right on the screen.
inline std::vector<std::string> left_to_right(const std::string& bar) {
    std::vector<std::string> slaves = tk::call("pack", "slaves", bar).strings();
    std::sort(slaves.begin(), slaves.end(), [](const std::string& a, const std::string& b) {
        return tk::call("winfo", "x", a).to_int() < tk::call("winfo", "x", b).to_int();
    });
    return slaves;
}

template <class Page>
class PageTest : public flow_test::FlowTest {
  protected:
    // The page in ".", placed as the main window places it, refreshed once,
    // counting its change reports.
    std::shared_ptr<Page> open_view() {
        auto page = tk::create<Page>(".", service_, theme_);
        page->set_dialogs(dialogs_);
        page->set_on_change([this, shown = page.get()] {
            ++changes_;
            dialogs_at_change_ = dialogs_->calls().size();
            rows_at_change_ = row_ids(shown->table());
        });
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        page->refresh();
        tk::Runtime::current().update();
        return page;
    }

    std::string note(const Page& page) const { return text_of(page.header_note()); }

    // The projects as a fresh load of projects.json sees them.
    std::vector<domain::Project> stored() const {
        return infrastructure::repositories::JsonProjectRepository(store_file_).list_all();
    }

    // The page with the sample project in each theme; with TRALVO_SHOT_DIR
    // set, a screenshot of each, for people to look at.
    void shoot_both_themes(const std::string& name) {
        application::create_sample_project(service_);
        const char* dir = std::getenv("TRALVO_SHOT_DIR");
        for (const ThemeMode mode : THEME_MODES) {
            theme_.apply(mode);
            auto page = open_view();
            EXPECT_EQ(tk::call(page->path(), "cget", "-bg").str(), theme_.colors().bg);
            EXPECT_FALSE(row_ids(page->table()).empty());
            if (dir && *dir) {
                fs::create_directories(dir);
                const fs::path file =
                    fs::path(dir) / (name + "-" + std::string(code(mode)) + ".png");
                EXPECT_TRUE(gui::screenshot(".", file.string())) << file;
            }
            page->destroy();
        }
        theme_.apply(ThemeMode::Light);
    }
};

}  // namespace tralvo::presentation::page_test
