#pragma once

// What the analysis pages' tests add to the page fixture: experts, the
// columns of a table, the files the exports write and the system's text of
// a refused folder.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "presentation/views/page_test.hpp"
#include "support/gui/probes.hpp"

namespace tralvo::presentation::page_test {

template <class Page>
class AnalysisPageTest : public PageTest<Page> {
  protected:
    std::string add_expert(const std::string& name, double weight = 1.0) {
        return this->service_.add_expert({.name = name, .weight = weight}).id;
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
    static std::string column_option(const DataTable& table, const std::string& key,
                                     const char* option) {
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

}  // namespace tralvo::presentation::page_test
