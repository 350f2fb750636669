#include "tralvo/presentation/tk/file_dialogs.hpp"

#include "tralvo/presentation/tk/call.hpp"

namespace tralvo::presentation::tk {
namespace {

FileDialogs* g_override = nullptr;

List file_type_list(const std::vector<FileType>& types) {
    List list;
    for (const FileType& type : types)
        list.push_back(List{type.label, type.pattern});
    return list;
}

void add_option(std::vector<Obj>& words, const char* option, const std::string& value) {
    if (value.empty()) return;
    words.emplace_back(option);
    words.emplace_back(value);
}

}  // namespace

std::string TkFileDialogs::ask_save(const SaveFileRequest& request) {
    std::vector<Obj> words{"tk_getSaveFile"};
    add_option(words, "-parent", request.parent);
    add_option(words, "-title", request.title);
    add_option(words, "-initialdir", request.initial_dir);
    add_option(words, "-initialfile", request.initial_file);
    add_option(words, "-defaultextension", request.default_extension);
    if (!request.file_types.empty()) {
        words.emplace_back("-filetypes");
        words.emplace_back(file_type_list(request.file_types));
    }
    return call_words(words).str();
}

std::string TkFileDialogs::ask_open(const OpenFileRequest& request) {
    std::vector<Obj> words{"tk_getOpenFile"};
    add_option(words, "-parent", request.parent);
    add_option(words, "-title", request.title);
    add_option(words, "-initialdir", request.initial_dir);
    if (!request.file_types.empty()) {
        words.emplace_back("-filetypes");
        words.emplace_back(file_type_list(request.file_types));
    }
    return call_words(words).str();
}

FileDialogs& file_dialogs() {
    static TkFileDialogs tk_dialogs;
    return g_override ? *g_override : tk_dialogs;
}

FileDialogsOverride::FileDialogsOverride(FileDialogs& dialogs) : previous_(g_override) {
    g_override = &dialogs;
}

FileDialogsOverride::~FileDialogsOverride() {
    g_override = previous_;
}

}  // namespace tralvo::presentation::tk
