#pragma once

// Tk's open-file and save-file dialogs (tk_getOpenFile, tk_getSaveFile).
// They are modal and wait until answered; an answer of "" means the user
// cancelled, or that the parent window was destroyed while they waited.
// Pages do not call them directly: they go through their Dialogs
// (dialogs/page_dialogs.hpp), which tests answer.

#include <string>
#include <vector>

namespace tralvo::presentation::tk {

struct FileType {
    std::string label;    // "Berkas CSV"
    std::string pattern;  // "*.csv"

    bool operator==(const FileType&) const = default;
};

// An empty text or list leaves that option out; the parent and the title
// have no default, so the compiler warns when one is left out.
struct SaveFileRequest {
    std::string parent;  // window path
    std::string title;
    std::string initial_dir{};
    std::string initial_file{};
    std::string default_extension{};
    std::vector<FileType> file_types{};

    bool operator==(const SaveFileRequest&) const = default;
};

struct OpenFileRequest {
    std::string parent;
    std::string title;
    std::string initial_dir{};
    std::vector<FileType> file_types{};

    bool operator==(const OpenFileRequest&) const = default;
};

std::string ask_save_file(const SaveFileRequest& request);
std::string ask_open_file(const OpenFileRequest& request);

}  // namespace tralvo::presentation::tk
