#pragma once

// The fixture of the analysis pages' tests: a page in ".", over the real
// service and project file of FlowTest, with the scripted dialogs, and the
// few readings of a table and a header that their tests make.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "presentation/dialogs/dialog_probe.hpp"
#include "presentation/views/flow_test_page.hpp"

namespace tralvo::presentation::flow_test {

class AnalysisPageTest : public FlowTest {
  protected:
    // The page, packed as the main window packs it, refreshed unless told
    // otherwise; a change report would be counted.
    template <class Page>
    std::shared_ptr<Page> open(bool refreshed = true) {
        return open_on<Page>(service_, refreshed);
    }
    template <class Page>
    std::shared_ptr<Page> open_on(application::ProjectService& service, bool refreshed = true) {
        auto page = tk::create<Page>(".", service, theme_);
        page->set_dialogs(dialogs_);
        page->set_on_change([this] { ++changes_; });
        pack(page->path(), {.fill = Fill::Both, .expand = true, .padx = 20, .pady = 16});
        if (refreshed) page->refresh();
        tk::Runtime::current().update();
        return page;
    }

    std::string add_expert(const std::string& name, double weight = 1.0) {
        return service_.add_expert({.name = name, .weight = weight}).id;
    }

    static std::string note(const BaseView& page) {
        return probe::option(page.header_note(), "-text");
    }
    static std::vector<std::string> row_ids(const DataTable& table) {
        return tk::call(table.tree(), "children", "").strings();
    }
    static std::vector<std::string> row(const DataTable& table, const std::string& id) {
        return tk::call(table.tree(), "item", id, "-values").strings();
    }
    static std::vector<std::vector<std::string>> rows(const DataTable& table) {
        std::vector<std::vector<std::string>> all;
        for (const std::string& id : row_ids(table))
            all.push_back(row(table, id));
        return all;
    }
    static std::vector<std::string> column_keys(const DataTable& table) {
        return tk::call(table.tree(), "cget", "-columns").strings();
    }
    static std::string column(const DataTable& table, const std::string& key, const char* option) {
        return tk::call(table.tree(), "column", key, option).str();
    }
    static std::string heading(const DataTable& table, const std::string& key) {
        return tk::call(table.tree(), "heading", key, "-text").str();
    }

    // The system's own text of the error that the exporters meet when a
    // file stands where `folder` must be made.
    static std::string folder_error(const fs::path& folder) {
        try {
            fs::create_directories(folder);
        } catch (const fs::filesystem_error& error) {
            return error.what();
        }
        return "<no error>";
    }

    static std::string read(const fs::path& file) {
        return test_support::TempHome::read(file).value_or("<none>");
    }

    // Where the tests let the save dialog answer.
    test_support::TempDir out_;
};

}  // namespace tralvo::presentation::flow_test
