#pragma once

// The open-file and save-file dialogs, behind an interface that tests can
// answer. Pages call file_dialogs().ask_save(...); an answer of "" means the
// user cancelled. The default is Tk's own dialogs (tk_getSaveFile,
// tk_getOpenFile), which are modal and wait until answered.

#include <string>
#include <vector>

namespace tralvo::presentation::tk {

struct FileType {
    std::string label;    // "Berkas CSV"
    std::string pattern;  // "*.csv"
};

struct SaveFileRequest {
    std::string parent;  // window path
    std::string title;
    std::string initial_dir;
    std::string initial_file;
    std::string default_extension;
    std::vector<FileType> file_types;
};

struct OpenFileRequest {
    std::string parent;
    std::string title;
    std::string initial_dir;
    std::vector<FileType> file_types;
};

class FileDialogs {
  public:
    virtual ~FileDialogs() = default;
    virtual std::string ask_save(const SaveFileRequest& request) = 0;
    virtual std::string ask_open(const OpenFileRequest& request) = 0;
};

// Tk's dialogs.
class TkFileDialogs final : public FileDialogs {
  public:
    std::string ask_save(const SaveFileRequest& request) override;
    std::string ask_open(const OpenFileRequest& request) override;
};

// The dialogs in use: Tk's, unless a FileDialogsOverride is alive.
FileDialogs& file_dialogs();

// While it lives, file_dialogs() answers with `dialogs`.
class FileDialogsOverride {
  public:
    explicit FileDialogsOverride(FileDialogs& dialogs);
    ~FileDialogsOverride();
    FileDialogsOverride(const FileDialogsOverride&) = delete;
    FileDialogsOverride& operator=(const FileDialogsOverride&) = delete;

  private:
    FileDialogs* previous_;
};

}  // namespace tralvo::presentation::tk
