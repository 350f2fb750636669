#include "tralvo/presentation/tk/file_dialogs.hpp"

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/tcl_api.hpp"

namespace tralvo::presentation::tk {
namespace {

void add_option(std::vector<Obj>& words, const char* option, const std::string& value) {
    if (value.empty()) return;
    words.emplace_back(option);
    words.emplace_back(value);
}

// The options both dialogs share.
std::vector<Obj> dialog_words(const char* command, const std::string& parent,
                              const std::string& title, const std::string& initial_dir) {
    std::vector<Obj> words{command};
    add_option(words, "-parent", parent);
    add_option(words, "-title", title);
    add_option(words, "-initialdir", initial_dir);
    return words;
}

std::string ask(std::vector<Obj> words, const std::vector<FileType>& types,
                const std::string& parent) {
    if (!types.empty()) {
        List list;
        for (const FileType& type : types)
            list.push_back(List{type.label, type.pattern});
        words.emplace_back("-filetypes");
        words.emplace_back(list);
    }
    try {
        return call_words(words).str();
    } catch (const TclError&) {
        // The main window closed while the dialog waited: the dialog went
        // with it, and Tk's own clean-up after the wait fails on windows
        // (or a whole application) that are gone. Nobody answered.
        if (!detail::find_window(parent.empty() ? "." : parent)) return {};
        throw;
    }
}

}  // namespace

std::string ask_save_file(const SaveFileRequest& request) {
    std::vector<Obj> words =
        dialog_words("tk_getSaveFile", request.parent, request.title, request.initial_dir);
    add_option(words, "-initialfile", request.initial_file);
    add_option(words, "-defaultextension", request.default_extension);
    return ask(std::move(words), request.file_types, request.parent);
}

std::string ask_open_file(const OpenFileRequest& request) {
    return ask(dialog_words("tk_getOpenFile", request.parent, request.title, request.initial_dir),
               request.file_types, request.parent);
}

}  // namespace tralvo::presentation::tk
