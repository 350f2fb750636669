#include "tralvo/presentation/builders/inputs.hpp"

#include <vector>

#include "tralvo/presentation/tk/call.hpp"
#include "tralvo/presentation/tk/paths.hpp"

namespace tralvo::presentation {

std::string entry(const std::string& parent, const tk::Var& var, const EntryOptions& options) {
    const std::string path = tk::new_path(parent);
    std::vector<tk::Obj> words{"ttk::entry", path, "-textvariable", var};
    if (options.width != 0) words.insert(words.end(), {"-width", options.width});
    tk::call_words(words);
    return path;
}

std::string readonly_combobox(const std::string& parent, const ComboboxOptions& options) {
    const std::string path = tk::new_path(parent);
    std::vector<tk::Obj> words{"ttk::combobox", path,      "-state",
                               "readonly",      "-values", tk::List::of(options.values)};
    if (options.width != 0) words.insert(words.end(), {"-width", options.width});
    tk::call_words(words);
    return path;
}

}  // namespace tralvo::presentation
